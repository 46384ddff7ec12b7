#pragma once
#include <QString>

namespace platform {
// The file name of one of our programs on this system: "Webkiosk" here, "Webkiosk.exe" on Windows.
QString ProgramFileName(const QString& baseName);
}  // namespace platform
