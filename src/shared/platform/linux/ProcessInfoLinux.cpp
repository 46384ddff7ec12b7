#include <malloc.h>
#include <unistd.h>

#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return geteuid() == 0;
}

void platform::ReturnFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
