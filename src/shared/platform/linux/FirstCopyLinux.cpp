#include "platform/FirstCopy.h"

#include "platform/common/OpenProgramLibrary.h"
#include "platform/linux/FirstCopyFiles.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <limits.h>
#include <unistd.h>

namespace platform::entry {

namespace {

// How long each later try waits for the guard; short, so a wake that starts working is sent soon.
constexpr int RetryWaitMs = 50;

long long MonotonicMs()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// folder/name + suffix into out; an empty path when it does not fit (no guard, or no wake, then).
void ComposePath(char* out, std::size_t size, const char* folder, const char* name, const char* suffix)
{
    const int length = std::snprintf(out, size, "%s/%s%s", folder, name, suffix);
    if (length < 0 || static_cast<std::size_t>(length) >= size)
        out[0] = '\0';
}

Start First(const char* wakePath, int guardFd, Held& held)
{
    held.guard = guardFd;
    held.wake = wakePath[0] != '\0' ? BindWakeSocket(wakePath) : -1;
    return Start::First;
}

}  // namespace

Start StartSingleInstance(const char* guardName, const char* wakeName, int waitMs, int retryMs, Held& held)
{
    char guardPath[PATH_MAX] = "";
    char wakePath[PATH_MAX] = "";
    char folder[PATH_MAX] = "";
    if (RuntimeFolderPath(folder, sizeof folder)) {
        ComposePath(guardPath, sizeof guardPath, folder, guardName, ".lock");
        ComposePath(wakePath, sizeof wakePath, folder, wakeName, "");
    }
    if (guardPath[0] == '\0')
        return First(wakePath, -1, held);  // no guard to be had: run without one, as the program would
    // A holder that takes wakes is told at once: the normal second start ends here, within a millisecond or
    // two of process creation. Only a holder that does not listen (just starting, or ending) is waited for.
    int fd = AcquireGuardFile(guardPath, 0);
    if (fd != GuardTaken)
        return First(wakePath, fd, held);
    if (SendWakeTo(wakePath))
        return Start::AlreadyRunning;
    const long long deadline = MonotonicMs() + (retryMs > 0 ? retryMs : 0);
    int wait = waitMs;
    do {
        fd = AcquireGuardFile(guardPath, wait);
        if (fd != GuardTaken)
            return First(wakePath, fd, held);
        if (SendWakeTo(wakePath))
            return Start::AlreadyRunning;
        wait = RetryWaitMs;
    } while (MonotonicMs() < deadline);
    return Start::AlreadyRunning;
}

int RunProgramLibrary(const char* libraryPath, const char* entryName, int argc, char** argv, const Held& held)
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        std::fprintf(stderr, "cannot find the program's own folder: %s\n", std::strerror(errno));
        return 127;
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    const size_t folderLength = static_cast<size_t>(slash - path) + 1;
    if (folderLength + std::strlen(libraryPath) >= sizeof path) {
        std::fprintf(stderr, "program folder name too long: %s\n", path);
        return 127;
    }
    std::strcpy(path + folderLength, libraryPath);
    return OpenProgramLibrary(path, entryName, argc, argv, held);
}

}  // namespace platform::entry
