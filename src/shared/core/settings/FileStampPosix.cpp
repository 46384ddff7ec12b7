/*
 * Reads a file's identity, size and nanosecond modification time with one stat call.
 */
#include "core/settings/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp StampOf(const QString& filePath)
{
    struct stat status {};
    if (::stat(QFile::encodeName(filePath).constData(), &status) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.identity = (quint64(status.st_dev) << 32) ^ quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    // Whole seconds times a billion plus the nanoseconds: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}
