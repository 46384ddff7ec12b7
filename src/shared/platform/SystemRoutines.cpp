#include "platform/SystemRoutines.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/Platform.h"

void SetAutoRun()
{
    // The system's own spelling of the path, compared exactly: an equal entry is left untouched.
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    if (platform::ReadAutostartCommand() != program)
        platform::WriteAutostartCommand(program);
}

void RemoveAutoRun()
{
    platform::RemoveAutostartEntry();
}

void RunProgram(const QString& target)
{
    platform::ShellOpen(target);
}
