// Stands in for the runner: a window endpoint titled "FrmWebkioskNimbo" that answers the page question with
// its title and address and, on a close message, writes its marker file and ends.
//   fake_runner MARKER [--title T] [--url U] [--ignore-close] [--window [--at X Y]] [--next-title T2]
// --window: a top-level 400 x 300 window titled like the runner's, at 200,150 or at X,Y.
// --next-title: once the page question has been answered, the page has the title T2, as a page that
// navigates does; a test sees from the title whether the runner was asked again.
#include <QApplication>
#include <QFile>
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
    const QByteArray nextAnswer = option("--next-title").toUtf8() + '\n' + option("--url").toUtf8();
    const bool navigates = args.contains("--next-title");
    endpoint.setQueryHandler([&answer, &nextAnswer, navigates](int) {
        const QByteArray given = answer;
        if (navigates)
            answer = nextAnswer;
        return given;
    });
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
