#include "platform/ProgramName.h"

#include <QtGlobal>

namespace platform {

QString ProgramFileName(const QString& baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

}  // namespace platform
