// A second process for the platform tests: holds the instance guard, makes a second start, or lives as a
// window endpoint, as the test asks.
//   hold-guard NAME [spawn]            take the guard, say "first" or "running", hold it until stdin closes;
//                                      "spawn" starts a long-running program first and prints its pid
//   second-start GUARD WAKE WAIT_MS [RETRY_MS]
//                                      what every start does; exit code 0 as the first copy, 3 when another
//                                      copy runs
//   endpoint TITLE ANSWER [stop]       an endpoint answering ANSWER; "stop" freezes the process at once
#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include "platform/Platform.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

int HoldGuard(const char* name, bool spawn)
{
    platform::InstanceGuard guard(QString::fromUtf8(name));
    const bool first = guard.acquire(0) == platform::InstanceGuard::Result::First;
    std::printf("%s\n", first ? "first" : "running");
    qint64 pid = 0;
    if (spawn && QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("30")}, {}, &pid))
        std::printf("%lld\n", pid);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

int SecondStart(const char* guardName, const char* wakeName, const char* waitMs, const char* retryMs)
{
    platform::InstanceGuard guard(QString::fromUtf8(guardName));
    platform::WakeListener listener;
    const auto result = platform::StartSingleInstance(guard, listener, QString::fromUtf8(wakeName),
                                                      std::atoi(waitMs), std::atoi(retryMs));
    return result == platform::InstanceGuard::Result::First ? 0 : 3;
}

int Endpoint(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::WindowEndpoint endpoint(QString::fromUtf8(argv[2]));
    const QByteArray answer = argv[3];
    endpoint.setQueryHandler([answer](int) { return answer; });
    QTextStream out(stdout);
    QObject::connect(&endpoint, &platform::WindowEndpoint::messageReceived, &app,
                     [&out](int message, const QByteArray& payload) {
                         out << message << ' ' << QString::fromUtf8(payload) << Qt::endl;
                     });
    out << (endpoint.isListening() ? endpoint.id() : QStringLiteral("not-listening")) << Qt::endl;
    if (argc > 4 && std::strcmp(argv[4], "stop") == 0)
        std::raise(SIGSTOP);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "hold-guard") == 0)
        return HoldGuard(argv[2], argc > 3 && std::strcmp(argv[3], "spawn") == 0);
    if (argc >= 5 && std::strcmp(argv[1], "second-start") == 0)
        return SecondStart(argv[2], argv[3], argv[4], argc > 5 ? argv[5] : "0");
    if (argc >= 4 && std::strcmp(argv[1], "endpoint") == 0)
        return Endpoint(argc, argv);
    std::fprintf(stderr, "unknown mode\n");
    return 2;
}
