#pragma once
#include <functional>

namespace platform {

// Runs handler on the user-interface thread when the system asks the program to end: on Linux SIGTERM and
// SIGINT (a session logout, a kill, Ctrl+C). Needs a QCoreApplication; a later call replaces the handler.
// Where the system has no such request for a window program, nothing is installed.
void OnTerminationRequest(std::function<void()> handler);

}  // namespace platform
