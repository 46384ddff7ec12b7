// Entry of Webkiosk: the window of one web application, started by the main program.
#include "core/settings/AppPath.h"
#include "core/settings/IniTemporaries.h"
#include "runner/RunnerMain.h"

int main(int argc, char** argv)
{
    // A data folder that is a link or another user's is not touched: the runner tells why and ends.
    if (DataFolderRefusal().isEmpty())
        RemoveStaleSettingsTemporaries(GetAppPath());
    return RunWebkiosk(argc, argv);
}
