#pragma once
// A private X server for one test program, on the first free display number from 90 up.
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/TiedProcess.h"

namespace testing {

class XvfbServer final {
public:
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
            TiedProcess process =
                StartTiedProcess(program, {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("640x480x24")});
            if (!process)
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
        }
        return false;
    }

    QString display() const { return display_; }

    // Starts the server and points the toolkit of this test program at it, or at the offscreen platform
    // when there is none. Must run before the application object exists. True when the server runs.
    bool startAsDisplay()
    {
        const bool started = start();
        if (started) {
            qputenv("DISPLAY", display_.toLocal8Bit());
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return started;
    }

private:
    TiedProcess process_;
    QString display_;
};

}  // namespace testing
