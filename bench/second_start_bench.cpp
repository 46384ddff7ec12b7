// How long a second start lives: the time from starting a process that does exactly what a second copy
// does (take the guard with a 10 ms wait, find it taken, send the wake, end) to its end, while this program
// holds the guard as the first copy. A process that only ends at once is measured too, as the floor that
// process start and library loading cost.
//   second_start_bench [-n RUNS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const QString GuardName = QStringLiteral("{DC4E053A-4586-4744-9ECB-0DE4E70D4CF5}");
const QString WakeName = QStringLiteral("{32B9CE6D-7F9F-47B1-B2D5-100D6CB7FF84}");
constexpr int GuardWaitMs = 10;

constexpr int GuardRetryMs = 5000;

int SecondStart()
{
    platform::InstanceGuard guard(GuardName);
    platform::WakeListener listener;
    if (platform::StartSingleInstance(guard, listener, WakeName, GuardWaitMs, GuardRetryMs) ==
        platform::InstanceGuard::Result::First)
        return 1;  // nobody held the guard: the measurement is void
    return 0;
}

struct Lifetimes {
    std::vector<double> ms;
    int failures = 0;
};

Lifetimes Measure(const QString& mode, int runs)
{
    Lifetimes result;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(QCoreApplication::applicationFilePath(), {mode});
        const bool finished = process.waitForFinished(5000);
        result.ms.push_back(clock.nsecsElapsed() / 1e6);
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            ++result.failures;
        QCoreApplication::processEvents();  // the first copy takes its wakes as its loop runs
    }
    std::sort(result.ms.begin(), result.ms.end());
    return result;
}

void Report(const char* what, const Lifetimes& lifetimes)
{
    const auto& ms = lifetimes.ms;
    std::printf("%-28s runs %zu  min %.2f ms  median %.2f ms  max %.2f ms  failures %d\n", what, ms.size(),
                ms.front(), ms[ms.size() / 2], ms.back(), lifetimes.failures);
}

}  // namespace

int main(int argc, char** argv)
{
    // The child modes run before any application object exists, as the real second start does.
    if (argc == 2 && std::strcmp(argv[1], "--second-start") == 0)
        return SecondStart();
    if (argc == 2 && std::strcmp(argv[1], "--noop") == 0)
        return 0;

    int runs = 50;
    if (argc == 3 && std::strcmp(argv[1], "-n") == 0)
        runs = std::max(1, std::atoi(argv[2]));

    // A runtime folder of our own: never the guard of a copy the user is running.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    platform::InstanceGuard guard(GuardName);
    if (guard.acquire(0) != platform::InstanceGuard::Result::First) {
        std::fprintf(stderr, "could not take the guard\n");
        return 1;
    }
    platform::WakeListener listener;
    int wakes = 0;
    QObject::connect(&listener, &platform::WakeListener::woken, &app, [&wakes] { ++wakes; });
    if (!listener.listen(WakeName)) {
        std::fprintf(stderr, "could not listen for wakes\n");
        return 1;
    }
    listener.startDelivering();

    Report("process that ends at once", Measure(QStringLiteral("--noop"), runs));
    Report("second start (10 ms wait)", Measure(QStringLiteral("--second-start"), runs));
    QElapsedTimer settle;
    settle.start();
    while (wakes < runs && settle.elapsed() < 2000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("wakes received: %d of %d\n", wakes, runs);
    return 0;
}
