#include "core/settings/FileLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "core/system/Clock.h"

namespace {
constexpr int PollMs = 10;
}  // namespace

FileLock::FileLock(const QString& lockFilePath, int waitMs)
{
    const int fd = ::open(QFile::encodeName(lockFilePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    handle_ = fd;
    // A holder that hangs must not freeze us with it: ask without blocking until the wait runs out. The wait
    // is on the program's clock, so a test lets it run out without spending it.
    const qint64 deadline = MonotonicMs() + qMax(0, waitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        const qint64 left = deadline - MonotonicMs();
        if (error != EWOULDBLOCK || left <= 0)
            return;
        SleepMs(static_cast<int>(qMin<qint64>(PollMs, left)));
    }
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}
