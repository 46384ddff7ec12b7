#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return false;
}
