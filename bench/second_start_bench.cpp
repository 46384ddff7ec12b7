// How long a second start lives: the time from starting DesktopNimbo (build/app/DesktopNimbo) to its end,
// while this program holds the guard and the wake name as the first copy. Beside it, in the same run: the
// floor, a process that links Qt Core and ends at once (qtcore_floor), /bin/true, and a process that makes
// the second start through the Qt side of the platform layer, as DesktopNimbo did before its small entry.
//   second_start_bench [-n RUNS] [APP_FOLDER]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "app/StartNames.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// DesktopNimbo's own names and waits, so the real program finds this one as its running copy.
const QString GuardName = QString::fromLatin1(InstanceGuardId);
const QString WakeName = QString::fromLatin1(WakeMessageId);
constexpr int GuardWaitMs = InstanceGuardWaitMs;
constexpr int GuardRetryMs = InstanceGuardRetryMs;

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

Lifetimes Measure(const QString& program, const QStringList& arguments, int runs)
{
    Lifetimes result;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        const bool finished = process.waitForFinished(5000);
        result.ms.push_back(clock.nsecsElapsed() / 1e6);
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            ++result.failures;
        QCoreApplication::processEvents();  // the first copy takes its wakes as its loop runs
    }
    std::sort(result.ms.begin(), result.ms.end());
    return result;
}

double Median(const Lifetimes& lifetimes)
{
    return lifetimes.ms[lifetimes.ms.size() / 2];
}

void Report(const char* what, const Lifetimes& lifetimes)
{
    const auto& ms = lifetimes.ms;
    std::printf("%-40s runs %zu  min %.2f ms  median %.2f ms  max %.2f ms  failures %d\n", what, ms.size(),
                ms.front(), Median(lifetimes), ms.back(), lifetimes.failures);
}

}  // namespace

int main(int argc, char** argv)
{
    // The child modes run before any application object exists, as the real second start does.
    if (argc == 2 && std::strcmp(argv[1], "--second-start") == 0)
        return SecondStart();

    int runs = 50;
    int next = 1;
    if (argc >= 3 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        next = 3;
    }

    // A runtime folder of our own: never the guard of a copy the user is running.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString appFolder =
        next < argc ? QString::fromLocal8Bit(argv[next]) : here + QStringLiteral("/../app");
    const QString program = appFolder + QStringLiteral("/DesktopNimbo");
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "no DesktopNimbo in %s\n", qPrintable(appFolder));
        return 1;
    }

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

    const Lifetimes floor = Measure(here + QStringLiteral("/qtcore_floor"), {}, runs);
    Report("/bin/true", Measure(QStringLiteral("/bin/true"), {}, runs));
    Report("floor: links Qt Core and ends", floor);
    Report("second start through the Qt platform",
           Measure(app.applicationFilePath(), {"--second-start"}, runs));
    const Lifetimes real = Measure(program, {}, runs);
    Report("second start of DesktopNimbo", real);
    std::printf("DesktopNimbo second start / floor: %.2f\n", Median(real) / Median(floor));
    QElapsedTimer settle;
    settle.start();
    while (wakes < 2 * runs && settle.elapsed() < 2000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("wakes received: %d of %d\n", wakes, 2 * runs);
    return real.failures == 0 && wakes == 2 * runs ? 0 : 1;
}
