#pragma once
// The last step of a small entry on a system with dlopen(): load the program's library from its full path
// and run its entry function. C library only, like the rest of the entry.
#include "platform/FirstCopy.h"

#include <cstdio>

#include <dlfcn.h>

namespace platform::entry {

inline int OpenProgramLibrary(const char* path, const char* entryName, int argc, char** argv,
                              const Held& held)
{
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load the program: %s\n", ::dlerror());
        return 127;
    }
    const auto run = reinterpret_cast<ProgramMain>(::dlsym(library, entryName));
    if (!run) {
        std::fprintf(stderr, "cannot start the program: %s\n", ::dlerror());
        return 127;
    }
    // The library stays loaded until the process ends: its objects' destructors run at exit.
    return run(argc, argv, &held);
}

}  // namespace platform::entry
