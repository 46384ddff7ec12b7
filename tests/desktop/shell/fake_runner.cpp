// Stands in for the runner: a window endpoint titled "FrmWebkioskNimbo" that answers the page question with
// its title and address and, on a close message, writes its marker file and ends.
//   fake_runner MARKER [--title T] [--url U] [--ignore-close] [--window]
#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>

#include "platform/Platform.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString marker = args.value(1);
    auto option = [&args](const QString& name) {
        const int at = args.indexOf(name);
        return at < 0 ? QString() : args.value(at + 1);
    };
    const QByteArray answer = option("--title").toUtf8() + '\n' + option("--url").toUtf8();
    const bool ignoreClose = args.contains("--ignore-close");

    platform::WindowEndpoint endpoint(QStringLiteral("FrmWebkioskNimbo"));
    endpoint.setQueryHandler([answer](int) { return answer; });
    QObject::connect(&endpoint, &platform::WindowEndpoint::messageReceived, &app, [&](int message) {
        if (message != platform::MsgClose || ignoreClose)
            return;
        QFile file(marker);
        if (file.open(QIODevice::WriteOnly))
            file.write("closed\n");
        file.close();
        app.quit();
    });
    QWidget window;
    if (args.contains("--window")) {
        window.setWindowTitle(QStringLiteral("FrmWebkioskNimbo"));
        window.setGeometry(200, 150, 400, 300);
        window.show();
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
