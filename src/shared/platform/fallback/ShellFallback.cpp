#include <QProcess>

#include "platform/Platform.h"
#include "platform/common/CommandLine.h"

namespace platform {

QStringList SplitCommandLine(const QString& commandLine)
{
    return QProcess::splitCommand(commandLine);
}

QString InternetExplorerPath()
{
    return QString();
}

// No session autostart on this system: nothing is registered, so nothing reads back either.
QString ReadAutostartCommand()
{
    return QString();
}

void WriteAutostartCommand(const QString&) {}

void RemoveAutostartEntry() {}

}  // namespace platform
