#pragma once
#include <QString>
#include <QStringList>

namespace platform {
// Splits a command line the way this system's command lines are split (backend-specific).
QStringList SplitCommandLine(const QString& commandLine);
// The program a bare name or a path stands for: the application folder first, then the search path
// (with the system's program suffixes). "" when there is no such program.
QString FindProgram(const QString& program);
}  // namespace platform
