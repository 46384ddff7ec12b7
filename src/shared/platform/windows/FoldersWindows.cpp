#include <QDir>
#include <QFile>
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
    // The path travels unquoted inside the runner's argument, where a blank ends the item: "c:\deskNimbo.bmp"
    // when the user may write there, else the user's temporary folder in its short form, which has no blanks
    // ("C:\Users\John Smith\..." would cut the icon path at the blank).
    static const QString chosen = [] {
        const QString fixed = QStringLiteral("C:/deskNimbo.bmp");
        QFile probe(fixed);
        if (probe.open(QIODevice::ReadWrite))
            return fixed;
        const QString folder = QDir::toNativeSeparators(RuntimeFolder());
        wchar_t shortPath[MAX_PATH] = {};
        const DWORD length =
            GetShortPathNameW(reinterpret_cast<const wchar_t*>(folder.utf16()), shortPath, MAX_PATH);
        const QString base = length > 0 && length < MAX_PATH
                                 ? QDir::fromNativeSeparators(QString::fromWCharArray(shortPath, int(length)))
                                 : QDir::fromNativeSeparators(folder);
        return base + QStringLiteral("/deskNimbo.bmp");
    }();
    return chosen;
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
