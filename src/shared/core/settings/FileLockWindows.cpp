#include "core/settings/FileLock.h"

#include <windows.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {
constexpr int PollMs = 10;
}  // namespace

FileLock::FileLock(const QString& lockFilePath, int waitMs)
{
    const QString native = QDir::toNativeSeparators(lockFilePath);
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    // A holder that hangs must not freeze us with it: ask without blocking until the wait runs out.
    const QDeadlineTimer deadline(qMax(0, waitMs));
    for (;;) {
        OVERLAPPED whole = {};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
            locked_ = true;
            return;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || deadline.hasExpired())
            return;
        QThread::msleep(
            static_cast<unsigned long>(qMin<qint64>(PollMs, qMax<qint64>(1, deadline.remainingTime()))));
    }
}

FileLock::~FileLock()
{
    // Closing the handle releases the lock.
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
