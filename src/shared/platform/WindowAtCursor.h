#pragma once
#include <QString>

namespace platform {

// The process of the top-level window of another program under the mouse pointer; 0 when the pointer is over
// the desktop or one of our own windows, or when the system cannot tell. Needs a QGuiApplication.
qint64 ForeignWindowPidAtCursor();

// The id of the window endpoint titled title that process pid owns; "" when it has none.
QString WindowEndpointOfProcess(const QString& title, qint64 pid);

}  // namespace platform
