#include "core/settings/FolderAccess.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsFolderWritable(const QString& folder)
{
    // The effective user is the one that would write; a read-only mount answers EROFS, also for root.
    return faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsOwnedByUser(const QString& path)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return info.st_uid == geteuid();
}

void KeepNewFilesPrivate()
{
    umask(S_IRWXG | S_IRWXO);
}
