/*
 * Reports whether the desktop composites windows: a Wayland platform counts as composited, any
 * platform other than xcb does not, and under X11 it asks the server whether some client owns the
 * compositing-manager selection of the screen named by DISPLAY. Each xcb reply is released through
 * FreeReply.
 */
#include <QByteArray>
#include <QGuiApplication>

#include "platform/Compositing.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// xcb hands back replies allocated with malloc, so they are released with std::free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The screen of DISPLAY (":0.1" is screen 1); almost always 0.
int ScreenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    // Searching only after the last colon ignores dots in a host name: "host.example:0" gives dot
    // -1 and screen 0.
    const int dot = display.indexOf('.', colon + 1);
    return colon >= 0 && dot > colon ? display.mid(dot + 1).toInt() : 0;
}

}  // namespace

bool DesktopComposites()
{
    // A native Wayland session is always composited.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // A running compositing manager owns the selection _NET_WM_CM_S<screen>, as X window managers agree.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(ScreenNumber());
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr));
    // A failed request gives a null reply, and errors are not collected; this reads as not
    // composited.
    if (!atom)
        return false;
    const xcb_get_selection_owner_cookie_t ownerCookie = xcb_get_selection_owner(connection, atom->atom);
    std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> owner(
        xcb_get_selection_owner_reply(connection, ownerCookie, nullptr));
    return owner && owner->owner != XCB_NONE;
}

}  // namespace platform
