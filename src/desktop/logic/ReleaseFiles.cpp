#include "logic/ReleaseFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/settings/FolderAccess.h"
#include "core/settings/ServerUrls.h"
#include "core/system/Download.h"
#include "core/system/WholeFile.h"
#include "logic/OwnerOnly.h"
#include "logic/UpdateTrust.h"

namespace {

constexpr QFileDevice::Permissions OwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

bool MakeFolderPrivate(const QString& folder)
{
    // Without the trailing separator: the information of "Update/" is that of the folder a link points to,
    // whose permissions would then be changed and which would be written into.
    const QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    // Root may change any folder's permissions: the owner is checked, not only the change.
    return info.isDir() && !info.isSymLink() && IsOwnedByUser(path) && RestrictFolderToOwner(path);
}

bool StoreReleaseFile(const QString& path, const QByteArray& data)
{
    // Set on the still hidden temporary file: a replaced file's permissions (an earlier updater's executable
    // bit included) would otherwise carry over to bytes nobody has approved to run.
    const FileWriteResult stored = ReplaceFileWhole(path, data, {OwnerReadWrite});
    if (!stored.ok())
        qWarning("%s", qPrintable(FileWriteMessage(stored, path, path + QStringLiteral(": "))));
    return stored.ok();
}

bool DownloadReleaseFile(const QString& relativePath, qint64 size, const QByteArray& sha256Hex,
                         const QString& path)
{
    for (const QString& base : {PortalUrl(), MirrorUrl()}) {
        const WholeFileSource source = [&](const WholeFileWrite& write, QString* reason) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            qint64 received = 0;
            const bool arrived = StreamFrom(base, relativePath, size, [&](QByteArrayView piece) {
                hash.addData(piece);
                received += piece.size();
                return write(piece);
            });
            if (!arrived) {
                *reason = QStringLiteral("the download did not complete");
                return false;
            }
            if (received != size || hash.result().toHex() != sha256Hex.toLower()) {
                *reason = QStringLiteral("the file is not as signed");
                return false;
            }
            return true;
        };
        const FileWriteResult stored = ReplaceFileWholeFrom(path, source, {OwnerReadWrite});
        if (stored.ok())
            return true;
        if (stored.step != FileWriteStep::Source)
            qWarning("%s", qPrintable(FileWriteMessage(stored, path, path + QStringLiteral(": "))));
    }
    return false;
}

bool ApproveProgram(const QString& path, const QByteArray& sha256Hex)
{
    const QFileInfo info(path);
    if (!MakeFolderPrivate(info.absolutePath()) || info.isSymLink())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !OnlyOwnerMayWrite(file))
        return false;
    if (Sha256Hex(file.readAll()) != sha256Hex.toLower()) {
        file.close();
        QFile::remove(path);
        return false;
    }
    // Through the open file, so the file made runnable is the very one whose bytes were just read. The folder
    // is private and the file writable by its owner only: nobody else can put another file under this name or
    // change these bytes before the start opens it.
    return file.setPermissions(OwnerReadWrite | QFileDevice::ExeOwner);
}
