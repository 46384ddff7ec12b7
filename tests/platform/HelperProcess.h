#pragma once
// Starts platform_test_helper (built next to the tests) and reads its first line.
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

#include <csignal>

namespace testing {

inline QString HelperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/platform_test_helper");
}

// The helper process, killed when the test lets go of it.
struct Helper {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString firstLine;

    ~Helper()
    {
        if (process->state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process->processId()), SIGCONT);
            process->kill();
            process->waitForFinished(2000);
        }
    }
    void killHard()
    {
        ::kill(static_cast<pid_t>(process->processId()), SIGKILL);
        process->waitForFinished(2000);
    }
    // The next line the helper prints, "" after timeoutMs.
    QString readLine(int timeoutMs = 5000)
    {
        while (!process->canReadLine() && process->waitForReadyRead(timeoutMs)) {
        }
        return QString::fromUtf8(process->readLine()).trimmed();
    }
};

inline std::unique_ptr<Helper> StartHelper(const QStringList& arguments)
{
    auto helper = std::make_unique<Helper>();
    helper->process->start(HelperPath(), arguments);
    if (helper->process->waitForStarted(5000))
        helper->firstLine = helper->readLine();
    return helper;
}

}  // namespace testing
