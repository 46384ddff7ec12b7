#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/InstalledApps.h"

namespace platform {
// The Exec value of a desktop entry for one program without arguments: quoted only when the path needs
// it, "%" doubled, then escaped as a desktop-entry string.
QString DesktopExecValue(const QString& program);
// The arguments of an Exec value as written by DesktopExecValue or by hand; empty when it cannot be read.
QStringList ParseDesktopExecValue(const QString& value);

// Entries larger than this are not read: no real one comes near it.
constexpr qint64 MaxDesktopEntrySize = 256 * 1024;
// The arguments an entry's Exec value runs with when the desktop hands it no file: field codes ("%f",
// "%U", ...) removed, "%%" read as "%". Empty when the value cannot be read.
QStringList DesktopCommandArguments(const QString& execValue);
// A command line that QProcess-style splitting turns back into exactly these arguments (empty ones cannot
// be carried and are left out).
QString JoinCommandLine(const QStringList& arguments);
// The application described by the contents of a desktop entry, named in the language of locale ("zh_CN",
// "sr_RS@latin"); nothing when the entry is not a shown application or has no command.
std::optional<InstalledApp> ReadDesktopApplication(const QByteArray& contents, const QString& locale);
}  // namespace platform
