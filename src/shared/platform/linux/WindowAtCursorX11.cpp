#include <QCursor>
#include <QGuiApplication>

#include "platform/Platform.h"
#include "platform/WindowAtCursor.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

// The window under the pointer is found by asking X for the child under the pointer level by level, from the
// root down: with a window manager the first level is its frame, the program's own window lies below it. The
// first window that names its process (_NET_WM_PID) answers.

namespace platform {

namespace {

constexpr int MaxDepth = 6;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t PidAtom(xcb_connection_t* connection)
{
    static xcb_connection_t* cachedFor = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (cachedFor != connection) {
        static const char name[] = "_NET_WM_PID";
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
        atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        cachedFor = connection;
    }
    return atom;
}

qint64 PidOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// A connection of the probe's own: the toolkit's connection is read by its event thread, and a blocking
// question on it wakes that thread and the main thread for every answer.
xcb_connection_t* ProbeConnection()
{
    static const std::unique_ptr<xcb_connection_t, Disconnect> connection = []() {
        std::unique_ptr<xcb_connection_t, Disconnect> made(xcb_connect(nullptr, nullptr));
        if (made && xcb_connection_has_error(made.get()))
            made.reset();
        return made;
    }();
    return connection.get();
}

xcb_atom_t CachedAtom(xcb_connection_t* connection, const char* name)
{
    // Atoms are the server's: every connection to it gets the same ones.
    static std::map<std::string, xcb_atom_t> atoms;
    const auto known = atoms.find(name);
    if (known != atoms.end())
        return known->second;
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (atom != XCB_ATOM_NONE)
        atoms.emplace(name, atom);
    return atom;
}

// A text property of a window, up to 64 KB; empty when it is not set or of another type.
QByteArray Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return {};
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 16384), nullptr));
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The first window from the root down that names its process; the pid is 0 for our own windows.
std::pair<xcb_window_t, qint64> WindowWithPidAtCursor(xcb_connection_t* connection)
{
    const xcb_atom_t pidAtom = PidAtom(connection);
    if (pidAtom == XCB_ATOM_NONE)
        return {XCB_WINDOW_NONE, 0};
    xcb_window_t window = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (int depth = 0; depth < MaxDepth; ++depth) {
        Reply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
        if (!pointer || !pointer->same_screen || pointer->child == XCB_WINDOW_NONE)
            break;
        window = pointer->child;
        if (const qint64 pid = PidOf(connection, window, pidAtom))
            return {window, pid == ::getpid() ? 0 : pid};
    }
    return {XCB_WINDOW_NONE, 0};
}

}  // namespace

QPoint PointerPosition()
{
    // The toolkit's own answer where it scales coordinates or does not speak to X at all.
    if (!X11Connection() || qGuiApp->devicePixelRatio() != 1.0)
        return QCursor::pos();
    xcb_connection_t* connection = ProbeConnection();
    if (!connection || xcb_connection_has_error(connection))
        return QCursor::pos();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    if (!pointer)
        return QCursor::pos();
    return QPoint(pointer->root_x, pointer->root_y);
}

qint64 ForeignWindowPidAtCursor()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return 0;
    return WindowWithPidAtCursor(connection).second;
}

ForeignWindow ForeignWindowAtCursor()
{
    ForeignWindow found;
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return found;
    const auto [window, pid] = WindowWithPidAtCursor(connection);
    if (pid == 0)
        return found;
    found.id = window;
    found.pid = pid;
    found.title = ForeignWindowTitle(window);
    // WM_CLASS holds the instance name, a NUL, the class name and a NUL.
    const QByteArray names = Property(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    const QList<QByteArray> parts = names.split('\0');
    found.instanceName = QString::fromLocal8Bit(parts.value(0));
    found.className = QString::fromLocal8Bit(parts.value(1));
    return found;
}

QString ForeignWindowTitle(quint64 id)
{
    // Asked once a second while the pointer rests on a browser: on the probe's own connection, so the
    // toolkit's event thread does not wake for the answers.
    if (!X11Connection() || id == 0)
        return {};
    xcb_connection_t* connection = ProbeConnection();
    if (!connection || xcb_connection_has_error(connection))
        connection = X11Connection();
    const auto window = static_cast<xcb_window_t>(id);
    const QByteArray utf8 = Property(connection, window, CachedAtom(connection, "_NET_WM_NAME"),
                                     CachedAtom(connection, "UTF8_STRING"));
    if (!utf8.isEmpty())
        return QString::fromUtf8(utf8);
    return QString::fromLocal8Bit(Property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
}

QString WindowEndpointOfProcess(const QString& title, qint64 pid)
{
    // Endpoint ids read "<title in hex>-<pid>-<counter>".
    const QString wanted = QString::number(pid);
    const QStringList ids = FindWindowEndpoints(title);
    for (const QString& id : ids) {
        if (id.section(u'-', -2, -2) == wanted)
            return id;
    }
    return {};
}

}  // namespace platform
