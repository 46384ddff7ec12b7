#pragma once
#include <QStringList>

namespace platform {
// True when the process runs with the system administrator's user id (root); on Windows always false.
bool RunningAsRoot();
// The arguments another process of this user was started with, the program first; empty when the system
// does not tell.
QStringList ProcessArguments(qint64 pid);
}  // namespace platform
