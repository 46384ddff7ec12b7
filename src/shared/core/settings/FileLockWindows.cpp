#include "core/settings/FileLock.h"

#include <windows.h>
#include <QDir>

FileLock::FileLock(const QString& lockFilePath)
{
    const QString native = QDir::toNativeSeparators(lockFilePath);
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    OVERLAPPED whole = {};
    locked_ = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole) != 0;
}

FileLock::~FileLock()
{
    // Closing the handle releases the lock.
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
