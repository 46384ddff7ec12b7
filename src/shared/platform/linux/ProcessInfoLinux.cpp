#include <unistd.h>

#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return geteuid() == 0;
}
