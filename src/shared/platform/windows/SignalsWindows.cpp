#include "platform/Signals.h"

// A window program gets the session's end as a window message, which the application object turns into its
// own quit and commit-data signals; there is no console to watch.

namespace platform {

void OnTerminationRequest(std::function<void()>) {}

}  // namespace platform
