#pragma once
// A private session bus for one test program: a dbus-daemon of its own that starts no services, so nothing
// of the machine's desktop answers on it.
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/TiedProcess.h"

namespace testing {

class SessionBus final {
public:
    // False when there is no dbus-daemon or it did not come up; address() is the bus address on success.
    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty() || !folder_.isValid())
            return false;
        // No <servicedir>: a name nobody owns stays unowned instead of starting the real service.
        QFile config(folder_.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=" +
            folder_.path().toUtf8() +
            "</listen><auth>EXTERNAL</auth>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        TiedProcess process =
            StartTiedProcess(program, {QStringLiteral("--config-file=") + config.fileName(),
                                       QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!process)
            return false;
        while (!process->canReadLine()) {
            if (!process->waitForReadyRead(5000))
                return false;
        }
        address_ = QString::fromUtf8(process->readLine()).trimmed();
        process_ = std::move(process);
        return !address_.isEmpty();
    }

    QString address() const { return address_; }

private:
    QTemporaryDir folder_;
    TiedProcess process_;
    QString address_;
};

}  // namespace testing
