// Stands in for the runner: a window endpoint titled "FrmWebkioskNimbo" that answers the page question with
// its title and address and, on a close message, writes its marker file and ends.
//   fake_runner MARKER [--title T] [--url U] [--ignore-close] [--window [--at X Y]] [--retitle-after MS T2]
// --window: a top-level 400 x 300 window titled like the runner's, at 200,150 or at X,Y.
// --retitle-after: the page gets the title T2 after MS milliseconds, as a page that navigates does.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "platform/Platform.h"

int main(int argc, char** argv)
{
    // Read before the application object exists: under X it takes "--title" for itself.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QApplication app(argc, argv);
    const QString marker = args.value(1);
    auto option = [&args](const QString& name) {
        const int at = args.indexOf(name);
        return at < 0 ? QString() : args.value(at + 1);
    };
    QByteArray answer = option("--title").toUtf8() + '\n' + option("--url").toUtf8();
    const bool ignoreClose = args.contains("--ignore-close");

    platform::WindowEndpoint endpoint(QStringLiteral("FrmWebkioskNimbo"));
    endpoint.setQueryHandler([&answer](int) { return answer; });
    if (args.contains("--retitle-after")) {
        const int at = args.indexOf("--retitle-after");
        QTimer::singleShot(args.value(at + 1).toInt(), &app,
                           [&answer, later = args.value(at + 2).toUtf8(), url = option("--url").toUtf8()] {
                               answer = later + '\n' + url;
                           });
    }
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
        const int at = args.indexOf("--at");
        window.setGeometry(at < 0 ? 200 : args.value(at + 1).toInt(),
                           at < 0 ? 150 : args.value(at + 2).toInt(), 400, 300);
        window.show();
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
