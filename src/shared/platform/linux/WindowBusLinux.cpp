#include <QDir>
#include <QPointer>
#include <QSocketNotifier>

#include "platform/Platform.h"
#include "platform/common/WindowBusFrame.h"
#include "platform/linux/UnixSocket.h"

#include <atomic>
#include <cerrno>
#include <ctime>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

// Every endpoint is a datagram socket in <runtime>/nimbo-windows/, named "<hex of title>-<pid>-<counter>", so
// finding the windows of a title is listing one folder, and posting is one sendto() per endpoint that never
// waits for the receiver.

namespace platform {

namespace {

using detail::BusFrame;
using detail::FrameKind;

constexpr int ReceiveBufferSize = 65536;

QString BusFolder()
{
    const QString runtime = RuntimeFolder();
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/nimbo-windows");
}

QByteArray EndpointPath(const QString& folder, const QString& id)
{
    return (folder + u'/' + id).toLocal8Bit();
}

// The endpoint files of one title; leftovers of dead processes are removed on the way.
QStringList LiveEndpoints(const QString& folder, const QString& title)
{
    const QString prefix = QString::fromLatin1(detail::EndpointPrefix(title));
    QStringList ids;
    const QStringList names = QDir(folder).entryList({prefix + u'*'}, QDir::System | QDir::Files);
    for (const QString& name : names) {
        const QByteArray path = EndpointPath(folder, name);
        if (detail::IsAbandonedSocket(path))
            ::unlink(path.constData());
        else
            ids << name;
    }
    return ids;
}

qint64 MonotonicMs()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

struct WindowEndpoint::Impl {
    QString id;
    QByteArray path;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    QSocketNotifier* notifier = nullptr;  // child of the endpoint
    std::function<QByteArray(int)> queryHandler;
};

WindowEndpoint::WindowEndpoint(const QString& title, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    static std::atomic<int> counter{0};
    const QString folder = BusFolder();
    if (folder.isEmpty())
        return;
    const QByteArray folderPath = folder.toLocal8Bit();
    ::mkdir(folderPath.constData(), 0700);
    d->id = QString::fromLatin1(detail::EndpointPrefix(title)) + QString::number(::getpid()) + u'-' +
            QString::number(++counter);
    d->path = EndpointPath(folder, d->id);
    d->fd = detail::BindDatagramSocket(d->path);
    // A process killed outright leaves its socket files behind, and process ids come round again: a file
    // under our name that nobody reads is such a leftover and gives way.
    if (d->fd < 0 && errno == EADDRINUSE && detail::IsAbandonedSocket(d->path)) {
        ::unlink(d->path.constData());
        d->fd = detail::BindDatagramSocket(d->path);
    }
    if (d->fd < 0)
        return;  // a title too long for a socket name, or no folder: the window is simply not reachable
    struct stat info;
    if (::lstat(d->path.constData(), &info) == 0) {
        d->device = info.st_dev;
        d->inode = info.st_ino;
    }
    d->notifier = new QSocketNotifier(d->fd, QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] {
        // A handler may delete the endpoint (a window that closes itself); stop reading then.
        const QPointer<WindowEndpoint> self(this);
        QByteArray buffer(ReceiveBufferSize, Qt::Uninitialized);
        while (self) {
            sockaddr_un sender;
            socklen_t senderLength = sizeof sender;
            const ssize_t got = ::recvfrom(d->fd, buffer.data(), static_cast<size_t>(buffer.size()),
                                           MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &senderLength);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            const auto frame = detail::DecodeFrame(buffer.left(static_cast<int>(got)));
            if (!frame)
                continue;
            if (frame->kind == FrameKind::Post) {
                emit messageReceived(frame->message, frame->payload);
            } else if (frame->kind == FrameKind::Query && senderLength > sizeof(sa_family_t)) {
                BusFrame answer{FrameKind::Answer, frame->message, {}};
                if (d->queryHandler)
                    answer.payload = d->queryHandler(frame->message).left(detail::MaxFramePayload);
                const QByteArray bytes = detail::EncodeFrame(answer);
                ::sendto(d->fd, bytes.constData(), static_cast<size_t>(bytes.size()),
                         MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sender),
                         senderLength);
            }
        }
    });
}

WindowEndpoint::~WindowEndpoint()
{
    if (d->fd < 0)
        return;
    ::close(d->fd);
    detail::RemoveOwnSocketFile(d->path, d->device, d->inode);
}

bool WindowEndpoint::isListening() const
{
    return d->fd >= 0;
}

void WindowEndpoint::setQueryHandler(std::function<QByteArray(int message)> handler)
{
    d->queryHandler = std::move(handler);
}

QString WindowEndpoint::id() const
{
    return d->id;
}

int PostWindowMessage(const QString& title, int message, const QByteArray& payload)
{
    if (payload.size() > detail::MaxFramePayload)
        return 0;
    const QString folder = BusFolder();
    if (folder.isEmpty())
        return 0;
    const QStringList names = QDir(folder).entryList(
        {QString::fromLatin1(detail::EndpointPrefix(title)) + u'*'}, QDir::System | QDir::Files);
    if (names.isEmpty())
        return 0;
    const int fd = detail::OpenDatagramSocket();
    if (fd < 0)
        return 0;
    const QByteArray bytes = detail::EncodeFrame({FrameKind::Post, message, payload});
    int delivered = 0;
    for (const QString& name : names) {
        const QByteArray path = EndpointPath(folder, name);
        const int error = detail::SendDatagram(fd, path, bytes);
        if (error == 0)
            ++delivered;
        else if (error == ECONNREFUSED)
            ::unlink(path.constData());  // its owner died without removing it
        // EAGAIN: the endpoint does not read and its queue is full; skipped, not waited for.
    }
    ::close(fd);
    return delivered;
}

QStringList FindWindowEndpoints(const QString& title)
{
    const QString folder = BusFolder();
    return folder.isEmpty() ? QStringList() : LiveEndpoints(folder, title);
}

QByteArray QueryWindowEndpoint(const QString& endpointId, int message, int timeoutMs)
{
    const QString folder = BusFolder();
    if (folder.isEmpty() || !detail::IsPlausibleEndpointId(endpointId))
        return {};
    const int fd = detail::OpenDatagramSocket();
    if (fd < 0)
        return {};
    // An unnamed reply address of our own (Linux autobind), so the answer finds its way back and leaves no
    // file behind.
    sa_family_t family = AF_UNIX;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&family), sizeof family) != 0) {
        ::close(fd);
        return {};
    }
    const QByteArray path = EndpointPath(folder, endpointId);
    const int error = detail::SendDatagram(fd, path, detail::EncodeFrame({FrameKind::Query, message, {}}));
    if (error != 0) {
        if (error == ECONNREFUSED)
            ::unlink(path.constData());
        ::close(fd);
        return {};
    }
    QByteArray answer;
    QByteArray buffer(ReceiveBufferSize, Qt::Uninitialized);
    const qint64 deadline = MonotonicMs() + qMax(0, timeoutMs);
    for (;;) {
        const qint64 left = deadline - MonotonicMs();
        if (left <= 0)
            break;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t got = ::recv(fd, buffer.data(), static_cast<size_t>(buffer.size()), MSG_DONTWAIT);
        if (got < 0)
            continue;
        const auto frame = detail::DecodeFrame(buffer.left(static_cast<int>(got)));
        if (frame && frame->kind == FrameKind::Answer && frame->message == message) {
            answer = frame->payload;
            break;
        }
    }
    ::close(fd);
    return answer;
}

}  // namespace platform
