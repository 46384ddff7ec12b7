#pragma once
#include <QPoint>
#include <QString>

namespace platform {

// Where the mouse pointer is, in the coordinates QCursor::pos() uses. Asked ten times a second by the page
// probe for the whole run, so it costs as little as the system allows (on X11 a connection of its own, which
// spares the round trip through the toolkit's event thread). Needs a QGuiApplication.
QPoint PointerPosition();

// The process of the top-level window of another program under the mouse pointer; 0 when the pointer is over
// the desktop or one of our own windows, or when the system cannot tell. Needs a QGuiApplication.
qint64 ForeignWindowPidAtCursor();

// The id of the window endpoint titled title that process pid owns; "" when it has none.
QString WindowEndpointOfProcess(const QString& title, qint64 pid);

}  // namespace platform
