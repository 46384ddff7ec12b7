#include "core/settings/FolderAccess.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

bool IsFolderWritable(const QString& folder)
{
    // The effective user is the one that would write; a read-only mount answers EROFS, also for root.
    return faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}
