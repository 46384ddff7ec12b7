#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return false;
}

QStringList platform::ProcessArguments(qint64)
{
    return {};
}

void platform::ReturnFreeMemory() {}
