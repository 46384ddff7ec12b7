#pragma once

namespace platform {
// True when the process runs with the system administrator's user id (root); on Windows always false.
bool RunningAsRoot();
}  // namespace platform
