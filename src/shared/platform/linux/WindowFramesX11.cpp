#include "platform/WindowFrames.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace platform {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Takes a reply's error here: a window that went away meanwhile is no fault, and an error left to the toolkit
// would be logged as one.
struct ErrorSlot {
    ~ErrorSlot() { std::free(error); }
    operator xcb_generic_error_t**() { return &error; }
    xcb_generic_error_t* error = nullptr;
};

// Frames nest only a few levels deep (frame, perhaps a plate inside it); the bound stops a loop on a broken
// tree.
constexpr int MaxFrameDepth = 8;

class FrameFollower final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameFollower(xcb_connection_t* connection, QObject* parent) : QObject(parent), connection_(connection)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_REPARENT_NOTIFY: {
                const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
                // Only the window's own notice (not a parent's notice about a child) and only our top-level
                // windows: a window manager reparents nothing else of ours.
                if (reparent->event == reparent->window && isTopLevel(reparent->window))
                    follow(reparent->window);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                const auto frame = frames_.find(configure->window);
                if (configure->event == configure->window && frame != frames_.end())
                    tell(frame->second);
                break;
            }
            case XCB_DESTROY_NOTIFY:
                frames_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
                break;
            default:
                break;
        }
        return false;  // the toolkit handles every event as before
    }

private:
    static bool isTopLevel(xcb_window_t id)
    {
        const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [id](const QWindow* window) { return window->handle() && window->winId() == id; });
    }

    // Watches every window between `client` and the root, since moving any of them moves `client`.
    void follow(xcb_window_t client)
    {
        for (auto it = frames_.begin(); it != frames_.end();)
            it = it->second == client ? frames_.erase(it) : std::next(it);
        xcb_window_t window = client;
        for (int depth = 0; depth < MaxFrameDepth; ++depth) {
            Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), ErrorSlot()));
            if (!tree || tree->parent == XCB_NONE || tree->parent == tree->root)
                break;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            // Checked, so a frame destroyed meanwhile costs an error reply here, not a warning in the log.
            std::free(xcb_request_check(
                connection_,
                xcb_change_window_attributes_checked(connection_, tree->parent, XCB_CW_EVENT_MASK, &mask)));
            frames_[tree->parent] = client;
            window = tree->parent;
        }
        // The frame may have moved before it was watched: tell the place it has now. A later move is seen.
        tell(client);
    }

    // Sends the window the notice a window manager sends after moving it: its place on the root window. The
    // toolkit takes the place from such a notice as it stands.
    void tell(xcb_window_t client)
    {
        const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection_, client);
        const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(connection_, client);
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, geometryCookie, ErrorSlot()));
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, treeCookie, ErrorSlot()));
        if (!geometry || !tree)
            return;
        Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, client, tree->root, 0, 0), ErrorSlot()));
        if (!place)
            return;
        xcb_configure_notify_event_t notice{};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = client;
        notice.window = client;
        notice.above_sibling = XCB_NONE;
        notice.x = place->dst_x;
        notice.y = place->dst_y;
        notice.width = geometry->width;
        notice.height = geometry->height;
        notice.border_width = geometry->border_width;
        // The server copies 32 bytes whatever the event's own size.
        std::array<char, 32> bytes{};
        static_assert(sizeof notice <= bytes.size());
        std::memcpy(bytes.data(), &notice, sizeof notice);
        xcb_send_event(connection_, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    std::unordered_map<xcb_window_t, xcb_window_t> frames_;  // a watched frame and the window it holds
};

}  // namespace

QObject* FollowWindowFrames(QObject* parent)
{
    const auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return new QObject(parent);
    return new FrameFollower(connection, parent);
}

}  // namespace platform
