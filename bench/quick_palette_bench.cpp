// The quick launcher as the resident program runs it, over 50,000 favourites, 200 tools and the shipped
// App.db: reading the index; hotkey to palette painted with its field (whether the window manager then gives
// it the focus, and that keys typed meanwhile arrive, the end-to-end test proves); keystroke to list painted;
// and what the launcher adds to the process's resident memory. The floor is a plain frameless window with one
// line edit, shown and painted the same way in the same run. Run by hand (a display or offscreen):
//   QT_QPA_PLATFORM=offscreen build/bench/quick_palette_bench [rounds]
// The shipped data files are taken from the application folder next to bench/ (build/app/).
#include "app/quick/QuickLauncher.h"
#include "app/quick/QuickPalette.h"
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/Settings.h"
#include "core/tools/ToolsRecord.h"
#include "logic/SearchEngines.h"
#include "logic/favorites/FavoritesStore.h"
#include "logic/quick/QuickIndex.h"
#include "platform/ProcessInfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// The anonymous part of the resident memory: what the process itself allocated, without the pages of
// libraries and fonts mapped from files, which the resident program shares and has mostly touched already.
long AnonymousKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Waits until the widget has been painted once after start().
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    void start()
    {
        painted_ = false;
        timer_.start();
    }
    double waitMs()
    {
        QElapsedTimer limit;
        limit.start();
        while (!painted_ && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return elapsed_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            elapsed_ = timer_.nsecsElapsed() / 1e6;
        }
        return false;
    }

private:
    QElapsedTimer timer_;
    bool painted_ = false;
    double elapsed_ = 0;
};

bool MakeData(const QString& folder)
{
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/");
    for (const char* name : {"Favorites.db", "App.db", "config.ini", "Search.db"}) {
        const QString target = folder + QLatin1Char('/') + QString::fromLatin1(name);
        if (!QFile::copy(shipped + QString::fromLatin1(name), target)) {
            std::fprintf(stderr, "cannot copy %s%s\n", qPrintable(shipped), name);
            return false;
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    SqlConnection connection;
    if (!connection.open(folder + QStringLiteral("/Favorites.db"), QString::fromLatin1(DatabasePassword)))
        return false;
    const char* const words[] = {"百度", "网盘",  "哔哩", "音乐", "银行", "新闻",   "地图",
                                 "邮箱", "翻译",  "视频", "购物", "天气", "GitHub", "Docs",
                                 "Mail", "Cloud", "Wiki", "教程", "下载", "游戏"};
    connection.exec(QStringLiteral("begin"));
    for (int i = 1; i <= 50000; ++i) {
        const QString name = QString::fromUtf8(words[i % 20]) + QString::fromUtf8(words[(i / 20) % 20]) +
                             QString::number(i % 997);
        connection.exec(
            QStringLiteral("insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                           "AddDateTime, FavMd5) values (?, ?, 0, 0, 0, ?, 0, '', '')"),
            QVariantList{i, name, QStringLiteral("https://www.example%1.com/page/%2").arg(i % 300).arg(i)});
    }
    connection.exec(QStringLiteral("commit"));
    SetAppPathOverride(folder);
    Settings settings(GetAppPath() + QStringLiteral("config.ini"));
    ToolsList tools(settings);
    for (int i = 0; i < 200; ++i)
        tools.write(i, {QStringLiteral("工具%1").arg(i), ToolIconValue(QStringLiteral("工具%1").arg(i)),
                        QStringLiteral("tool%1").arg(i)});
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    QTemporaryDir dir;
    if (!dir.isValid() || !MakeData(dir.path()))
        return 1;
    // Files written within the last second are read again at every opening (their times may not have
    // ticked yet); a user's files are older than that.
    QTest::qWait(1200);

    // Floor: a frameless window with a line edit, shown and painted.
    QWidget floorWindow(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // With Chinese text, as every window of the resident program has: the fonts for it are loaded before
    // anything is measured, not counted to the launcher.
    auto* floorField = new QLineEdit(QStringLiteral("快速启动 Nimbo"), &floorWindow);
    floorWindow.resize(560, 400);
    PaintWatch floorWatch(floorField);
    std::vector<double> floorMs;
    for (int i = 0; i < rounds; ++i) {
        floorWatch.start();
        floorWindow.show();
        floorWindow.activateWindow();
        floorField->setFocus();
        floorMs.push_back(floorWatch.waitMs());
        floorWindow.hide();
        QCoreApplication::processEvents();
    }

    platform::ReturnFreeMemory();

    const long before = ResidentKb();
    const long anonymousBefore = AnonymousKb();
    Settings settings(GetAppPath() + QStringLiteral("config.ini"));
    SearchEngines searchEngines(GetAppPath() + QStringLiteral("Search.db"));
    FavoritesStore favorites(GetAppPath() + QStringLiteral("Favorites.db"));
    QuickLauncher launcher({settings, searchEngines, favorites}, {});
    const long withPalette = ResidentKb();
    QElapsedTimer build;
    build.start();
    launcher.show();  // the index is read once the palette is up
    QuickPalette* palette = launcher.palette();
    while (launcher.results()->rowCount() == 0 && build.elapsed() < 20000) {
        QTest::keyClicks(palette->field(), QStringLiteral("b"));
        QCoreApplication::processEvents();
        if (launcher.results()->rowCount() == 0)
            palette->field()->clear();
    }
    const double firstOpenMs = build.nsecsElapsed() / 1e6;
    palette->dismiss();
    QCoreApplication::processEvents();
    const long after = ResidentKb();
    const long anonymousAfter = AnonymousKb();

    // The index alone, the part of the launcher's memory that grows with the favourites: read into a second
    // object only now. Read before the launcher, it would touch the database library's and the pinyin
    // table's pages and grow the heap first, and the launcher's own figures would leave those out.
    long indexKb = 0;
    {
        const long start = AnonymousKb();
        quick::QuickIndex index(settings, searchEngines);
        index.refresh();
        platform::ReturnFreeMemory();
        indexKb = AnonymousKb() - start;
    }

    PaintWatch paletteWatch(palette->field());
    std::vector<double> showMs;
    for (int i = 0; i < rounds; ++i) {
        paletteWatch.start();
        launcher.toggle();
        showMs.push_back(paletteWatch.waitMs());
        QCoreApplication::processEvents();
        launcher.toggle();
        QCoreApplication::processEvents();
    }

    PaintWatch listWatch(palette->list()->viewport());
    std::vector<double> keyMs;
    for (int i = 0; i < rounds; ++i) {
        launcher.show();
        QCoreApplication::processEvents();
        for (const QString& letter :
             {QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("w"), QStringLiteral("p")}) {
            listWatch.start();
            QTest::keyClicks(palette->field(), letter);
            keyMs.push_back(listWatch.waitMs());
        }
        palette->dismiss();
        QCoreApplication::processEvents();
    }

    const double floor50 = Percentile(floorMs, 0.5);
    std::printf("quick launcher over %d entries, %d rounds (platform %s)\n",
                static_cast<int>(launcher.results()->rowCount() >= 0 ? 50000 + 200 : 0), rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("floor: frameless window + line edit shown to painted   median %7.2f ms\n", floor50);
    std::printf(
        "hotkey to palette painted with its field               median %7.2f ms  p95 %7.2f ms  %5.2f x "
        "floor\n",
        Percentile(showMs, 0.5), Percentile(showMs, 0.95), Percentile(showMs, 0.5) / floor50);
    std::printf("keystroke to list painted                              median %7.2f ms  p95 %7.2f ms\n",
                Percentile(keyMs, 0.5), Percentile(keyMs, 0.95));
    std::printf("first open: palette up and the index read (50,000 favourites)   %7.1f ms\n", firstOpenMs);
    std::printf(
        "resident memory added by the launcher and its index              %7.1f MB"
        " (palette window %.1f MB, index and first showing %.1f MB)\n",
        (after - before) / 1024.0, (withPalette - before) / 1024.0, (after - withPalette) / 1024.0);
    std::printf("of which anonymous (allocated, not mapped from files)            %7.1f MB\n",
                (anonymousAfter - anonymousBefore) / 1024.0);
    std::printf("the index alone, read in a fresh object (anonymous)              %7.1f MB\n",
                indexKb / 1024.0);
    return 0;
}
