// How long the user waits for the main window: from what the floating window's "show main window" does
// (load the web module on first use, create the window, show, raise, activate) until the window is shown with
// its first category page loaded in WB1; then hide it and open it again. Also the resident set size before
// and after the first open. The portal pages are local files, so the network is not part of the numbers.
//   main_window_bench [APP_FOLDER]   (default: the build's app/ folder; run under Xvfb or
//   QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdio>

#include "app/AppModel.h"
#include "app/shell/WebModule.h"
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/Settings.h"
#include "logic/SearchEngines.h"
#include "logic/favorites/FavoritesStore.h"
#include "platform/ProcessInfo.h"

namespace {

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Receives WB1's loadFinished without this program linking the web engine itself.
class LoadWatch final : public QObject {
    Q_OBJECT
public:
    bool finished = false;
public slots:
    void onLoadFinished(bool) { finished = true; }
};

bool CopyData(const QString& from, const QString& to)
{
    for (const char* name : {"config.ini", "Search.db", "App.db", "Favorites.db"})
        QFile::copy(from + "/" + name, to + "/" + name);
    QDir().mkpath(to + "/skin");
    for (const QString& picture : QDir(from + "/skin").entryList(QDir::Files))
        QFile::copy(from + "/skin/" + picture, to + "/skin/" + picture);
    // The module and libraries are used where they are.
    return QFile::link(from + "/lib", to + "/lib");
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") && platform::RunningAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir(QCoreApplication::applicationDirPath() + "/../app").absolutePath();
    QTemporaryDir appCopy;
    if (!CopyData(source, appCopy.path())) {
        std::fprintf(stderr, "cannot prepare a copy of %s\n", qPrintable(source));
        return 1;
    }
    SetAppPathOverride(appCopy.path());

    // The portal is a folder of files holding every category page of the copied App.db.
    QTemporaryDir portal;
    QString firstPage;
    {
        SqlConnection catalogue;
        if (!catalogue.open(appCopy.path() + "/App.db", QString::fromLatin1(DatabasePassword)))
            return 1;
        SqlQuery rows(catalogue);
        rows.open(QStringLiteral("select sUrl from DBClass where nFlag in (0, 1)"));
        for (; !rows.eof(); rows.next()) {
            const QString path = portal.filePath(rows.text(QStringLiteral("sUrl")));
            if (firstPage.isEmpty())
                firstPage = path;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile page(path);
            if (page.open(QIODevice::WriteOnly))
                page.write(
                    "<html><head><title>portal</title></head><body><p>category page</p></body></html>");
        }
    }
    qputenv("NIMBO_PORTAL_URL", QUrl::fromLocalFile(portal.path() + "/").toString().toUtf8());
    Settings settings(GetAppPath() + QStringLiteral("config.ini"));
    SearchEngines searchEngines(GetAppPath() + QStringLiteral("Search.db"));
    FavoritesStore favorites(GetAppPath() + QStringLiteral("Favorites.db"));

    const long rssBefore = ResidentKb();
    QElapsedTimer clock;
    clock.start();
    WebWindowFactory* module = WebModule();
    if (!module)
        return 1;
    const double moduleMs = clock.nsecsElapsed() / 1e6;
    QWidget* window =
        module->createMainWindow({settings, searchEngines, favorites}, MainWindowHost{})->widget();
    const double createdMs = clock.nsecsElapsed() / 1e6;
    window->show();
    window->raise();
    window->activateWindow();
    QObject* wb1 = window->findChild<QObject*>(QStringLiteral("WB1"));
    LoadWatch watch;
    const QMetaObject* meta = wb1->metaObject();
    QObject::connect(wb1, meta->method(meta->indexOfSignal("loadFinished(bool)")), &watch,
                     watch.metaObject()->method(watch.metaObject()->indexOfSlot("onLoadFinished(bool)")));
    const bool exposed = QTest::qWaitForWindowExposed(window, 10000);
    const double shownMs = clock.nsecsElapsed() / 1e6;
    const bool loaded = QTest::qWaitFor([&] { return watch.finished; }, 20000);
    const double loadedMs = clock.nsecsElapsed() / 1e6;
    QTest::qWait(500);
    const long rssAfter = ResidentKb();

    window->hide();
    QTest::qWait(300);
    clock.restart();
    window->show();
    window->raise();
    window->activateWindow();
    const bool reexposed = QTest::qWaitForWindowExposed(window, 10000);
    const double reopenMs = clock.nsecsElapsed() / 1e6;

    std::printf("platform                          %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("load web module                   %8.1f ms\n", moduleMs);
    std::printf("create main window (incl. module) %8.1f ms\n", createdMs);
    std::printf("first open: window shown          %8.1f ms%s\n", shownMs, exposed ? "" : " (not exposed)");
    std::printf("first open: first category loaded %8.1f ms%s\n", loadedMs, loaded ? "" : " (TIMEOUT)");
    std::printf("re-open: window shown             %8.1f ms%s\n", reopenMs,
                reexposed ? "" : " (not exposed)");
    // The floor: a bare web view in a fresh process, from its creation to the same kind of page loaded.
    QProcess floor;
    floor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_web_view"), {firstPage});
    const bool floorDone = floor.waitForFinished(60000) && floor.exitCode() == 0;
    const double floorMs = floorDone ? floor.readAllStandardOutput().trimmed().toDouble() : 0;
    if (floorDone)
        std::printf("floor: bare web view, page loaded %8.1f ms (first open / floor %.2f)\n", floorMs,
                    loadedMs / floorMs);
    else
        std::printf("floor: bare web view did not load its page\n");
    std::printf("resident set before first open    %8ld kB\n", rssBefore);
    std::printf("resident set after first open     %8ld kB (+%ld kB)\n", rssAfter, rssAfter - rssBefore);
    delete window;  // no parent: the floating window would keep it for the run
    return loaded ? 0 : 2;
}

#include "main_window_bench.moc"
