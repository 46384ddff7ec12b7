#include <QLockFile>

#include "platform/Platform.h"

// A lock file that Qt takes over when its owner is gone. No wake goes across on these systems: a second start
// simply ends, as it must not open a second copy.

namespace platform {

struct InstanceGuard::Impl {
    std::unique_ptr<QLockFile> lock;
    QString path;
};

InstanceGuard::InstanceGuard(const QString& guardName) : d(std::make_unique<Impl>())
{
    const QString folder = RuntimeFolder();
    if (!folder.isEmpty())
        d->path = folder + u'/' + guardName + QStringLiteral(".lock");
}

InstanceGuard::~InstanceGuard()
{
    release();
}

InstanceGuard::Result InstanceGuard::acquire(int waitMs)
{
    if (d->lock || d->path.isEmpty())
        return Result::First;
    auto lock = std::make_unique<QLockFile>(d->path);
    lock->setStaleLockTime(0);  // stale only when its owner is gone, never by age
    if (lock->tryLock(qMax(0, waitMs))) {
        d->lock = std::move(lock);
        return Result::First;
    }
    return lock->error() == QLockFile::LockFailedError ? Result::AlreadyRunning : Result::First;
}

// This system's entry decides nothing before the program runs (platform/FirstCopy.h), so there is nothing
// to take over.
bool InstanceGuard::adopt(std::intptr_t)
{
    return false;
}

void InstanceGuard::release()
{
    d->lock.reset();
}

bool SendWake(const QString&)
{
    return true;  // nothing goes across, and waiting would not change that
}

struct WakeListener::Impl {};

WakeListener::WakeListener(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

WakeListener::~WakeListener() = default;

bool WakeListener::adopt(const QString&, std::intptr_t)
{
    return false;
}

bool WakeListener::listen(const QString&)
{
    return false;
}

void WakeListener::startDelivering() {}

void WakeListener::close() {}

}  // namespace platform
