#pragma once
// The start of a program before any Qt library is loaded. Most starts of DesktopNimbo after the first are
// second starts that only wake the running copy, so deciding that must cost little more than creating the
// process: this part uses nothing but the C library, and the program's libraries are loaded only by the
// first copy. Built into the static library nimbo_entry.
#include <cstdint>

namespace platform::entry {

// What the first copy holds once it has decided: the system handles of the guard and of the wake listener
// (file descriptors on Linux), -1 for none. The program takes them over with InstanceGuard::adopt and
// WakeListener::adopt (Platform.h).
struct Held {
    std::intptr_t guard = -1;
    std::intptr_t wake = -1;
};

enum class Start { First, AlreadyRunning };

// As platform::StartSingleInstance (Platform.h), for names in ASCII, except that a holder that takes wakes is
// woken without waiting for the guard first; waitMs is how long a holder that does not is waited for. A
// system whose entry leaves the decision to the program reports First and holds nothing.
Start StartSingleInstance(const char* guardName, const char* wakeName, int waitMs, int retryMs, Held& held);

// The function a program library exports for its entry.
using ProgramMain = int (*)(int argc, char** argv, const Held* held);

// Loads the program library at libraryPath (relative to the folder of the running executable) and runs its
// function named entryName; its exit code, or 127 with the reason on standard error.
int RunProgramLibrary(const char* libraryPath, const char* entryName, int argc, char** argv,
                      const Held& held);

}  // namespace platform::entry
