#pragma once
#include <QString>

namespace platform {
// The file name this system gives a program called baseName: "Update" is "Update.exe" on Windows and
// "Update" elsewhere.
QString ExecutableName(const QString& baseName);
}  // namespace platform
