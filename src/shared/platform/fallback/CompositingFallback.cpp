#include "platform/Compositing.h"

namespace platform {

// Unknown systems: the 1-bit outline works everywhere.
bool DesktopComposites()
{
    return false;
}

}  // namespace platform
