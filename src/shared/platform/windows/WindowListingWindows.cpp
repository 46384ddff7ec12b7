#include "platform/DisplaySession.h"

namespace platform {

// Windows finds our windows through the window bus, and a tool window has no task bar button there.
void SetWindowInstanceName(QWindow*, const QString&) {}
void SetSkipTaskBar(QWindow*) {}

}  // namespace platform
