#include "platform/FirstCopy.h"

#include "platform/common/OpenProgramLibrary.h"

#include <string>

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
    return OpenProgramLibrary(path.c_str(), entryName, argc, argv, held);
}

}  // namespace platform::entry
