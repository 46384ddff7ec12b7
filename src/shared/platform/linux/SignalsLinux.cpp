#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/Signals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

// A signal handler may do almost nothing, so it only writes one byte into a pipe; the read end is watched by
// the event loop, which runs the real handler on the user-interface thread.

namespace platform {

namespace {

int wakePipe[2] = {-1, -1};
std::function<void()> terminationHandler;

void OnSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void DrainPipe()
{
    char buffer[64];
    while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

void OnTerminationRequest(std::function<void()> handler)
{
    terminationHandler = std::move(handler);
    if (wakePipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        DrainPipe();
        if (terminationHandler)
            terminationHandler();
    });
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace platform
