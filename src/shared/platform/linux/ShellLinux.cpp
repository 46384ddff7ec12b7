#include <QProcess>

#include "platform/Platform.h"
#include "platform/common/CommandLine.h"

namespace platform {

QStringList SplitCommandLine(const QString& commandLine)
{
    return QProcess::splitCommand(commandLine);
}

// There is no Internet Explorer here; callers then hand the address to the default browser.
QString InternetExplorerPath()
{
    return QString();
}

}  // namespace platform
