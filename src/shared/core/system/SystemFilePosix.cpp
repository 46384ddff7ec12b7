#include "core/system/SystemFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

bool Fail(FileWriteError* error, int number)
{
    if (error) {
        bool full = number == ENOSPC;
#ifdef EDQUOT
        full = full || number == EDQUOT;
#endif
        *error = {full, QString::fromLocal8Bit(std::strerror(number))};
    }
    return false;
}

}  // namespace

SystemFile::~SystemFile()
{
    if (handle_ >= 0)
        ::close(handle_);
}

bool SystemFile::createNew(const QString& path, FileWriteError* error)
{
    // 0666 less the umask: what any new file of the user gets, as with QSaveFile before.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Fail(error, errno);
    handle_ = fd;
    return true;
}

std::int64_t SystemFile::write(const char* data, std::int64_t size, FileWriteError* error)
{
    for (;;) {
        const ssize_t written = ::write(handle_, data, static_cast<size_t>(size));
        if (written >= 0)
            return written;
        if (errno != EINTR) {
            Fail(error, errno);
            return -1;
        }
    }
}

bool SystemFile::sync(FileWriteError* error)
{
    while (::fsync(handle_) != 0) {
        if (errno != EINTR)
            return Fail(error, errno);
    }
    return true;
}

std::int64_t SystemFile::size(FileWriteError* error) const
{
    struct stat status {};
    if (::fstat(handle_, &status) != 0) {
        Fail(error, errno);
        return -1;
    }
    return status.st_size;
}

bool SystemFile::close(FileWriteError* error)
{
    const int fd = handle_;
    handle_ = -1;
    // A close that reports an error may have lost written bytes (network file systems report late); the
    // descriptor is gone either way, so it is never closed twice.
    if (::close(fd) != 0 && errno != EINTR)
        return Fail(error, errno);
    return true;
}
