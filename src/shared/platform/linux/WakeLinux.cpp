#include <QPointer>
#include <QSocketNotifier>

#include "platform/Platform.h"
#include "platform/linux/FirstCopyFiles.h"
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
    const QByteArray path = WakeSocketPath(wakeName);
    return path.isEmpty() || entry::SendWakeTo(path.constData());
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
    return adopt(wakeName, entry::BindWakeSocket(d->path.constData()));
}

bool WakeListener::adopt(const QString& wakeName, std::intptr_t handle)
{
    if (d->fd >= 0 || handle < 0)
        return false;
    d->path = WakeSocketPath(wakeName);
    d->fd = static_cast<int>(handle);
    // Our own socket file, told apart from a successor's when we remove it at the end.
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
