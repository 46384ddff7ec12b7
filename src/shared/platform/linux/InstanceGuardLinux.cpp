#include "platform/Platform.h"
#include "platform/linux/UnixSocket.h"

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

qint64 MonotonicMs()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SleepOneMs()
{
    const timespec step{0, 1000000};
    ::nanosleep(&step, nullptr);
}

}  // namespace

// An flock() on a file in the runtime folder: the kernel drops it the moment its owner dies, however it died,
// so a killed copy never blocks the next start. The file itself stays; removing it would let two copies
// lock two different files.
struct InstanceGuard::Impl {
    QByteArray path;
    int fd = -1;
};

InstanceGuard::InstanceGuard(const QString& guardName) : d(std::make_unique<Impl>())
{
    const QString folder = RuntimeFolder();
    if (!folder.isEmpty())
        d->path = (folder + u'/' + guardName + QStringLiteral(".lock")).toLocal8Bit();
}

InstanceGuard::~InstanceGuard()
{
    release();
}

InstanceGuard::Result InstanceGuard::acquire(int waitMs)
{
    if (d->fd >= 0 || d->path.isEmpty())
        return Result::First;
    // Close-on-exec matters: a program we start (the runner) must not inherit the lock and keep it after we
    // are gone.
    const int fd = detail::RetryOnInterrupt(
        [&] { return ::open(d->path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600); });
    if (fd < 0)
        return Result::First;  // no guard to be had: run without one
    const qint64 deadline = MonotonicMs() + qMax(0, waitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            d->fd = fd;
            return Result::First;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            ::close(fd);
            return Result::First;
        }
        if (MonotonicMs() >= deadline) {
            ::close(fd);
            return Result::AlreadyRunning;
        }
        SleepOneMs();
    }
}

void InstanceGuard::release()
{
    if (d->fd < 0)
        return;
    ::flock(d->fd, LOCK_UN);
    ::close(d->fd);
    d->fd = -1;
}

}  // namespace platform
