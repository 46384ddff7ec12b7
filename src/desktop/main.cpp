// Entry of DesktopNimbo: one copy per user desktop. Most starts after the first are second starts that only
// wake the running copy, so this executable links nothing but the C library: it takes the guard and the wake
// name, or wakes the copy that holds them and ends within a few milliseconds, and loads the program's
// libraries (Qt, SQLCipher, the windows) only as the first copy.
#include "app/StartNames.h"
#include "platform/FirstCopy.h"

int main(int argc, char** argv)
{
    platform::entry::Held held;
    if (platform::entry::StartSingleInstance(InstanceGuardId, WakeMessageId, InstanceGuardWaitMs,
                                             InstanceGuardRetryMs,
                                             held) == platform::entry::Start::AlreadyRunning) {
        // The running copy opens its main window; this one passes nothing on and waits for no answer.
        return 0;
    }
    return platform::entry::RunProgramLibrary(NIMBO_PROGRAM_LIBRARY, "NimboDesktopMain", argc, argv, held);
}
