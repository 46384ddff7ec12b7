/*
 * Linux process facts: whether the effective user is root, the arguments of a process read from
 * /proc, and handing freed heap memory back to the system where glibc is used.
 */
#include <QFile>

#include <malloc.h>
#include <unistd.h>

#include "platform/ProcessInfo.h"

bool platform::RunningAsRoot()
{
    return geteuid() == 0;
}

QStringList platform::ProcessArguments(qint64 pid)
{
    // NUL-separated; a command line is at most a few hundred kilobytes.
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    // Reads at most 1 MiB, and the empty pieces are dropped, among them the one after the final
    // NUL.
    for (const QByteArray& argument : file.read(1 << 20).split('\0')) {
        if (!argument.isEmpty())
            arguments << QString::fromLocal8Bit(argument);
    }
    return arguments;
}

void platform::ReturnFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
