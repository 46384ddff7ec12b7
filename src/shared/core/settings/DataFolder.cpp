#include "core/settings/DataFolder.h"

#include "core/settings/FolderAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString WithTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Copies source to target through a temporary in the target's folder, so target is either absent or whole.
// Another start that made target in the meantime wins: its copy is the same, and may already be in use.
bool CopyWhole(const QString& source, const QString& target, QString& error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (bytes.size() != in.size()) {
        error = QStringLiteral("cannot read all of %1").arg(source);
        return false;
    }
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.copy-XXXXXX"));
    if (!out.open() || out.write(bytes) != bytes.size() || !out.flush()) {
        error = QStringLiteral("cannot write %1: %2").arg(target, out.errorString());
        return false;
    }
    // A renamed temporary would still be removed with the object under its new name.
    if (out.rename(target)) {
        out.setAutoRemove(false);
        return true;
    }
    if (QFileInfo::exists(target))
        return true;
    error = QStringLiteral("cannot create %1: %2").arg(target, out.errorString());
    return false;
}

bool CopyIfMissing(const QString& source, const QString& target, QString& error)
{
    if (!QFileInfo(source).isFile() || QFileInfo::exists(target))
        return true;
    return CopyWhole(source, target, error);
}

}  // namespace

QString UserDataFolder()
{
    return WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/nimbo-desktop"));
}

QString ChooseDataFolder(const QString& programFolder, bool programFolderWritable,
                         const QString& userDataFolder)
{
    const bool installed =
        QFileInfo::exists(QDir(programFolder).filePath(QLatin1String(InstalledMarkerName)));
    return programFolderWritable && !installed ? programFolder : userDataFolder;
}

QString UserDataFolderRefusal(const QString& dataFolder)
{
    // Without the trailing separator: the information of "folder/" is that of the folder a link points to.
    const QString folder = QDir::cleanPath(dataFolder);
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QStringLiteral(
                   "数据文件夹 %1 是一个符号链接，为安全起见Nimbo桌面不使用它。请删除该链接后再启动。")
            .arg(QDir::toNativeSeparators(folder));
    if (info.exists() && !IsOwnedByUser(folder))
        return QStringLiteral("数据文件夹 %1 不属于当前用户，为安全起见Nimbo桌面不使用它。")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

bool FillDataFolder(const QString& programFolder, const QString& dataFolder, QString& error)
{
    const QDir program(programFolder);
    const QDir data(dataFolder);
    const QString picturesFolder = data.filePath(QStringLiteral("toolimgs"));
    // The shipped tool pictures come along only with a new folder: a picture the user's tools no longer
    // need was removed on purpose and must not come back at the next start.
    const bool newPictures = !QFileInfo::exists(picturesFolder);
    if (!QDir().mkpath(picturesFolder)) {
        error = QStringLiteral("cannot create the data folder %1").arg(picturesFolder);
        return false;
    }
    // For the user alone, also a folder an earlier version made open to everyone.
    constexpr QFileDevice::Permissions OwnerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString& folder : {dataFolder, picturesFolder}) {
        if (!QFile::setPermissions(folder, OwnerOnly)) {
            error = QStringLiteral("cannot keep the data folder %1 to its owner").arg(folder);
            return false;
        }
    }
    for (const char* name : {"config.ini", "Search.db", "Favorites.db"}) {
        const QString file = QString::fromLatin1(name);
        if (!CopyIfMissing(program.filePath(file), data.filePath(file), error))
            return false;
    }
    const QDir pictures(program.filePath(QStringLiteral("toolimgs")));
    if (!newPictures)
        return true;
    for (const QString& name : pictures.entryList(QDir::Files)) {
        if (!CopyIfMissing(pictures.filePath(name), data.filePath(QStringLiteral("toolimgs/") + name), error))
            return false;
    }
    return true;
}
