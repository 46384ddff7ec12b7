#include <QPointer>
#include <QSocketNotifier>

#include "platform/Platform.h"
#include "platform/linux/UnixSocket.h"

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

void SendWake(const QString& wakeName)
{
    // One byte into the running copy's queue and gone: no answer is awaited, and a copy that hangs or
    // does not listen costs us nothing.
    const QByteArray path = WakeSocketPath(wakeName);
    if (path.isEmpty())
        return;
    const int fd = detail::OpenDatagramSocket();
    if (fd < 0)
        return;
    detail::SendDatagram(fd, path, QByteArrayLiteral("W"));
    ::close(fd);
}

struct WakeListener::Impl {
    QByteArray path;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    QSocketNotifier* notifier = nullptr;  // child of the listener
};

WakeListener::WakeListener(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

WakeListener::~WakeListener()
{
    if (d->fd < 0)
        return;
    ::close(d->fd);
    detail::RemoveOwnSocketFile(d->path, d->device, d->inode);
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
    d->notifier = new QSocketNotifier(d->fd, QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] {
        // A slot may delete us; stop reading then.
        const QPointer<WakeListener> self(this);
        char byte = 0;
        while (self && ::recv(d->fd, &byte, sizeof byte, MSG_DONTWAIT) >= 0)
            emit woken();
    });
    return true;
}

}  // namespace platform
