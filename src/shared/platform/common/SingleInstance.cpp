#include <QDeadlineTimer>

#include "platform/Platform.h"

namespace platform {

namespace {
// How long each later try waits for the guard; short, so a wake that starts working is sent soon.
constexpr int RetryWaitMs = 50;
}  // namespace

InstanceGuard::Result StartSingleInstance(InstanceGuard& guard, WakeListener& listener,
                                          const QString& wakeName, int waitMs, int retryMs)
{
    const auto first = [&] {
        listener.listen(wakeName);
        return InstanceGuard::Result::First;
    };
    if (guard.acquire(waitMs) == InstanceGuard::Result::First)
        return first();
    // The normal case ends here, a few milliseconds after the start.
    if (SendWake(wakeName))
        return InstanceGuard::Result::AlreadyRunning;
    const QDeadlineTimer deadline(qMax(0, retryMs));
    while (!deadline.hasExpired()) {
        if (guard.acquire(RetryWaitMs) == InstanceGuard::Result::First)
            return first();
        if (SendWake(wakeName))
            return InstanceGuard::Result::AlreadyRunning;
    }
    return InstanceGuard::Result::AlreadyRunning;
}

}  // namespace platform
