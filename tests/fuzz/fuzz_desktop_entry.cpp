// A desktop entry as any package may install it: reading it never fails hard, a shown application always
// has a name and a command, and the command line kept for a tool splits back into exactly the arguments
// the entry's Exec value runs with.
#include <QProcess>

#include "FuzzCheck.h"
#include "platform/linux/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const std::optional<platform::InstalledApp> app = platform::ReadDesktopApplication(bytes, "zh_CN");
    if (app)
        FUZZ_CHECK(!app->name.isEmpty() && !app->command.isEmpty(), bytes);

    // The same bytes as an Exec value.
    QStringList arguments = platform::DesktopCommandArguments(QString::fromUtf8(bytes));
    arguments.removeAll(QString());
    const QString commandLine = platform::JoinCommandLine(arguments);
    const QStringList back = QProcess::splitCommand(commandLine);
    FUZZ_CHECK(back == arguments, bytes << commandLine << arguments << back);
    return 0;
}
