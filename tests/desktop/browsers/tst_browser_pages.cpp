// The page a browser window shows: the window's title and class, the browser's session files and history,
// and the rules that turn them into one address or none.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/db/Database.h"
#include "desktop/browsers/SessionFileWriter.h"
#include "logic/browsers/BrowserWindows.h"
#include "logic/browsers/ChromiumPages.h"
#include "logic/browsers/ChromiumSession.h"

using Pages = std::vector<ShownPage>;
Q_DECLARE_METATYPE(Pages)
Q_DECLARE_METATYPE(BrowserFamily)

namespace {

const QString Chinese = QStringLiteral("第一页 测试");

void WriteFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// A history database with the table the browser keeps addresses and titles in.
void WriteHistory(const QString& path, const QList<QPair<QString, QString>>& urlsAndTitles)
{
    SqlConnection db;
    QString error;
    QVERIFY2(db.createUnencrypted(path, &error), qPrintable(error));
    QVERIFY(db.exec("CREATE TABLE urls(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR)"));
    for (const auto& [url, title] : urlsAndTitles)
        QVERIFY(db.exec("INSERT INTO urls(url, title) VALUES(?, ?)", QVariantList{url, title}));
}

}  // namespace

class TestBrowserPages final : public QObject {
    Q_OBJECT

private slots:
    void sessionReplay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Pages>("shown");
        QTest::addColumn<bool>("ok");
        const QByteArray a = "http://a.test/", b = "http://b.test/", c = "http://c.test/";
        QTest::newRow("one tab") << SessionFileWriter().tabWindow(1, 10).navigation(10, 0, a).bytes()
                                 << Pages{{a, ""}} << true;
        QTest::newRow("old format, title kept")
            << SessionFileWriter(1).tabWindow(1, 10).navigation(10, 0, a, Chinese).bytes()
            << Pages{{a, Chinese}} << true;
        QTest::newRow("a later entry of the same index replaces it")
            << SessionFileWriter().tabWindow(1, 10).navigation(10, 0, a).navigation(10, 0, a, "A").bytes()
            << Pages{{a, "A"}} << true;
        QTest::newRow("back to the first entry") << SessionFileWriter()
                                                        .tabWindow(1, 10)
                                                        .navigation(10, 0, a)
                                                        .navigation(10, 1, b)
                                                        .selectedNavigation(10, 1)
                                                        .selectedNavigation(10, 0)
                                                        .bytes()
                                                 << Pages{{a, ""}} << true;
        QTest::newRow("without a selected entry the last one")
            << SessionFileWriter().tabWindow(1, 10).navigation(10, 1, b).navigation(10, 0, a).bytes()
            << Pages{{b, ""}} << true;
        QTest::newRow("the selected tab, not the others of the window") << SessionFileWriter()
                                                                               .tabWindow(1, 10)
                                                                               .tabIndex(10, 0)
                                                                               .navigation(10, 0, a)
                                                                               .tabWindow(1, 11)
                                                                               .tabIndex(11, 1)
                                                                               .navigation(11, 0, b)
                                                                               .selectedTab(1, 1)
                                                                               .bytes()
                                                                        << Pages{{b, ""}} << true;
        QTest::newRow("tab strip order, not the order of the file") << SessionFileWriter()
                                                                           .tabWindow(1, 10)
                                                                           .tabIndex(10, 1)
                                                                           .navigation(10, 0, a)
                                                                           .tabWindow(1, 11)
                                                                           .tabIndex(11, 0)
                                                                           .navigation(11, 0, b)
                                                                           .selectedTab(1, 1)
                                                                           .bytes()
                                                                    << Pages{{a, ""}} << true;
        QTest::newRow("a closed tab leaves a gap in the strip") << SessionFileWriter()
                                                                       .tabWindow(1, 10)
                                                                       .tabIndex(10, 0)
                                                                       .navigation(10, 0, a)
                                                                       .tabWindow(1, 11)
                                                                       .tabIndex(11, 1)
                                                                       .navigation(11, 0, b)
                                                                       .tabWindow(1, 12)
                                                                       .tabIndex(12, 2)
                                                                       .navigation(12, 0, c)
                                                                       .tabClosed(11)
                                                                       .selectedTab(1, 1)
                                                                       .bytes()
                                                                << Pages{{c, ""}} << true;
        QTest::newRow("two windows, one closed") << SessionFileWriter()
                                                        .tabWindow(1, 10)
                                                        .navigation(10, 0, a)
                                                        .tabWindow(2, 20)
                                                        .navigation(20, 0, b)
                                                        .tabWindow(3, 30)
                                                        .navigation(30, 0, c)
                                                        .windowClosed(2)
                                                        .bytes()
                                                 << Pages{{a, ""}, {c, ""}} << true;
        QTest::newRow("commands this reader does not need") << SessionFileWriter()
                                                                   .other(14, QByteArray(24, '\1'))
                                                                   .tabWindow(1, 10)
                                                                   .other(255, {})
                                                                   .navigation(10, 0, a)
                                                                   .bytes()
                                                            << Pages{{a, ""}} << true;
        QTest::newRow("the last command cut short") << SessionFileWriter()
                                                           .tabWindow(1, 10)
                                                           .navigation(10, 0, a)
                                                           .cutShort(7, "\x0a\0\0\0\1\0\0\0")
                                                           .bytes()
                                                    << Pages{{a, ""}} << true;
        QTest::newRow("an address longer than its command") << SessionFileWriter()
                                                                   .tabWindow(1, 10)
                                                                   .navigation(10, 0, a)
                                                                   .other(6, QByteArray::fromHex("10000000"
                                                                                                 "0a000000"
                                                                                                 "01000000"
                                                                                                 "ffff0000"))
                                                                   .bytes()
                                                            << Pages{{a, ""}} << true;
        QTest::newRow("an address that is not UTF-8") << SessionFileWriter()
                                                             .tabWindow(1, 10)
                                                             .navigation(10, 0, a)
                                                             .navigation(10, 1, "http://\x98.test/")
                                                             .bytes()
                                                      << Pages{} << true;
        QTest::newRow("a selection of a missing entry")
            << SessionFileWriter().tabWindow(1, 10).navigation(10, 0, a).selectedNavigation(10, 5).bytes()
            << Pages{} << true;
        QTest::newRow("another file") << QByteArray("<html></html>") << Pages{} << false;
        QTest::newRow("encrypted") << SessionFileWriter(2).tabWindow(1, 10).bytes() << Pages{} << false;
        QTest::newRow("header only") << SessionFileWriter().bytes() << Pages{} << true;
    }
    void sessionReplay()
    {
        QFETCH(QByteArray, file);
        QFETCH(Pages, shown);
        QFETCH(bool, ok);
        const SessionRead read = ParseChromiumSession(file);
        QCOMPARE(read.ok(), ok);
        QCOMPARE(read.shown.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            QCOMPARE(read.shown[i].url, shown[i].url);
            QCOMPARE(read.shown[i].title, shown[i].title);
        }
    }

    void browserWindows_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("title");
        QTest::addColumn<BrowserFamily>("family");
        QTest::addColumn<QString>("pageTitle");
        QTest::newRow("Chromium") << "Chromium" << Chinese + " - Chromium" << BrowserFamily::Chromium
                                  << Chinese;
        QTest::newRow("a dash in the page title") << "Chromium"
                                                  << "A - B - Chromium" << BrowserFamily::Chromium << "A - B";
        QTest::newRow("Chrome") << "Google-chrome"
                                << "Page - Google Chrome" << BrowserFamily::Chromium << "Page";
        QTest::newRow("Edge") << "Microsoft-edge"
                              << "Page - Microsoft\u200b Edge" << BrowserFamily::Chromium << "Page";
        QTest::newRow("Brave") << "Brave-browser"
                               << "Page - Brave" << BrowserFamily::Chromium << "Page";
        QTest::newRow("Vivaldi") << "Vivaldi-stable"
                                 << "Page - Vivaldi" << BrowserFamily::Chromium << "Page";
        QTest::newRow("Firefox ESR") << "firefox-esr" << Chinese + " \u2014 Mozilla Firefox"
                                     << BrowserFamily::Firefox << Chinese;
        QTest::newRow("Firefox private")
            << "firefox"
            << "Page \u2014 Mozilla Firefox Private Browsing" << BrowserFamily::Firefox << "Page";
        QTest::newRow("LibreWolf") << "LibreWolf"
                                   << "Page \u2014 LibreWolf" << BrowserFamily::Firefox << "Page";
        QTest::newRow("no page") << "firefox"
                                 << "Mozilla Firefox" << BrowserFamily::Firefox << "";
        QTest::newRow("a page named like a browser")
            << "Chromium"
            << "Chromium - Chromium" << BrowserFamily::Chromium << "Chromium";
        QTest::newRow("another program") << "XTerm"
                                         << "Page - Chromium" << BrowserFamily::None << "";
    }
    void browserWindows()
    {
        QFETCH(QString, windowClass);
        QFETCH(QString, title);
        QFETCH(BrowserFamily, family);
        QFETCH(QString, pageTitle);
        const BrowserWindow window = RecogniseBrowserWindow(windowClass, title);
        QCOMPARE(window.family, family);
        QCOMPARE(window.pageTitle, pageTitle);
    }

    void userDataFolder_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<QString>("folder");
        QTest::newRow("named on the command line")
            << "Chromium"
            << "chromium (/tmp/x)" << QStringList{"chromium", "--user-data-dir=/tmp/p/"} << "/tmp/p";
        QTest::newRow("named in the instance")
            << "Chromium"
            << "chromium (/tmp/x y)" << QStringList{"chromium"} << "/tmp/x y";
        QTest::newRow("the usual place")
            << "Google-chrome"
            << "google-chrome" << QStringList{} << "/home/u/.config/google-chrome";
        QTest::newRow("Brave's place")
            << "Brave-browser"
            << "brave-browser" << QStringList{} << "/home/u/.config/BraveSoftware/Brave-Browser";
    }
    void userDataFolder()
    {
        QFETCH(QString, windowClass);
        QFETCH(QString, instance);
        QFETCH(QStringList, commandLine);
        QFETCH(QString, folder);
        const BrowserWindow window = RecogniseBrowserWindow(windowClass, "Page");
        QCOMPARE(ChromiumUserDataFolder(window, instance, commandLine, "/home/u/.config"), folder);
    }

    void addressOfShownPage_data()
    {
        QTest::addColumn<Pages>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("caughtUp");
        QTest::addColumn<QString>("address");
        const QString a = "http://a.test/", b = "http://b.test/";
        QTest::newRow("the one page of that title") << Pages{{a, "A"}, {b, "B"}} << "B" << false << b;
        QTest::newRow("equal titles, different pages") << Pages{{a, "A"}, {b, "A"}} << "A" << true << "";
        QTest::newRow("equal titles, one page") << Pages{{a, "A"}, {a, "A"}} << "A" << false << a;
        QTest::newRow("the only page, title not known yet") << Pages{{a, ""}} << "A" << true << a;
        QTest::newRow("the only page, files not caught up") << Pages{{a, ""}} << "A" << false << "";
        QTest::newRow("the only page has another title") << Pages{{a, "Old"}} << "A" << true << "";
        QTest::newRow("two pages, titles not known") << Pages{{a, ""}, {b, ""}} << "A" << true << "";
        QTest::newRow("no title to match") << Pages{{a, ""}} << "" << true << "";
        QTest::newRow("nothing shown") << Pages{} << "A" << true << "";
    }
    void addressOfShownPage()
    {
        QFETCH(Pages, shown);
        QFETCH(QString, title);
        QFETCH(bool, caughtUp);
        QFETCH(QString, address);
        QCOMPARE(AddressOfShownPage({shown, {}, {}}, title, caughtUp), address);
    }

    void sessionCaughtUp_data()
    {
        QTest::addColumn<int>("writtenAfterTitleMs");
        QTest::addColumn<int>("readAfterTitleMs");
        QTest::addColumn<bool>("caughtUp");
        QTest::newRow("written after the title") << 100 << 200 << true;
        QTest::newRow("written before, read at once") << -100 << 500 << false;
        QTest::newRow("written before, read after the write delay") << -100 << 5000 << true;
    }
    void sessionCaughtUp()
    {
        QFETCH(int, writtenAfterTitleMs);
        QFETCH(int, readAfterTitleMs);
        QFETCH(bool, caughtUp);
        const QDateTime title = QDateTime::currentDateTimeUtc();
        QCOMPARE(
            SessionCaughtUp(title.addMSecs(writtenAfterTitleMs), title, title.addMSecs(readAfterTitleMs)),
            caughtUp);
        QVERIFY(!SessionCaughtUp({}, title, title.addSecs(60)));
    }

    // The newest session file of each profile; titles from the history where the session has none; the
    // browser's files stay as they were.
    void profileFiles()
    {
        QTemporaryDir userData;
        const QString profile = userData.filePath("Default");
        WriteFile(profile + "/Sessions/Session_13300000000000000",
                  SessionFileWriter().tabWindow(1, 10).navigation(10, 0, "http://old.test/").bytes());
        {
            QFile old(profile + "/Sessions/Session_13300000000000000");
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                    QFileDevice::FileModificationTime));
        }
        WriteFile(profile + "/Sessions/Session_13400000000000000",
                  SessionFileWriter()
                      .tabWindow(1, 10)
                      .navigation(10, 0, "http://a.test/")
                      .tabWindow(2, 20)
                      .navigation(20, 0, "http://b.test/", "Titled")
                      .tabWindow(3, 30)
                      .navigation(30, 0, "http://new.test/")
                      .bytes());
        WriteHistory(profile + "/History", {{"http://a.test/", Chinese}, {"http://b.test/", "Other"}});
        WriteFile(userData.filePath("Profile 1/Sessions/Session_13400000000000001"), "not a session");
        WriteFile(userData.filePath("Local State"), "{}");
        const QByteArray historyBefore = [&] {
            QFile f(profile + "/History");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        const ChromiumPages pages = ReadChromiumPages(userData.path());
        QCOMPARE(pages.shown.size(), size_t(3));
        QCOMPARE(pages.shown[0].url, QStringLiteral("http://a.test/"));
        QCOMPARE(pages.shown[0].title, Chinese);
        QCOMPARE(pages.shown[1].title, QStringLiteral("Titled"));
        QCOMPARE(pages.shown[2].title, QString());
        QVERIFY(pages.lastWritten.secsTo(QDateTime::currentDateTime()) < 600);
        QCOMPARE(AddressOfShownPage(pages, Chinese, false), QStringLiteral("http://a.test/"));

        QFile history(profile + "/History");
        QVERIFY(history.open(QIODevice::ReadOnly));
        QCOMPARE(history.readAll(), historyBefore);
        QVERIFY(!QFile::exists(profile + "/History-journal"));
    }

    void profileWithoutHistory()
    {
        QTemporaryDir userData;
        WriteFile(userData.filePath("Default/Sessions/Session_1"),
                  SessionFileWriter().tabWindow(1, 10).navigation(10, 0, "http://a.test/").bytes());
        WriteFile(userData.filePath("Default/History"), "not a database");
        const ChromiumPages pages = ReadChromiumPages(userData.path());
        QCOMPARE(pages.shown.size(), size_t(1));
        QCOMPARE(pages.shown[0].title, QString());
        QVERIFY(ReadChromiumPages(userData.filePath("missing")).shown.empty());
    }
};

QTEST_GUILESS_MAIN(TestBrowserPages)
#include "tst_browser_pages.moc"
