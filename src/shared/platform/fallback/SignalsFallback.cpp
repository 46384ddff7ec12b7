#include "platform/Signals.h"

// No termination requests to catch here: the session manager's quit reaches the application directly.

namespace platform {

void OnTerminationRequest(std::function<void()>) {}

}  // namespace platform
