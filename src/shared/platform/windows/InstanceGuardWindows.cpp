#include "platform/Platform.h"

#include <windows.h>

#include <string>

// A named mutex in the session: the system hands an abandoned one to the next waiter, so a copy that died
// does not keep the next start out.

namespace platform {

struct InstanceGuard::Impl {
    std::wstring name;
    HANDLE mutex = nullptr;
    bool owned = false;
};

InstanceGuard::InstanceGuard(const QString& guardName) : d(std::make_unique<Impl>())
{
    d->name = guardName.toStdWString();
}

InstanceGuard::~InstanceGuard()
{
    release();
}

InstanceGuard::Result InstanceGuard::acquire(int waitMs)
{
    if (d->owned)
        return Result::First;
    if (!d->mutex)
        d->mutex = CreateMutexW(nullptr, FALSE, d->name.c_str());
    if (!d->mutex)
        return Result::First;  // no guard to be had: run without one
    const DWORD result = WaitForSingleObject(d->mutex, static_cast<DWORD>(qMax(0, waitMs)));
    if (result == WAIT_TIMEOUT)
        return Result::AlreadyRunning;
    d->owned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return Result::First;
}

// This system's entry decides nothing before the program runs (platform/FirstCopy.h), so there is nothing
// to take over.
bool InstanceGuard::adopt(std::intptr_t)
{
    return false;
}

void InstanceGuard::release()
{
    if (d->owned)
        ReleaseMutex(d->mutex);
    d->owned = false;
    if (d->mutex)
        CloseHandle(d->mutex);
    d->mutex = nullptr;
}

}  // namespace platform
