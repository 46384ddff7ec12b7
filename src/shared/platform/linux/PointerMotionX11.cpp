#include <QGuiApplication>
#include <QSocketNotifier>

#include "platform/PointerMotion.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

// Raw motion events of the X input extension reach a client that selects them on the root window whatever
// window the pointer is over and whoever holds a grab. They come on a connection of our own, so the
// toolkit's event thread never sees them, and only while the pointer moves.

namespace platform {

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// A connection that delivers raw motion, or null where the server does not offer the input extension 2.2.
Connection RawMotionConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    Connection connection(xcb_connect(nullptr, nullptr));
    if (!connection || xcb_connection_has_error(connection.get()))
        return nullptr;
    xcb_connection_t* c = connection.get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return nullptr;
    xcb_input_xi_query_version_reply_t* version =
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr);
    const bool recent = version && (version->major_version > 2 ||
                                    (version->major_version == 2 && version->minor_version >= 2));
    std::free(version);
    if (!recent)
        return nullptr;
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, root, 1, &selection.head));
    if (error) {
        std::free(error);
        return nullptr;
    }
    return connection;
}

}  // namespace

struct PointerMotion::Source {
    Connection connection;
    QSocketNotifier* notifier = nullptr;  // owned by the PointerMotion
};

PointerMotion::PointerMotion(QObject* parent) : QObject(parent), source_(std::make_unique<Source>())
{
    source_->connection = RawMotionConnection();
    if (!source_->connection)
        return;
    xcb_connection_t* connection = source_->connection.get();
    source_->notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(source_->notifier, &QSocketNotifier::activated, this, [this, connection] {
        bool any = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            any = true;
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            source_->notifier->setEnabled(false);  // the server went away; nothing more will come
            return;
        }
        if (any)
            emit moved();
    });
}

PointerMotion::~PointerMotion() = default;

bool PointerMotion::isAvailable() const
{
    return source_->connection != nullptr;
}

}  // namespace platform
