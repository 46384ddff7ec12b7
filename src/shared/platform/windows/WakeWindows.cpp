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

void SendWake(const QString& wakeName)
{
    const UINT message = WakeMessage(wakeName);
    if (message == 0)
        return;
    DWORD recipients = BSM_APPLICATIONS;
    BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, message, 0, 0);
}

struct WakeListener::Impl final : QAbstractNativeEventFilter {
    WakeListener* owner = nullptr;
    UINT message = 0;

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
    if (d->message != 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d.get());
}

bool WakeListener::listen(const QString& wakeName)
{
    if (d->message != 0)
        return true;
    if (!QCoreApplication::instance())
        return false;
    d->message = WakeMessage(wakeName);
    if (d->message == 0)
        return false;
    QCoreApplication::instance()->installNativeEventFilter(d.get());
    return true;
}

}  // namespace platform
