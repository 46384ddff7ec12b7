#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/Platform.h"
#include "platform/linux/PortalShortcut.h"
#include "platform/linux/PortalTrigger.h"
#include "platform/linux/X11Keys.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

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
    // Holding the keyboard after the hotkey: the keys typed meanwhile, in order, for the window it shows.
    bool holds = false;
    bool holding = false;
    QTimer* holdTimer = nullptr;
    QTimer* focusPoll = nullptr;  // waits for the server to give the target window the focus
    QPointer<QWindow> target;
    std::vector<xcb_key_press_event_t> kept;  // key releases have the same layout

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & ~0x80;
        if (holding && (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)) {
            const auto* key = static_cast<const xcb_key_press_event_t*>(message);
            if (key->event != root)
                return false;
            kept.push_back(*key);
            return true;
        }
        if (!registered || type != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        if (press->detail != keycode || (press->state & SignificantModifiers) != modifiers)
            return false;
        if (holds)
            hold(press->time);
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

    // Called at the hotkey's own key press, before any later key is read: from here every key comes to us
    // on the root window, also those for a window of ours that has just got the focus, so that the order
    // of what is typed is kept until the keys are handed over.
    void hold(xcb_timestamp_t time)
    {
        if (holding)
            return;
        const auto cookie =
            xcb_grab_keyboard(connection, 0, root, time, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(connection, cookie, nullptr);
        holding = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        kept.clear();
        target = nullptr;
        if (holding)
            holdTimer->start();
    }

    // The keys are handed over once both the server and Qt have given the window the focus: before the
    // server, later keys would go elsewhere; before Qt, Qt would pass the kept ones to the window it still
    // takes for the focused one. Either may be the first to know.
    bool hasFocus(QWindow* window) const
    {
        if (QGuiApplication::focusWindow() != window)
            return false;
        const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
        return reply && reply->focus == static_cast<xcb_window_t>(window->winId());
    }

    void handOver(QWindow* window)
    {
        target = window;
        if (!holding)
            return;
        if (!window || hasFocus(window))
            release(window);
        else
            focusPoll->start();
    }

    void release(QWindow* window)
    {
        if (!holding)
            return;
        holding = false;
        holdTimer->stop();
        focusPoll->stop();
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        // The kept keys go to the window as the server would have sent them, had it had the focus.
        const xcb_window_t receiver = window ? static_cast<xcb_window_t>(window->winId()) : 0;
        for (xcb_key_press_event_t key : kept) {
            if (!receiver)
                break;
            key.event = receiver;
            key.child = XCB_NONE;
            key.same_screen = 1;
            const bool press = (key.response_type & ~0x80) == XCB_KEY_PRESS;
            xcb_send_event(connection, 0, receiver,
                           press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&key));
        }
        kept.clear();
        xcb_flush(connection);
    }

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
    d->holdTimer = new QTimer(this);
    d->holdTimer->setSingleShot(true);
    // A window that never gets the focus must not keep the user's keyboard: the keys go to the window
    // named for them, if any, else nowhere.
    connect(d->holdTimer, &QTimer::timeout, this, [this] { d->release(d->target); });
    d->focusPoll = new QTimer(this);
    d->focusPoll->setInterval(5);
    connect(d->focusPoll, &QTimer::timeout, this, [this] {
        if (!d->target || d->hasFocus(d->target))
            d->release(d->target);
    });
}

GlobalHotkey::~GlobalHotkey()
{
    if (X11Connection() == d->connection)
        d->release(nullptr);
    unregisterHotkey();
}

void GlobalHotkey::setHoldsKeyboard(bool holds, int holdMs)
{
    d->holds = holds;
    d->holdTimer->setInterval(holdMs);
}

void GlobalHotkey::handKeyboardTo(QWindow* window)
{
    if (X11Connection() == d->connection)
        d->handOver(window);
}

bool GlobalHotkey::registerHotkey(int modifiers, int virtualKey)
{
    unregisterHotkey();
    const QString trigger = detail::PortalTrigger(modifiers, virtualKey);
    if (trigger.isEmpty() || !detail::PortalShortcut::SessionBusAvailable())
        return d->grab(modifiers, virtualKey);

    d->portal =
        new detail::PortalShortcut(d->name.portalId, d->name.description, trigger, PortalAnswerMs, this);
    connect(d->portal, &detail::PortalShortcut::activated, this, &GlobalHotkey::activated);
    connect(d->portal, &detail::PortalShortcut::failed, this, [this, modifiers, virtualKey] {
        d->dropPortal();
        d->grab(modifiers, virtualKey);
    });
    return true;
}

void GlobalHotkey::unregisterHotkey()
{
    if (X11Connection() == d->connection)
        d->release(nullptr);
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
