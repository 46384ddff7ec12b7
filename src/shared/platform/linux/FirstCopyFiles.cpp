#include "platform/linux/FirstCopyFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/linux/RetryOnInterrupt.h"

namespace platform::entry {

namespace {

long long MonotonicMs()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool CopyPath(const char* from, char* out, std::size_t size)
{
    const std::size_t length = std::strlen(from);
    if (length == 0 || length >= size)
        return false;
    std::memcpy(out, from, length + 1);
    return true;
}

bool SocketAddress(const char* path, sockaddr_un& address, socklen_t& length)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::size_t size = std::strlen(path);
    if (size == 0 || size >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path, size);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + size + 1);
    return true;
}

}  // namespace

bool RuntimeFolderPath(char* out, std::size_t size)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
        CopyPath(runtime, out, size)) {
        for (std::size_t end = std::strlen(out); end > 1 && out[end - 1] == '/'; --end)
            out[end - 1] = '\0';
        return true;
    }
    // Our own folder in /tmp: another user could have made it first, so it is used only when it is a real
    // folder that belongs to us and nobody else may enter.
    const uid_t uid = ::getuid();
    char folder[64];
    std::snprintf(folder, sizeof folder, "/tmp/nimbo-%u", static_cast<unsigned>(uid));
    if (::mkdir(folder, 0700) != 0 && errno != EEXIST)
        return false;
    if (::lstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid ||
        (info.st_mode & 077) != 0)
        return false;
    return CopyPath(folder, out, size);
}

// An flock() on a file in the runtime folder: the kernel drops it the moment its owner dies, however it died,
// so a killed copy never blocks the next start. The file itself stays; removing it would let two copies
// lock two different files.
int AcquireGuardFile(const char* path, int waitMs)
{
    // Close-on-exec matters: a program we start (the runner) must not inherit the lock and keep it after we
    // are gone.
    const int fd =
        RetryOnInterrupt([&] { return ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600); });
    if (fd < 0)
        return -1;
    const long long deadline = MonotonicMs() + (waitMs > 0 ? waitMs : 0);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            ::close(fd);
            return -1;
        }
        if (MonotonicMs() >= deadline) {
            ::close(fd);
            return GuardTaken;
        }
        const timespec step{0, 1000000};
        ::nanosleep(&step, nullptr);
    }
}

bool SendWakeTo(const char* path)
{
    // One byte into the running copy's queue and gone: no answer is awaited, and a copy that hangs costs us
    // nothing. Only a missing or refusing socket means nobody listens; a full queue belongs to a copy that
    // runs and has wakes waiting already.
    sockaddr_un address;
    socklen_t length = 0;
    if (!SocketAddress(path, address, length))
        return true;  // no runtime folder: no guard either, so no copy is waiting for this answer
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const char byte = 'W';
    const ssize_t sent = RetryOnInterrupt([&] {
        return ::sendto(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&address), length);
    });
    const int error = sent == 1 ? 0 : errno;
    ::close(fd);
    return error != ENOENT && error != ECONNREFUSED;
}

int BindWakeSocket(const char* path)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!SocketAddress(path, address, length))
        return -1;
    // We hold the guard, so whatever lies at the path is a leftover of a copy that is gone.
    ::unlink(path);
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace platform::entry
