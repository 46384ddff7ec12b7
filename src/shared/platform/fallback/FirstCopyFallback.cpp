#include "platform/FirstCopy.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>

namespace platform::entry {

// The program takes the guard itself on this system (Platform.h's InstanceGuard).
Start StartSingleInstance(const char*, const char*, int, int, Held&)
{
    return Start::First;
}

int RunProgramLibrary(const char* libraryPath, const char* entryName, int argc, char** argv, const Held& held)
{
    // No portable way to the executable's own path: the folder it was started from is taken from argv[0].
    std::string path = argc > 0 ? argv[0] : "";
    const std::size_t slash = path.rfind('/');
    path = (slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1)) + libraryPath;
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load the program: %s\n", ::dlerror());
        return 127;
    }
    const auto run = reinterpret_cast<ProgramMain>(::dlsym(library, entryName));
    if (!run) {
        std::fprintf(stderr, "cannot start the program: %s\n", ::dlerror());
        return 127;
    }
    return run(argc, argv, &held);
}

}  // namespace platform::entry
