#include "platform/Compositing.h"

namespace platform {

// The desktop window manager composes every window on the systems we support.
bool DesktopComposites()
{
    return true;
}

}  // namespace platform
