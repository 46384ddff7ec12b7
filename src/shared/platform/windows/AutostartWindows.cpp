/*
 * Reads, writes and removes the program's start-at-logon command, kept as one named value under
 * the machine-wide Run key and opened through QSettings afresh on each call.
 */
#include <QSettings>

#include "core/settings/Conversion.h"
#include "platform/Platform.h"

namespace platform {
namespace {

const QString RunKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString ValueName = QStringLiteral("Nimbo桌面");

}  // namespace

QString ReadAutostartCommand()
{
    const QSettings run(RunKey, QSettings::NativeFormat);
    // A missing value reads as an empty string.
    return run.value(ValueName).toString();
}

void WriteAutostartCommand(const QString& command)
{
    QSettings run(RunKey, QSettings::NativeFormat);
    run.setValue(ValueName, command);
    // sync writes at once, so status can report a failed write, which is then thrown; removal
    // checks nothing.
    run.sync();
    if (run.status() != QSettings::NoError)
        throw NimboError(QStringLiteral("Failed to set data for '%1'").arg(ValueName));
}

void RemoveAutostartEntry()
{
    QSettings run(RunKey, QSettings::NativeFormat);
    run.remove(ValueName);
}

}  // namespace platform
