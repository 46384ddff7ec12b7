#include "core/system/Folders.h"

#include <QDir>
#include <QFileInfo>

void EnsureFolder(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    // One level only, as the callers expect: a missing parent means the next file operation fails instead.
    QDir().mkdir(path);
}
