#include <QDir>
#include <QFileInfo>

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

}  // namespace detail
}  // namespace platform
