#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return false;
}

void platform::ReturnFreeMemory() {}
