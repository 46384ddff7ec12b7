/*
 * Gets the running executable's path from Windows with forward slashes, growing the buffer until
 * the whole path fits.
 */
#include "core/settings/ExecutablePath.h"

#include <windows.h>
#include <QDir>

#include <vector>

QString ExecutableFilePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means the path was cut off, so the buffer doubles and
        // the call is retried.
        if (length < buffer.size())
            return QDir::fromNativeSeparators(
                QString::fromWCharArray(buffer.data(), static_cast<int>(length)));
        buffer.resize(buffer.size() * 2);
    }
}
