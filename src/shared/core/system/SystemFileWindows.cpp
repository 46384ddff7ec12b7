/*
 * SystemFile on the C runtime's descriptor calls: every failure returns errno's text, and a full
 * disk is flagged only on ENOSPC.
 */
#include "core/system/SystemFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

bool Fail(FileWriteError* error, int number)
{
    if (error)
        *error = {number == ENOSPC, QString::fromLocal8Bit(std::strerror(number))};
    return false;
}

}  // namespace

SystemFile::~SystemFile()
{
    if (handle_ >= 0)
        ::_close(handle_);
}

bool SystemFile::createNew(const QString& path, FileWriteError* error)
{
    // UTF-16 path; _O_EXCL refuses an existing file, _O_BINARY keeps bytes untranslated, and
    // _O_NOINHERIT keeps child processes from the handle.
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()),
                            _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return Fail(error, errno);
    handle_ = fd;
    return true;
}

std::int64_t SystemFile::write(const char* data, std::int64_t size, FileWriteError* error)
{
    // _write counts in unsigned int, so a larger request is capped at INT_MAX, and callers write
    // the remainder in further calls.
    const int written = ::_write(handle_, data, static_cast<unsigned int>(size < INT_MAX ? size : INT_MAX));
    if (written < 0) {
        Fail(error, errno);
        return -1;
    }
    return written;
}

bool SystemFile::sync(FileWriteError* error)
{
    // _commit asks the system to write the file's buffers to the disk (FlushFileBuffers).
    if (::_commit(handle_) != 0)
        return Fail(error, errno);
    return true;
}

std::int64_t SystemFile::size(FileWriteError* error) const
{
    struct _stati64 status {};
    if (::_fstati64(handle_, &status) != 0) {
        Fail(error, errno);
        return -1;
    }
    return status.st_size;
}

bool SystemFile::close(FileWriteError* error)
{
    const int fd = handle_;
    // Cleared before closing, so the destructor never closes the descriptor a second time, even
    // after a failed close.
    handle_ = -1;
    if (::_close(fd) != 0)
        return Fail(error, errno);
    return true;
}
