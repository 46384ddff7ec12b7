#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>

#include "platform/Platform.h"
#include "platform/linux/PortalShortcut.h"
#include "platform/linux/PortalTrigger.h"
#include "platform/linux/X11Keys.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

// Where the desktop offers the GlobalShortcuts portal, the hotkey is bound there: under Wayland an X grab
// through XWayland never sees keys typed into native Wayland windows. Elsewhere, and wherever the portal
// does not answer or refuses, the hotkey is a passive grab of the key on the root window. X compares the
// modifier state exactly, so the combination is grabbed four times: plain, with NumLock (Mod2), with
// CapsLock (Lock) and with both.

namespace platform {

namespace {

constexpr std::array<uint16_t, 4> LockVariants = {0, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK,
                                                  XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};
// The modifiers that tell one combination from another; NumLock and CapsLock do not.
constexpr uint16_t SignificantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

uint16_t X11Modifiers(int modifiers)
{
    uint16_t mask = 0;
    if (modifiers & ModControl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & ModShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & ModAlt)
        mask |= XCB_MOD_MASK_1;
    return mask;
}

// Null unless the application runs on X (offscreen and Wayland have no such connection).
xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// How long the portal may take to say whether it can bind at all; the X grab waits that long at worst.
constexpr int PortalAnswerMs = 3000;

}  // namespace

struct GlobalHotkey::Impl final : QAbstractNativeEventFilter {
    GlobalHotkey* owner = nullptr;
    HotkeyName name;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_keycode_t keycode = 0;
    uint16_t modifiers = 0;
    bool registered = false;  // the X grab is held
    // Asking or bound; a child of the owner. Dropped with deleteLater, as it may be the one emitting.
    QPointer<detail::PortalShortcut> portal;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (!registered || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        if (press->detail != keycode || (press->state & SignificantModifiers) != modifiers)
            return false;
        // Delivered from the event loop, not from inside X event handling: what the hotkey opens may be a
        // whole window with a web engine.
        QMetaObject::invokeMethod(owner, &GlobalHotkey::activated, Qt::QueuedConnection);
        return true;
    }

    void ungrab(size_t variants)
    {
        for (size_t i = 0; i < variants; ++i)
            xcb_ungrab_key(connection, keycode, root, modifiers | LockVariants[i]);
        xcb_flush(connection);
    }

    bool grab(int hotkeyModifiers, int virtualKey);

    void dropPortal()
    {
        if (!portal)
            return;
        portal->disconnect(owner);
        portal->deleteLater();
        portal = nullptr;
    }
};

bool GlobalHotkey::Impl::grab(int hotkeyModifiers, int virtualKey)
{
    xcb_connection_t* x11 = X11Connection();
    if (!x11)
        return false;
    const xcb_keycode_t code = detail::KeycodeForKeysym(x11, detail::KeysymForVirtualKey(virtualKey));
    if (code == 0)
        return false;
    connection = x11;
    root = RootWindow(x11);
    keycode = code;
    modifiers = X11Modifiers(hotkeyModifiers);

    // Checked requests: a combination another client holds comes back as BadAccess here instead of
    // landing in Qt's error handler, and the grabs made so far are taken back.
    for (size_t i = 0; i < LockVariants.size(); ++i) {
        const auto cookie = xcb_grab_key_checked(x11, 1, root, modifiers | LockVariants[i], keycode,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(x11, cookie)) {
            std::free(error);
            ungrab(i);
            return false;
        }
    }
    registered = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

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
    const QString trigger = detail::PortalTrigger(modifiers, virtualKey);
    if (trigger.isEmpty() || !detail::PortalShortcut::SessionBusAvailable())
        return d->grab(modifiers, virtualKey);

    d->portal = new detail::PortalShortcut(d->name.portalId, d->name.description, trigger, PortalAnswerMs, this);
    connect(d->portal, &detail::PortalShortcut::activated, this, &GlobalHotkey::activated);
    connect(d->portal, &detail::PortalShortcut::failed, this, [this, modifiers, virtualKey] {
        d->dropPortal();
        d->grab(modifiers, virtualKey);
    });
    return true;
}

void GlobalHotkey::unregisterHotkey()
{
    d->dropPortal();
    if (!d->registered)
        return;
    d->registered = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(d.get());
    // The connection goes with the application; after that the server has dropped our grabs anyway.
    if (X11Connection() == d->connection)
        d->ungrab(LockVariants.size());
}

bool GlobalHotkey::isRegistered() const
{
    return d->registered || d->portal;
}

}  // namespace platform
