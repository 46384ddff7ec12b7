#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return false;
}

// The system heap gives back what it can by itself.
void platform::ReturnFreeMemory() {}
