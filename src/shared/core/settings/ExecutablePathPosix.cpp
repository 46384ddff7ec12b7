#include "core/settings/ExecutablePath.h"

#include <QFileInfo>

QString ExecutableFilePath()
{
    // Linux keeps a link to the running image; systems without /proc give an empty text.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}
