#include "platform/WindowAtCursor.h"

#include <QCursor>

// Other programs' windows cannot be told apart here: the probe only sees our own.

namespace platform {

QPoint PointerPosition()
{
    return QCursor::pos();
}

qint64 ForeignWindowPidAtCursor()
{
    return 0;
}

ForeignWindow ForeignWindowAtCursor()
{
    return {};
}

QString ForeignWindowTitle(quint64)
{
    return {};
}

QString WindowEndpointOfProcess(const QString&, qint64)
{
    return {};
}

}  // namespace platform
