#include "platform/Platform.h"
#include "platform/linux/FirstCopyFiles.h"

#include <sys/file.h>
#include <unistd.h>

namespace platform {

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
    const int fd = entry::AcquireGuardFile(d->path.constData(), waitMs);
    if (fd == entry::GuardTaken)
        return Result::AlreadyRunning;
    d->fd = fd;  // -1: no guard to be had, run without one
    return Result::First;
}

bool InstanceGuard::adopt(std::intptr_t handle)
{
    if (d->fd >= 0 || handle < 0)
        return false;
    d->fd = static_cast<int>(handle);
    return true;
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
