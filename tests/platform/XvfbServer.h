#pragma once
// A private X server for one test program, on the first free display number from 90 up.
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <sys/prctl.h>

#include <csignal>
#include <memory>

namespace testing {

class XvfbServer final {
public:
    ~XvfbServer()
    {
        if (process_) {
            process_->terminate();
            if (!process_->waitForFinished(3000))
                process_->kill();
            process_->waitForFinished(1000);
        }
    }

    // False when there is no Xvfb or no display could be had; display() is ":N" on success.
    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return false;
        for (int number = 90; number < 130; ++number) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // A test that crashes runs no destructor: the server must not outlive it, holding the display
            // number and the test runner's output pipe until the runner's time-out.
            process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
            process->start(program, {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("640x480x24")});
            if (!process->waitForStarted(3000))
                return false;
            // Ready once its socket is there; another server that won the race for the number makes it end.
            for (int waited = 0; waited < 5000 && process->state() == QProcess::Running; waited += 20) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                    process_ = std::move(process);
                    display_ = QStringLiteral(":%1").arg(number);
                    return true;
                }
                process->waitForFinished(20);
            }
            process->kill();
            process->waitForFinished(1000);
        }
        return false;
    }

    QString display() const { return display_; }

private:
    std::unique_ptr<QProcess> process_;
    QString display_;
};

}  // namespace testing
