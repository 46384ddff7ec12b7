#include "platform/ExecutableName.h"

#include <QtGlobal>

namespace platform {

QString ExecutableName(const QString& baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

}  // namespace platform
