/*
 * Datagram sockets at file-system paths. Each helper first turns the path into a sockaddr_un
 * through MakeSocketAddress, then binds, sends, probes or unlinks. IsAbandonedSocket and
 * RemoveOwnSocketFile let callers clear stale socket files without removing one that a successor
 * has bound.
 */
#include "platform/linux/UnixSocket.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

bool MakeSocketAddress(const QByteArray& path, sockaddr_un& address, socklen_t& length)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A byte must stay free for the NUL that memset left, so with Linux's 108-byte sun_path the
    // longest accepted path is 107 bytes.
    if (path.isEmpty() || path.size() >= static_cast<int>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    // Counts the family field, the path bytes and that NUL.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + static_cast<size_t>(path.size()) + 1);
    return true;
}

int OpenDatagramSocket()
{
    return ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

int BindDatagramSocket(const QByteArray& path)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeSocketAddress(path, address, length))
        return -1;
    const int fd = OpenDatagramSocket();
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;  // the caller tells a leftover file (EADDRINUSE) from other failures
        return -1;
    }
    return fd;
}

int SendDatagram(int fd, const QByteArray& path, const QByteArray& bytes)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeSocketAddress(path, address, length))
        return ENAMETOOLONG;
    const ssize_t sent = RetryOnInterrupt([&] {
        return ::sendto(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&address), length);
    });
    // A partial send counts as EMSGSIZE; for example, 3 of 5 bytes sent gives EMSGSIZE, while -1
    // gives the errno left by the last retry.
    return sent == bytes.size() ? 0 : (sent < 0 ? errno : EMSGSIZE);
}

bool IsAbandonedSocket(const QByteArray& path)
{
    struct stat info;
    // lstat does not follow a symlink, so a link to a socket counts as not abandoned.
    if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeSocketAddress(path, address, length))
        return false;
    const int fd = OpenDatagramSocket();
    if (fd < 0)
        return false;
    // Connecting a datagram socket only checks that a receiver is bound there; nothing is sent.
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    // Only ECONNREFUSED marks the file as abandoned; a successful connect or any other error keeps
    // it.
    const bool refused = result != 0 && errno == ECONNREFUSED;
    ::close(fd);
    return refused;
}

void RemoveOwnSocketFile(const QByteArray& path, dev_t device, ino_t inode)
{
    struct stat info;
    // If the file was replaced since binding, its device or inode differs and it stays.
    if (::lstat(path.constData(), &info) == 0 && info.st_dev == device && info.st_ino == inode)
        ::unlink(path.constData());
}

}  // namespace platform::detail
