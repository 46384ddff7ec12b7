#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/Platform.h"
#include "platform/common/SystemFolders.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Our own folder in /tmp when the session has no runtime folder. Another user could have made it first, so
// it is used only when it is a real folder that belongs to us and nobody else may enter.
QString PrivateTempFolder()
{
    const uid_t uid = ::getuid();
    const QByteArray path = "/tmp/nimbo-" + QByteArray::number(uid);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info;
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid ||
        (info.st_mode & 077) != 0)
        return {};
    return QString::fromLocal8Bit(path);
}

// The folders of the desktop's association lists, most important first (XDG "MIME Applications").
QStringList MimeAppsFiles()
{
    const QString home = QDir::homePath();
    const auto variable = [](const char* name, const QString& fallback) {
        const QString value = qEnvironmentVariable(name);
        return value.isEmpty() ? fallback : value;
    };
    QStringList folders{variable("XDG_CONFIG_HOME", home + QStringLiteral("/.config"))};
    folders +=
        variable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString dataHome = variable("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    const QStringList dataDirs = variable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& data : QStringList{dataHome} + dataDirs)
        folders << data + QStringLiteral("/applications");

    QStringList desktops;
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << desktop.toLower() + QStringLiteral("-mimeapps.list");
    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& name : desktops + QStringList{QStringLiteral("mimeapps.list")})
            files << folder + QLatin1Char('/') + name;
    }
    for (const QString& data : QStringList{dataHome} + dataDirs)
        files << data + QStringLiteral("/applications/defaults.list");
    return files;
}

// The desktop entry that opens http addresses: the first one named under [Default Applications] in the
// association lists, read as the desktops write them (no escapes in these lines).
QString DefaultBrowserFromMimeApps()
{
    for (const QString& path : MimeAppsFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        bool inDefaults = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                inDefaults = line == QLatin1String("[Default Applications]");
                continue;
            }
            if (!inDefaults || !line.startsWith(QLatin1String("x-scheme-handler/http=")))
                continue;
            const QString first =
                line.mid(line.indexOf(QLatin1Char('=')) + 1).section(QLatin1Char(';'), 0, 0).trimmed();
            if (!first.isEmpty())
                return first;
        }
    }
    return {};
}

}  // namespace

QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir::cleanPath(runtime);
    return PrivateTempFolder();
}

QString HandOverIconPath()
{
    // Inside the private runtime folder rather than the shared /tmp, where another user could plant a link
    // under a name we are known to write.
    const QString folder = RuntimeFolder();
    if (!folder.isEmpty())
        return folder + QStringLiteral("/deskNimbo.bmp");
    return QDir::tempPath() + QStringLiteral("/deskNimbo-%1.bmp").arg(::getuid());
}

namespace detail {

QString SystemFavoritesFolder()
{
    // There is no browser favourites folder on this system; a folder of shortcut files copied from Windows
    // under ~/Favorites is imported when the user put one there.
    const QString folder = QDir::homePath() + QStringLiteral("/Favorites");
    return QFileInfo(folder).isDir() ? folder : QString();
}

BrowserFolders SystemBrowserFolders()
{
    const QString home = QDir::homePath();
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = home + QStringLiteral("/.config");
    return {home, config, {}, {}};
}

QString SystemDefaultBrowserName()
{
    return DefaultBrowserFromMimeApps();
}

}  // namespace detail
}  // namespace platform
