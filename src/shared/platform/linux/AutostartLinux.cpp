#include <QDir>
#include <QFile>
#include <QTextStream>

#include "core/settings/Conversion.h"
#include "core/system/WholeFile.h"
#include "platform/Platform.h"
#include "platform/linux/DesktopEntry.h"

namespace platform {
namespace {

const QString EntryName = QStringLiteral("Nimbo桌面");

// $XDG_CONFIG_HOME/autostart, where the session starts what the user asked for; ~/.config by default.
QString AutostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString EntryPath()
{
    return AutostartFolder() + QLatin1Char('/') + EntryName + QStringLiteral(".desktop");
}

[[noreturn]] void FailToSet()
{
    throw NimboError(QStringLiteral("Failed to set data for '%1'").arg(EntryName));
}

}  // namespace

QString ReadAutostartCommand()
{
    QFile entry(EntryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return QString();
    // Desktop entries are UTF-8 by definition, unlike our own ini files.
    bool inMainGroup = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || !line.startsWith(QLatin1String("Exec")))
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed() != QLatin1String("Exec"))
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        const QStringList arguments = ParseDesktopExecValue(value);
        // One argument is a program path as we write it; anything else cannot equal one and is rewritten.
        return arguments.size() == 1 ? arguments.first() : value;
    }
    return QString();
}

void WriteAutostartCommand(const QString& command)
{
    if (!QDir().mkpath(AutostartFolder()))
        FailToSet();
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=%1\n"
                             "Exec=%2\n"
                             "Terminal=false\n")
                             .arg(EntryName, DesktopExecValue(command));
    // Replaced whole: a full disk keeps the entry there was, and says so.
    const FileWriteResult result = ReplaceFileWhole(EntryPath(), text.toUtf8());
    if (result.diskFull())
        throw NimboError(DiskFullMessage(EntryPath()));
    if (!result.ok())
        FailToSet();
}

void RemoveAutostartEntry()
{
    // A missing entry is no error, and neither is one we may not remove: nothing is reported.
    QFile::remove(EntryPath());
}

}  // namespace platform
