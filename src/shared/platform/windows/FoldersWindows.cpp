#include <QDir>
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

}  // namespace detail
}  // namespace platform
