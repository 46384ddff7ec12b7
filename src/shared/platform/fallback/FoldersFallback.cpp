#include <QDir>
#include <QStandardPaths>

#include "platform/Platform.h"
#include "platform/common/SystemFolders.h"

namespace platform {

QString RuntimeFolder()
{
    // Qt's per-user runtime location, which it makes private to the user.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString HandOverIconPath()
{
    const QString folder = RuntimeFolder();
    return (folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : folder) +
           QStringLiteral("/deskNimbo.bmp");
}

namespace detail {

QString SystemFavoritesFolder()
{
    return {};
}

BrowserFolders SystemBrowserFolders()
{
    return {QDir::homePath(), {}, {}, {}};
}

QString SystemDefaultBrowserName()
{
    return {};
}

}  // namespace detail
}  // namespace platform
