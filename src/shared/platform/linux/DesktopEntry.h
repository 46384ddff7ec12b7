#pragma once
#include <QString>
#include <QStringList>

namespace platform {
// The Exec value of a desktop entry for one program without arguments: quoted only when the path needs
// it, "%" doubled, then escaped as a desktop-entry string.
QString DesktopExecValue(const QString& program);
// The arguments of an Exec value as written by DesktopExecValue or by hand; empty when it cannot be read.
QStringList ParseDesktopExecValue(const QString& value);
}  // namespace platform
