#pragma once
// Plain POSIX datagram sockets in the file system: cheap enough for a second start that ends within
// milliseconds, and sendto() with MSG_DONTWAIT never waits for a receiver that does not read.
#include <QByteArray>

#include "platform/linux/RetryOnInterrupt.h"

#include <sys/socket.h>
#include <sys/un.h>

namespace platform::detail {

// Fills address for path; false when the path does not fit a socket address.
bool MakeSocketAddress(const QByteArray& path, sockaddr_un& address, socklen_t& length);

// A non-blocking, close-on-exec datagram socket, or -1.
int OpenDatagramSocket();

// Binds a new socket to path (which must not exist); -1 on failure, with errno telling why.
int BindDatagramSocket(const QByteArray& path);

// Sends one datagram to the socket at path without waiting; 0 or the errno of the failure.
int SendDatagram(int fd, const QByteArray& path, const QByteArray& bytes);

// True when a file at path is a socket nobody listens on any more (its owner died without cleaning up).
bool IsAbandonedSocket(const QByteArray& path);

// Removes the file at path only when it is still the one identified by (device, inode), so a successor that
// already put its own socket there keeps it.
void RemoveOwnSocketFile(const QByteArray& path, dev_t device, ino_t inode);

}  // namespace platform::detail
