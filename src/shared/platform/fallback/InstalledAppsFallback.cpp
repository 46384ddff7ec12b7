#include "platform/InstalledApps.h"

namespace platform {

// A system we know no application list of offers none: the program-file dialog remains.
QList<InstalledApp> InstalledApplications()
{
    return {};
}

QString ProgramFileFilter()
{
    return QStringLiteral("应用程序 (*);;所有文件 (*)");
}

}  // namespace platform
