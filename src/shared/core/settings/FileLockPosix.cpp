#include "core/settings/FileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace {
constexpr int PollMs = 10;
}  // namespace

FileLock::FileLock(const QString& lockFilePath, int waitMs)
{
    const int fd = ::open(QFile::encodeName(lockFilePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    handle_ = fd;
    // A holder that hangs must not freeze us with it: ask without blocking until the wait runs out.
    const QDeadlineTimer deadline(qMax(0, waitMs));
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || deadline.hasExpired())
            return;
        QThread::msleep(
            static_cast<unsigned long>(qMin<qint64>(PollMs, qMax<qint64>(1, deadline.remainingTime()))));
    }
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}
