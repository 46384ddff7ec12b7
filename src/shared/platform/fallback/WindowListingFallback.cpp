#include "platform/DisplaySession.h"

namespace platform {

// Windows carry no names or listing hints besides their title and kind on this system.
void SetWindowInstanceName(QWindow*, const QString&) {}
void SetSkipTaskBar(QWindow*) {}

}  // namespace platform
