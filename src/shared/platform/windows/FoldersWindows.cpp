#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "platform/Platform.h"
#include "platform/common/SystemFolders.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

QString RuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString HandOverIconPath()
{
    // The user's own temporary folder: a standard user may not create files in the root of drive C:, so a
    // fixed file there would leave every runner without its icon.
    return RuntimeFolder() + QStringLiteral("/deskNimbo.bmp");
}

namespace detail {

QString SystemFavoritesFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_FAVORITES, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(path));
}

BrowserFolders SystemBrowserFolders()
{
    const auto folder = [](const char* variable) {
        const QString value = qEnvironmentVariable(variable);
        return value.isEmpty() ? QString() : QDir::fromNativeSeparators(value);
    };
    return {QDir::homePath(), {}, folder("LOCALAPPDATA"), folder("APPDATA")};
}

QString SystemDefaultBrowserName()
{
    // The user's choice for http addresses, as the shell keeps it.
    const QSettings choice(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Associations\\"
                       "UrlAssociations\\http\\UserChoice"),
        QSettings::NativeFormat);
    return choice.value(QStringLiteral("ProgId")).toString();
}

}  // namespace detail
}  // namespace platform
