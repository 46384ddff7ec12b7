#include "core/settings/FolderAccess.h"

#include <windows.h>
#include <QDir>

bool IsFolderWritable(const QString& folder)
{
    // Access lists decide on Windows, and only the system applies them correctly: a probe file that the
    // system removes when its handle closes, so nothing stays behind even after a crash.
    const QString probe =
        QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral(".nimbo-write-probe")));
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(probe.utf16()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;  // another start is probing right now: we may write
    CloseHandle(file);
    return true;
}

bool IsOwnedByUser(const QString&)
{
    // The per-user folders live in the user's profile, which its access list keeps to the user.
    return true;
}

void KeepNewFilesPrivate() {}
