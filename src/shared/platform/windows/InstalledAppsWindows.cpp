#include "platform/InstalledApps.h"

namespace platform {

// The Start menu's shortcuts are not read: the program-file dialog finds programs by their suffix here.
QList<InstalledApp> InstalledApplications()
{
    return {};
}

QString ProgramFileFilter()
{
    return QStringLiteral("应用程序 (*.exe);;所有文件 (*)");
}

}  // namespace platform
