#pragma once
// A helper program a test starts and owns (an X server, a session bus): it ends with the test, also when the
// test crashes and runs no destructor, so it never holds a display number or the test runner's output pipe.
#include <QProcess>
#include <QStringList>

#include <sys/prctl.h>

#include <csignal>
#include <memory>

namespace testing {

struct StopProcess {
    void operator()(QProcess* process) const
    {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
        delete process;
    }
};
using TiedProcess = std::unique_ptr<QProcess, StopProcess>;

// Started and running, or null when it could not be started.
inline TiedProcess StartTiedProcess(const QString& program, const QStringList& arguments)
{
    TiedProcess process(new QProcess);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start(program, arguments);
    if (!process->waitForStarted(3000))
        return nullptr;
    return process;
}

}  // namespace testing
