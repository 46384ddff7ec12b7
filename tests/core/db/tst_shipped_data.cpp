// The data files the build puts into the application folder: App.db, Favorites.db, Search.db, config.ini.
#include <iconv.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <map>

#include "core/db/Database.h"
#include "core/system/Messages.h"

namespace {

// Folder holding the shipped files, from NIMBO_TEST_APP_DIR; empty when unset, which initTestCase
// rejects.
QString appDir()
{
    return qEnvironmentVariable("NIMBO_TEST_APP_DIR");
}

// Converts GBK bytes to a QString through iconv; ok turns false when iconv stops on an invalid or
// incomplete sequence.
QString decodeGbk(const QByteArray& bytes, bool* ok)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    // A GBK character of 1 or 2 bytes needs at most 3 bytes of UTF-8, so twice the input plus 16
    // always fits: 2 bytes in, at most 3 out.
    QByteArray out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    *ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    // outLeft is what iconv left unused, so cutting it off keeps only the written bytes.
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

// section (lower case) -> key (lower case) -> value, as a profile reader sees the file.
using IniValues = std::map<QString, std::map<QString, QString>>;

// Reads a shipped ini file and checks its form: no byte-order mark, every line ended by CR LF, GBK text.
IniValues readShippedIni(const QString& path)
{
    IniValues values;
    QFile file(path);
    // QFAIL returns from a void function, so this value-returning helper records the failure with
    // QTest::qFail and returns an empty map, on which every later lookup fails too.
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read %1").arg(path)), __FILE__, __LINE__);
        return values;
    }
    const QByteArray bytes = file.readAll();
    // The counts rule out a bare LF or a bare CR: in "a\r\nb\n" there are 2 LF but 1 CR LF, so it
    // fails.
    if (bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n") ||
        bytes.count('\n') != bytes.count("\r\n") || bytes.count('\r') != bytes.count("\r\n")) {
        QTest::qFail("not CR LF text without a byte-order mark", __FILE__, __LINE__);
        return values;
    }
    bool ok = false;
    const QString text = decodeGbk(bytes, &ok);
    if (!ok) {
        QTest::qFail("not GBK text", __FILE__, __LINE__);
        return values;
    }
    QString section;
    // Split on CR LF with blank lines dropped; lines that are neither a section nor contain '='
    // are ignored, and keys before any section go under an empty section name.
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('['))) {
            // The section name is the text between '[' and the first ']', lower-cased so lookups
            // ignore case.
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).toLower();
        } else if (line.contains(QLatin1Char('='))) {
            // The key is the text before the first '=', lower-cased and untrimmed; the value is
            // all after it, trimmed, so an '=' inside a value is kept.
            const QString key = line.section(QLatin1Char('='), 0, 0).toLower();
            // First match wins, as for the programs' own reader.
            values[section].emplace(key, line.section(QLatin1Char('='), 1).trimmed());
        }
    }
    return values;
}

// Pixels as 0xRRGGBB; the test needs no GUI library.
using Rgb = quint32;
// rgb(255, 0, 255) packs to 0xFF00FF.
constexpr Rgb rgb(int r, int g, int b)
{
    return Rgb((r << 16) | (g << 8) | b);
}
constexpr int red(Rgb c)
{
    return int(c >> 16) & 0xff;
}
constexpr int green(Rgb c)
{
    return int(c >> 8) & 0xff;
}
constexpr int blue(Rgb c)
{
    return int(c) & 0xff;
}

// Result of parseBmp; valid is set only for an uncompressed 24-bit image whose pixel rows fit in
// the bytes.
struct Bmp {
    bool valid = false;
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<Rgb> pixels;  // top-down
};

// Reads the file header and the start of the info header at fixed little-endian offsets, then the
// pixel rows.
Bmp parseBmp(const QByteArray& b)
{
    Bmp bmp;
    // 54 bytes: a 14-byte file header and a 40-byte info header.
    if (b.size() < 54 || !b.startsWith("BM")) {
        return bmp;
    }
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    // Offsets: file size at 2, pixel data at 10, width at 18, height at 22, bits per pixel at 28,
    // compression at 30.
    const quint32 fileSize = qFromLittleEndian<quint32>(d + 2);
    const quint32 offset = qFromLittleEndian<quint32>(d + 10);
    bmp.width = qFromLittleEndian<qint32>(d + 18);
    bmp.height = qFromLittleEndian<qint32>(d + 22);
    bmp.bits = qFromLittleEndian<quint16>(d + 28);
    const quint32 compression = qFromLittleEndian<quint32>(d + 30);
    // Each row is padded to a multiple of 4 bytes: width 48 gives 144, already aligned; width 5
    // gives 15, padded to 16.
    const int rowBytes = (bmp.width * 3 + 3) & ~3;
    // Refuses a stored size unlike the real one, compression, other depths, a negative height (a
    // top-down file), and pixel data running past the end.
    if (fileSize != quint32(b.size()) || compression != 0 || bmp.bits != 24 || bmp.width <= 0 ||
        bmp.height <= 0 || offset + quint32(rowBytes * bmp.height) > quint32(b.size())) {
        return bmp;
    }
    for (int y = 0; y < bmp.height; ++y) {
        // Rows are stored bottom-up, so output row y is read from stored row height - 1 - y.
        const uchar* row = d + offset + rowBytes * (bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            // Each pixel is stored as blue, green, red.
            bmp.pixels.push_back(rgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]));
        }
    }
    bmp.valid = true;
    return bmp;
}

// One DAApp row: category, place in it, name, address, window size and icon bytes.
struct AppRow {
    int classId;
    int order;
    QString name;
    QString url;
    int width;
    int height;
    QByteArray icon;
};

// Returns an empty vector when the file does not open; rows come ordered by category, then order
// within it.
std::vector<AppRow> readApps(const QString& dbPath)
{
    std::vector<AppRow> apps;
    SqlConnection db;
    if (!db.open(dbPath, QString::fromLatin1(DatabasePassword))) {
        return apps;
    }
    SqlQuery q(db);
    // The return is not checked: on an empty result eof is already true and the loop adds nothing.
    RunQuery(q, QStringLiteral("select * from DAApp order by ClassId, nOrder"), QStringLiteral("Open"));
    for (q.first(); !q.eof(); q.next()) {
        apps.push_back({int(q.integer(QStringLiteral("ClassId"))), int(q.integer(QStringLiteral("nOrder"))),
                        q.text(QStringLiteral("AppName")), q.text(QStringLiteral("AppUrl")),
                        int(q.integer(QStringLiteral("AppWidth"))),
                        int(q.integer(QStringLiteral("AppHeight"))), q.blob(QStringLiteral("AppIco"))});
    }
    return apps;
}

}  // namespace

class TestShippedData final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void appDbOpensOnlyWithThePassword();
    void categories_data();
    void categories();
    void applications();
    void applicationIcons();
    void iconsAreReproducible();
    void favoritesDbIsEmptyWithItsColumns();
    void searchDb();
    void configIni_data();
    void configIni();

private:
    MessageHandler previous_;
};

// Runs once before all tests and fails at once when the data folder is not given.
void TestShippedData::initTestCase()
{
    QVERIFY2(!appDir().isEmpty(), "NIMBO_TEST_APP_DIR is not set");
    // Any message the code under test shows, such as a failed connect, becomes a test failure.
    SetMessageHandler([](int, const QString& text) { QFAIL(qPrintable(text)); });
}

void TestShippedData::appDbOpensOnlyWithThePassword()
{
    const QString path = QDir(appDir()).filePath(QStringLiteral("App.db"));
    SqlConnection db;
    // The right password opens the file; a shorter wrong one and none are refused.
    QVERIFY(db.open(path, QString::fromLatin1(DatabasePassword)));
    SqlConnection wrong;
    QVERIFY(!wrong.open(path, QStringLiteral("mopa746")));
    QVERIFY(!wrong.open(path, QString()));
    // Encrypted: the application names are nowhere in the file's bytes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The name text, as UTF-8, is absent from the bytes and the plain SQLite header is absent,
    // both showing the file is encrypted.
    QVERIFY(!bytes.contains(QStringLiteral("记事本").toUtf8()));
    QVERIFY(!bytes.startsWith("SQLite format 3"));
}

void TestShippedData::categories_data()
{
    QTest::addColumn<int>("flag");
    // Each row gives an nFlag value and the expected lines in ClassId order; flag 2 rows have an
    // empty sUrl, so their lines end in a space.
    QTest::addColumn<QStringList>("rows");  // "ClassId ClassName sUrl"
    QTest::newRow("site navigation") << 0 << QStringList{"1 新闻资讯 DeskNimbo/site/news.html",
                                                         "2 影视音乐 DeskNimbo/site/media.html",
                                                         "3 生活服务 DeskNimbo/site/life.html",
                                                         "4 网上购物 DeskNimbo/site/shopping.html",
                                                         "5 教育学习 DeskNimbo/site/study.html",
                                                         "6 科技数码 DeskNimbo/site/tech.html"};
    QTest::newRow("common software") << 1
                                     << QStringList{"11 系统工具 DeskNimbo/soft/system.html",
                                                    "12 办公软件 DeskNimbo/soft/office.html",
                                                    "13 网络通讯 DeskNimbo/soft/network.html",
                                                    "14 影音播放 DeskNimbo/soft/media.html"};
    QTest::newRow("applications") << 2
                                  << QStringList{"21 实用工具 ", "22 学习办公 ", "23 休闲游戏 ",
                                                 "24 生活助手 "};
}

void TestShippedData::categories()
{
    QFETCH(int, flag);
    QFETCH(QStringList, rows);
    SqlConnection db;
    QVERIFY(ConnectDatabase(db, QDir(appDir()).filePath(QStringLiteral("App.db")),
                            QString::fromLatin1(DatabasePassword)));
    SqlQuery q(db);
    // The main window's own statement for each bar.
    QVERIFY(RunQuery(q, QStringLiteral("select * from DBClass where nFlag = %1 order by ClassId").arg(flag),
                     QStringLiteral("Open")));
    QStringList seen;
    // No first() call: the loop starts on the row RunQuery leaves current, which is the first.
    for (; !q.eof(); q.next()) {
        // sUrl must be text, even empty, never NULL.
        QVERIFY(!q.value(QStringLiteral("sUrl")).isNull());
        seen << QStringLiteral("%1 %2 %3")
                    .arg(q.integer(QStringLiteral("ClassId")))
                    .arg(q.text(QStringLiteral("ClassName")), q.text(QStringLiteral("sUrl")));
    }
    QCOMPARE(seen, rows);
}

void TestShippedData::applications()
{
    const std::vector<AppRow> apps = readApps(QDir(appDir()).filePath(QStringLiteral("App.db")));
    // 24 applications, 6 in each of categories 21 to 24.
    QCOMPARE(apps.size(), size_t(24));
    const QStringList names{"记事本",   "计算器",   "单位换算", "世界时钟", "秒表",     "密码生成",
                            "待办清单", "字数统计", "番茄钟",   "万年历",   "进制转换", "文本对比",
                            "贪吃蛇",   "2048",     "扫雷",     "井字棋",   "记忆翻牌", "打地鼠",
                            "身体指数", "房贷计算", "倒数日",   "随机抽签", "取色器",   "记账本"};
    const QStringList slugs{"notepad", "calculator", "converter",   "clock",     "stopwatch", "password",
                            "todo",    "wordcount",  "pomodoro",    "calendar",  "radix",     "textdiff",
                            "snake",   "game2048",   "minesweeper", "tictactoe", "memory",    "whack",
                            "bmi",     "loan",       "countdown",   "lottery",   "color",     "ledger"};
    // http or https, a host, an optional path, then apps/<slug>/index.html; capture 2 is the slug.
    const QRegularExpression portal(QStringLiteral("^https?://[^/]+/(.*/)?apps/([a-z0-9]+)/index\\.html$"));
    for (size_t i = 0; i < apps.size(); ++i) {
        const AppRow& a = apps[i];
        // Index 13 gives category 21 + 2 = 23 and order 1 + 1 = 2.
        QCOMPARE(a.classId, 21 + int(i / 6));
        QCOMPARE(a.order, 1 + int(i % 6));
        QCOMPARE(a.name, names.at(int(i)));
        const QRegularExpressionMatch m = portal.match(a.url);
        QVERIFY2(m.hasMatch(), qPrintable(a.url));
        QCOMPARE(m.captured(2), slugs.at(int(i)));
        QVERIFY2(a.width >= 320 && a.width <= 800 && a.height >= 320 && a.height <= 600, qPrintable(a.name));
    }
}

void TestShippedData::applicationIcons()
{
    const std::vector<AppRow> apps = readApps(QDir(appDir()).filePath(QStringLiteral("App.db")));
    QCOMPARE(apps.size(), size_t(24));
    // Magenta marks the transparent pixels.
    const Rgb magenta = rgb(255, 0, 255);
    std::vector<QByteArray> distinct;
    for (const AppRow& a : apps) {
        const Bmp bmp = parseBmp(a.icon);
        QVERIFY2(bmp.valid, qPrintable(a.name));
        QCOMPARE(bmp.width, 48);
        QCOMPARE(bmp.height, 48);
        // Corners are the transparent colour; the middle is the tile.
        for (const int at : {0, 47, 48 * 47, 48 * 48 - 1}) {
            QCOMPARE(bmp.pixels[size_t(at)], magenta);
        }
        // At least one of the points (24, 24) and (10, 10) must be a non-magenta pixel.
        QVERIFY(bmp.pixels[size_t(48 * 24 + 24)] != magenta || bmp.pixels[size_t(48 * 10 + 10)] != magenta);
        int opaque = 0;
        for (const Rgb px : bmp.pixels) {
            if (px == magenta) {
                continue;
            }
            ++opaque;
            // A pixel half blended into magenta would show as a pink fringe once magenta is keyed out.
            const bool pinkish =
                red(px) > 170 && blue(px) > 170 && green(px) < red(px) - 80 && green(px) < blue(px) - 80;
            QVERIFY2(!pinkish, qPrintable(QStringLiteral("%1: pinkish pixel %2").arg(a.name).arg(px, 0, 16)));
        }
        // More than half of the 2304 pixels, so over 1152, must be opaque.
        QVERIFY2(opaque > 48 * 48 / 2, qPrintable(a.name));
        // Each icon's bytes must differ from every earlier one.
        QVERIFY2(std::find(distinct.begin(), distinct.end(), a.icon) == distinct.end(), qPrintable(a.name));
        distinct.push_back(a.icon);
    }
}

// Rebuilds App.db with the generator named by NIMBO_DATAGEN from the source tree's catalog and
// schema; skipped when the generator is not given or not found.
void TestShippedData::iconsAreReproducible()
{
    const QString tool = qEnvironmentVariable("NIMBO_DATAGEN");
    const QString data = qEnvironmentVariable("NIMBO_SOURCE_DIR") + QStringLiteral("/resources/data/");
    if (tool.isEmpty() || !QFile::exists(tool)) {
        QSKIP("the generator is not available");
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString again = dir.filePath(QStringLiteral("App.db"));
    QProcess run;
    // Arguments: the app-db mode, the catalog, the schema, a portal base for addresses, and the
    // output path.
    run.start(tool, {QStringLiteral("app-db"), data + QStringLiteral("catalog.tsv"),
                     data + QStringLiteral("app_schema.sql"),
                     QStringLiteral("http://example.invalid/portal/"), again});
    // The generator gets at most 60 seconds; its error output is printed if it fails.
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());

    const std::vector<AppRow> shipped = readApps(QDir(appDir()).filePath(QStringLiteral("App.db")));
    const std::vector<AppRow> rebuilt = readApps(again);
    QCOMPARE(rebuilt.size(), shipped.size());
    for (size_t i = 0; i < shipped.size(); ++i) {
        // Icons must match byte for byte, row by row in readApps order.
        QVERIFY2(rebuilt[i].icon == shipped[i].icon, qPrintable(shipped[i].name));
        // The portal base given to the generator is the one in the addresses.
        QVERIFY(rebuilt[i].url.startsWith(QLatin1String("http://example.invalid/portal/apps/")));
    }
}

void TestShippedData::favoritesDbIsEmptyWithItsColumns()
{
    SqlConnection db;
    QVERIFY(ConnectDatabase(db, QDir(appDir()).filePath(QStringLiteral("Favorites.db")),
                            QString::fromLatin1(DatabasePassword)));
    SqlQuery q(db);
    // The table is empty, so Open returns false, yet the result still lists the column names.
    QVERIFY(!RunQuery(q, QStringLiteral("select * from Fav"), QStringLiteral("Open")));
    QCOMPARE(q.fieldNames(), (QStringList{"ClassId", "ClassName", "RootId", "Depth", "IsDir", "FavUrl",
                                          "IcoId", "AddDateTime", "FavMd5"}));
    // ClassId is the key: a second row with the same id is refused. Tried on a copy, never on the shipped
    // file.
    db.close();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Favorites.db"));
    QVERIFY(QFile::copy(QDir(appDir()).filePath(QStringLiteral("Favorites.db")), copy));
    // The same connection object is reconnected to the temporary copy.
    QVERIFY(ConnectDatabase(db, copy, QString::fromLatin1(DatabasePassword)));
    const QString insert =
        QStringLiteral("insert into Fav values (1, ?, 0, 0, 1, '', 0, '2026-01-01 00:00:00', '')");
    // The first insert with id 1 succeeds on the empty copy; the second with the same id is
    // refused and Exec returns false.
    QVERIFY(RunQuery(q, insert, QStringLiteral("Exec"), QVariantList{QStringLiteral("新建文件夹")}));
    QVERIFY(!RunQuery(q, insert, QStringLiteral("Exec"), QVariantList{QStringLiteral("again")}));
}

void TestShippedData::searchDb()
{
    // Search.db is read as an ini text file, with the same CR LF and GBK checks as config.ini.
    const IniValues ini = readShippedIni(QDir(appDir()).filePath(QStringLiteral("Search.db")));
    QVERIFY(ini.count(QStringLiteral("search")));
    const auto& s = ini.at(QStringLiteral("search"));
    // Looks keys up lower-cased, as readShippedIni stored them; a missing key gives an empty
    // QString.
    const auto value = [&s](const QString& key) {
        const auto it = s.find(key.toLower());
        return it == s.end() ? QString() : it->second;
    };
    // Count 9 matches entries 0 to 8 checked below.
    QCOMPARE(value(QStringLiteral("Count")), QStringLiteral("9"));
    QCOMPARE(value(QStringLiteral("IsSelect")), QStringLiteral("0"));
    QStringList titles;
    for (int i = 0; i < 9; ++i) {
        const QString title = value(QStringLiteral("title%1").arg(i));
        const QString url = value(QStringLiteral("url%1").arg(i));
        QVERIFY2(!title.isEmpty() && !value(QStringLiteral("titleBtn%1").arg(i)).isEmpty(),
                 qPrintable(title));
        // Exactly one "%s", and no other percent sign the formatter would choke on.
        QCOMPARE(url.count(QStringLiteral("%s")), 1);
        // Removing "%%" first keeps escaped percents out of the count: "a%%b%s" becomes "ab%s",
        // with 1 left.
        QCOMPARE(QString(url).remove(QStringLiteral("%%")).count(QLatin1Char('%')), 1);
        QVERIFY2(url.startsWith(QLatin1String("https://")), qPrintable(url));
        titles << title;
    }
    QCOMPARE(titles.first(), QStringLiteral("百度"));
    // removeDuplicates returns how many it removed, so 0 means all 9 titles differ.
    QCOMPARE(titles.removeDuplicates(), 0);
    // No tenth entry is expected past Count.
    QVERIFY(value(QStringLiteral("title9")).isEmpty());
}

void TestShippedData::configIni_data()
{
    // Rows: section, key and the value config.ini must hold for it.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("tools list") << "Tools"
                                << "ItemCount"
                                << "0";
    QTest::newRow("first start") << "Update"
                                 << "IsFirst"
                                 << "1";
    QTest::newRow("favourites not imported") << "Fav"
                                             << "IsFirst"
                                             << "1";
    // The settings dialog's defaults.
    QTest::newRow("show floating window") << "Options"
                                          << "IsShowFu"
                                          << "1";
    QTest::newRow("update checks") << "Options"
                                   << "IsUpdate"
                                   << "1";
    QTest::newRow("hotkey") << "Options"
                            << "HotKey"
                            << "Ctrl+Alt+M";
    QTest::newRow("hide to tray") << "Options"
                                  << "IsHideOrClosePro"
                                  << "1";
    QTest::newRow("start as floating window") << "Options"
                                              << "RunSoftFlag"
                                              << "1";
}

void TestShippedData::configIni()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const IniValues ini = readShippedIni(QDir(appDir()).filePath(QStringLiteral("config.ini")));
    // Section and key are lower-cased to match the keys readShippedIni stored.
    const auto sec = ini.find(section.toLower());
    QVERIFY2(sec != ini.end(), qPrintable(section));
    const auto it = sec->second.find(key.toLower());
    QVERIFY2(it != sec->second.end(), qPrintable(key));
    QCOMPARE(it->second, value);
}

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shipped_data.moc"
