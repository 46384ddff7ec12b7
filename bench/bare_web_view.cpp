// The floor of main_window_bench: a bare web view in a fresh process, from its creation to the page given on
// the command line loaded. Prints the milliseconds; exit 2 when the page did not load within 30 s.
//   bare_web_view URL
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&](bool ok) {
        std::printf("%.1f\n", clock.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        app.exit(ok ? 0 : 2);
    });
    QTimer::singleShot(30000, &app, [&app] { app.exit(2); });
    view.load(QUrl::fromUserInput(QString::fromLocal8Bit(argv[1])));
    return app.exec();
}
