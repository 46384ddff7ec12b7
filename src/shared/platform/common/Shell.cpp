#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "core/settings/AppPath.h"
#include "platform/Platform.h"
#include "platform/common/CommandLine.h"

namespace platform {
namespace {

// Shell opens and starts come from the update thread as well, so the seams are guarded.
QMutex seamLock;
ShellOpener& shellOpener()
{
    static ShellOpener opener;
    return opener;
}
CommandStarter& commandStarter()
{
    static CommandStarter starter;
    return starter;
}

bool IsProgramFile(const QFileInfo& info)
{
    return info.isFile() && info.isExecutable();
}

void RealShellOpen(const QString& target)
{
    const QFileInfo local(target);
    if (local.exists()) {
        // A program starts; a document or folder goes to the program the desktop associates with it.
        if (IsProgramFile(local) && StartProgram(local.absoluteFilePath(), {}))
            return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(local.absoluteFilePath()));
        return;
    }
    // A web address, with or without its scheme ("www.example.com" opens in the browser as well).
    const QUrl url = QUrl::fromUserInput(target);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

bool RealStart(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

}  // namespace

ShellOpener SetShellOpener(ShellOpener opener)
{
    QMutexLocker locker(&seamLock);
    ShellOpener previous = std::move(shellOpener());
    shellOpener() = std::move(opener);
    return previous;
}

CommandStarter SetCommandStarter(CommandStarter starter)
{
    QMutexLocker locker(&seamLock);
    CommandStarter previous = std::move(commandStarter());
    commandStarter() = std::move(starter);
    return previous;
}

void ShellOpen(const QString& target)
{
    if (target.trimmed().isEmpty())
        return;
    ShellOpener opener;
    {
        QMutexLocker locker(&seamLock);
        opener = shellOpener();
    }
    if (opener)
        opener(target);
    else
        RealShellOpen(target);
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    CommandStarter starter;
    {
        QMutexLocker locker(&seamLock);
        starter = commandStarter();
    }
    return starter ? starter(program, arguments) : RealStart(program, arguments);
}

QString FindProgram(const QString& program)
{
    if (program.isEmpty())
        return QString();
    const QFileInfo asGiven(program);
    // A name with a folder part is taken as it stands (relative to the program folder when relative).
    if (program.contains(QLatin1Char('/')) || program.contains(QDir::separator())) {
        const QFileInfo resolved = asGiven.isAbsolute() ? asGiven : QFileInfo(GetProgramPath() + program);
        return IsProgramFile(resolved) ? resolved.absoluteFilePath() : QString();
    }
    const QString inAppFolder = QStandardPaths::findExecutable(program, {GetProgramPath()});
    if (!inAppFolder.isEmpty())
        return inAppFolder;
    return QStandardPaths::findExecutable(program);
}

bool StartCommandLine(const QString& commandLine)
{
    QStringList arguments = SplitCommandLine(commandLine);
    if (arguments.isEmpty())
        return false;
    QString program = FindProgram(arguments.first());
    int programParts = 1;
    // Our own command lines put the application folder in front of the program name unquoted, and that
    // folder may contain blanks. Like the system's command-line start, an unquoted line is then tried as
    // "first word", "first two words", ... until one names a program.
    if (program.isEmpty() && !commandLine.trimmed().startsWith(QLatin1Char('"'))) {
        QString candidate = arguments.first();
        for (int parts = 2; parts <= arguments.size() && program.isEmpty(); ++parts) {
            candidate += QLatin1Char(' ') + arguments.at(parts - 1);
            program = FindProgram(candidate);
            programParts = parts;
        }
    }
    if (program.isEmpty())
        return false;
    return StartProgram(program, arguments.mid(programParts));
}

}  // namespace platform
