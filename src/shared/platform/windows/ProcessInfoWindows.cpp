#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return false;
}

QStringList platform::ProcessArguments(qint64)
{
    return {};
}

// The system heap gives back what it can by itself.
void platform::ReturnFreeMemory() {}
