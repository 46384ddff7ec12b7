#include "platform/FirstCopy.h"

#include <cstdio>
#include <cstring>

#include <windows.h>

namespace platform::entry {

// The program takes the guard itself here: starting a process on Windows costs far more than loading the
// libraries, so a decision before them would save little.
Start StartSingleInstance(const char*, const char*, int, int, Held&)
{
    return Start::First;
}

int RunProgramLibrary(const char* libraryPath, const char* entryName, int argc, char** argv, const Held& held)
{
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = length > 0 && length < MAX_PATH ? std::strrchr(path, '\\') : nullptr;
    if (!slash || static_cast<size_t>(slash - path) + 1 + std::strlen(libraryPath) >= sizeof path) {
        std::fprintf(stderr, "cannot find the program's own folder\n");
        return 127;
    }
    std::strcpy(slash + 1, libraryPath);
    const HMODULE library = ::LoadLibraryA(path);
    if (!library) {
        std::fprintf(stderr, "cannot load the program %s: error %lu\n", path, ::GetLastError());
        return 127;
    }
    const auto run =
        reinterpret_cast<ProgramMain>(reinterpret_cast<void*>(::GetProcAddress(library, entryName)));
    if (!run) {
        std::fprintf(stderr, "cannot start the program: no %s in %s\n", entryName, path);
        return 127;
    }
    return run(argc, argv, &held);
}

}  // namespace platform::entry
