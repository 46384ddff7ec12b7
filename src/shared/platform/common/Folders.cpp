#include <QDir>
#include <QStandardPaths>

#include "platform/Platform.h"
#include "platform/common/SystemFolders.h"

namespace platform {

QString FavoritesFolder()
{
    // Tests and unusual set-ups point the import at a folder of their own.
    const QString overridden = qEnvironmentVariable("NIMBO_FAVORITES_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return detail::SystemFavoritesFolder();
}

QString UserDataFolder()
{
    // A fixed name, so the folder is the same before and after the application object names itself, and the
    // same for both programs.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("/Nimbo桌面");
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

BrowserFolders BrowserDataFolders()
{
    const QString root = qEnvironmentVariable("NIMBO_BROWSER_ROOT");
    if (root.isEmpty())
        return detail::SystemBrowserFolders();
    const QDir base(root);
    return {QDir::cleanPath(root), base.filePath(QStringLiteral(".config")),
            base.filePath(QStringLiteral("AppData/Local")), base.filePath(QStringLiteral("AppData/Roaming"))};
}

QString DefaultBrowserName()
{
    if (qEnvironmentVariableIsSet("NIMBO_DEFAULT_BROWSER"))
        return qEnvironmentVariable("NIMBO_DEFAULT_BROWSER");
    return detail::SystemDefaultBrowserName();
}

}  // namespace platform
