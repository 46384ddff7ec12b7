#include <QPointer>
#include <QSocketNotifier>

#include "platform/Platform.h"
#include "platform/linux/UnixSocket.h"

#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray WakeSocketPath(const QString& wakeName)
{
    const QString folder = RuntimeFolder();
    return folder.isEmpty() ? QByteArray() : (folder + u'/' + wakeName).toLocal8Bit();
}

}  // namespace

bool SendWake(const QString& wakeName)
{
    // One byte into the running copy's queue and gone: no answer is awaited, and a copy that hangs costs us
    // nothing. Only a missing or refusing socket means nobody listens; a full queue belongs to a copy that
    // runs and has wakes waiting already.
    const QByteArray path = WakeSocketPath(wakeName);
    if (path.isEmpty())
        return true;  // no runtime folder: no guard either, so no copy is waiting for this answer
    const int fd = detail::OpenDatagramSocket();
    if (fd < 0)
        return true;
    const int error = detail::SendDatagram(fd, path, QByteArrayLiteral("W"));
    ::close(fd);
    return error != ENOENT && error != ECONNREFUSED;
}

struct WakeListener::Impl {
    QByteArray path;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    std::unique_ptr<QSocketNotifier> notifier;
};

WakeListener::WakeListener(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

WakeListener::~WakeListener()
{
    close();
}

bool WakeListener::listen(const QString& wakeName)
{
    if (d->fd >= 0)
        return true;
    d->path = WakeSocketPath(wakeName);
    if (d->path.isEmpty())
        return false;
    // We hold the guard, so whatever lies at the path is a leftover of a copy that is gone.
    ::unlink(d->path.constData());
    d->fd = detail::BindDatagramSocket(d->path);
    if (d->fd < 0)
        return false;
    struct stat info;
    if (::lstat(d->path.constData(), &info) == 0) {
        d->device = info.st_dev;
        d->inode = info.st_ino;
    }
    return true;
}

void WakeListener::startDelivering()
{
    if (d->fd < 0 || d->notifier)
        return;
    // Wakes that arrived since listen() are in the socket's queue; the notifier reports them at once.
    d->notifier = std::make_unique<QSocketNotifier>(d->fd, QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, [this] {
        // A slot may delete or close us; stop reading then.
        const QPointer<WakeListener> self(this);
        char byte = 0;
        while (self && d->fd >= 0 && ::recv(d->fd, &byte, sizeof byte, MSG_DONTWAIT) >= 0)
            emit woken();
    });
}

void WakeListener::close()
{
    d->notifier.reset();
    if (d->fd < 0)
        return;
    ::close(d->fd);
    d->fd = -1;
    detail::RemoveOwnSocketFile(d->path, d->device, d->inode);
}

}  // namespace platform
