#include "platform/WindowAtCursor.h"

// Other programs' windows cannot be told apart here: the probe only sees our own.

namespace platform {

qint64 ForeignWindowPidAtCursor()
{
    return 0;
}

QString WindowEndpointOfProcess(const QString&, qint64)
{
    return {};
}

}  // namespace platform
