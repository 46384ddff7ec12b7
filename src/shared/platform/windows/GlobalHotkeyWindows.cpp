#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "platform/Platform.h"

#include <windows.h>

// RegisterHotKey for the thread: WM_HOTKEY then arrives in the thread's queue, where the event dispatcher
// shows it to the native event filters.

namespace platform {

struct GlobalHotkey::Impl final : QAbstractNativeEventFilter {
    GlobalHotkey* owner = nullptr;
    HotkeyName name;
    ATOM id = 0;

    bool nativeEventFilter(const QByteArray& eventType, void* native, qintptr* result) override
    {
        if (id == 0 || (eventType != "windows_generic_MSG" && eventType != "windows_dispatcher_MSG"))
            return false;
        const MSG* message = static_cast<const MSG*>(native);
        if (message->message != WM_HOTKEY || message->wParam != id)
            return false;
        *result = 0;
        // Delivered from the event loop, not from inside the native message handling: what the hotkey opens
        // may be a whole window with a web engine.
        QMetaObject::invokeMethod(owner, &GlobalHotkey::activated, Qt::QueuedConnection);
        return true;
    }
};

GlobalHotkey::GlobalHotkey(QObject* parent) : GlobalHotkey(MainWindowHotkey(), parent) {}

GlobalHotkey::GlobalHotkey(HotkeyName name, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->owner = this;
    d->name = std::move(name);
}

GlobalHotkey::~GlobalHotkey()
{
    unregisterHotkey();
}

bool GlobalHotkey::registerHotkey(int modifiers, int virtualKey)
{
    unregisterHotkey();
    if (!QCoreApplication::instance() || virtualKey <= 0)
        return false;
    UINT systemModifiers = 0;
    if (modifiers & ModAlt)
        systemModifiers |= MOD_ALT;
    if (modifiers & ModControl)
        systemModifiers |= MOD_CONTROL;
    if (modifiers & ModShift)
        systemModifiers |= MOD_SHIFT;
    const ATOM id = GlobalAddAtomW(reinterpret_cast<const wchar_t*>(d->name.atom.utf16()));
    if (id == 0)
        return false;
    if (!RegisterHotKey(nullptr, id, systemModifiers, static_cast<UINT>(virtualKey))) {
        GlobalDeleteAtom(id);
        return false;
    }
    d->id = id;
    QCoreApplication::instance()->installNativeEventFilter(d.get());
    return true;
}

void GlobalHotkey::unregisterHotkey()
{
    if (d->id == 0)
        return;
    UnregisterHotKey(nullptr, d->id);
    GlobalDeleteAtom(d->id);
    d->id = 0;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(d.get());
}

bool GlobalHotkey::isRegistered() const
{
    return d->id != 0;
}

// The window the hotkey shows takes the foreground at once here; there is nothing to hold.
void GlobalHotkey::setHoldsKeyboard(bool, int) {}

void GlobalHotkey::handKeyboardTo(QWindow*) {}

}  // namespace platform
