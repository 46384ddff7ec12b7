#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "platform/Platform.h"

#include <windows.h>

// The wake is a registered window message posted to every top-level window: every copy gets the same id
// for the same name, and posting never waits for a hung recipient.

namespace platform {

namespace {

UINT WakeMessage(const QString& wakeName)
{
    return RegisterWindowMessageW(reinterpret_cast<const wchar_t*>(wakeName.utf16()));
}

bool IsWindowsMessage(const QByteArray& eventType)
{
    return eventType == "windows_generic_MSG" || eventType == "windows_dispatcher_MSG";
}

}  // namespace

bool SendWake(const QString& wakeName)
{
    // Posted to every top-level window; whether our running copy was among them cannot be told, so only a
    // broadcast that failed as a whole reports that nobody took it.
    const UINT message = WakeMessage(wakeName);
    if (message == 0)
        return true;
    DWORD recipients = BSM_APPLICATIONS;
    return BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, message, 0, 0) > 0;
}

struct WakeListener::Impl final : QAbstractNativeEventFilter {
    WakeListener* owner = nullptr;
    UINT message = 0;
    bool installed = false;

    bool nativeEventFilter(const QByteArray& eventType, void* native, qintptr* result) override
    {
        if (message == 0 || !IsWindowsMessage(eventType) || static_cast<MSG*>(native)->message != message)
            return false;
        *result = 0;
        // Delivered from the event loop, not from inside the native message handling: a wake may build the
        // main window.
        QMetaObject::invokeMethod(owner, &WakeListener::woken, Qt::QueuedConnection);
        return true;
    }
};

WakeListener::WakeListener(QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->owner = this;
}

WakeListener::~WakeListener()
{
    close();
}

bool WakeListener::adopt(const QString&, std::intptr_t)
{
    return false;
}

bool WakeListener::listen(const QString& wakeName)
{
    if (d->message != 0)
        return true;
    d->message = WakeMessage(wakeName);
    return d->message != 0;
}

void WakeListener::startDelivering()
{
    if (d->message == 0 || d->installed || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(d.get());
    d->installed = true;
}

void WakeListener::close()
{
    if (d->installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d.get());
    d->installed = false;
    d->message = 0;
}

}  // namespace platform
