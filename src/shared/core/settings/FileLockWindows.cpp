#include "core/settings/FileLock.h"

#include <windows.h>
#include <QDir>

#include "core/system/Clock.h"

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
    // A holder that hangs must not freeze us with it: ask without blocking until the wait runs out. The wait
    // is on the program's clock, so a test lets it run out without spending it.
    const qint64 deadline = MonotonicMs() + qMax(0, waitMs);
    for (;;) {
        OVERLAPPED whole = {};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
            locked_ = true;
            return;
        }
        const DWORD error = GetLastError();
        const qint64 left = deadline - MonotonicMs();
        if (error != ERROR_LOCK_VIOLATION || left <= 0)
            return;
        SleepMs(static_cast<int>(qMin<qint64>(PollMs, left)));
    }
}

FileLock::~FileLock()
{
    // Closing the handle releases the lock.
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
