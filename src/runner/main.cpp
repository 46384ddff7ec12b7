// Entry of Webkiosk: the window of one web application, started by the main program.
#include "core/settings/AppPath.h"
#include "core/settings/IniTemporaries.h"
#include "runner/RunnerMain.h"

int main(int argc, char** argv)
{
    RemoveStaleSettingsTemporaries(GetAppPath());
    return RunWebkiosk(argc, argv);
}
