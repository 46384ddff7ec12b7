#pragma once
#include <QStringList>

namespace platform {
// True when the process runs with the system administrator's user id (root); on Windows always false.
bool RunningAsRoot();
// The arguments another process of this user was started with, the program first; empty when the system
// does not tell.
QStringList ProcessArguments(qint64 pid);

// Gives the memory the allocator keeps free back to the system, after a large passing use (reading tens of
// thousands of database rows at once) so that it does not stay in the resident program for good.
void ReturnFreeMemory();
}  // namespace platform
