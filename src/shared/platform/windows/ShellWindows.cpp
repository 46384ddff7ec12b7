/*
 * Splits a command line by the system's own quoting rules, and gives Internet Explorer's path when
 * it exists at its fixed install location.
 */
#include <shellapi.h>
#include <windows.h>

#include <QFileInfo>

#include "platform/Platform.h"
#include "platform/common/CommandLine.h"

namespace platform {

QStringList SplitCommandLine(const QString& commandLine)
{
    QStringList arguments;
    // CommandLineToArgvW answers an empty string with the current program's path, so a blank line
    // gives an empty list instead.
    if (commandLine.trimmed().isEmpty())
        return arguments;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(commandLine.utf16()), &count);
    if (!argv)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(argv[i]);
    LocalFree(argv);
    return arguments;
}

QString InternetExplorerPath()
{
    const QString path = QStringLiteral("C:\\Program Files\\Internet Explorer\\Iexplore.exe");
    return QFileInfo::exists(path) ? path : QString();
}

}  // namespace platform
