// The runner's window over a page on disk, with its own application folder and per-user folders.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <future>

#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/system/Messages.h"
#include "platform/Platform.h"
#include "runner/RunnerMain.h"
#include "runner/UnitTemp.h"
#include "support/IsolatedApp.h"
#include "support/TestHttpServer.h"
#include "web/LoadErrorPanel.h"
#include "web/WebEngineSetup.h"
#include "web/WebView.h"
#include "widgets/NimboApplication.h"
#include "widgets/SkinButton.h"

// Each slot builds its own runner window over the fixture's settings. initTestCase must run first:
// it makes the isolated folders, the two local pages and the icon file that the slots reach
// through pageUrl_ and iconPath_.
class TestRunnerWindow final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void sizesAndTitle();
    void emptyIconHidesAdd();
    void badSizeKeepsDesign_data();
    void badSizeKeepsDesign();
    void refusal_data();
    void refusal();
    void progressBar_data();
    void progressBar();
    void addToolWritesRecordAndNotifies();
    void addToolWithBadCountWritesNothing();
    void refreshGoesBackToStart();
    void unreachablePageShowsOurErrorPage();
    void closeMessageAndPageQuery();

private:
    // Builds the single runner argument of semicolon-separated key=value pairs, always asking for
    // an 800 by 600 page. For example, title "Mail" and an empty icon give
    // "surl=<page>;nwidth=800;nheight=600;stitle=Mail;sIco=".
    QString argument(const QString& title, const QString& icon) const;
    // Returns the written file's full path in the "site" scratch folder. A failed open or short
    // write ends the whole run with qFatal, since every later slot needs these files.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

    std::unique_ptr<testing::IsolatedApp> app_;
    QString appDir_;
    QString pageUrl_;
    QString iconPath_;
    // Texts of the message boxes shown since init(), collected by the handler set in initTestCase.
    QStringList messages_;
};

QString TestRunnerWindow::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(app_->scratch("site") + "/" + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return file.fileName();
}

void TestRunnerWindow::initTestCase()
{
    // Private per-user folders: the test's runners must not meet a real user's windows or profiles.
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    // cleanPath drops the trailing "/" that folder() gives, so appDir_ + "/config.ini" has a
    // single separator.
    appDir_ = QDir::cleanPath(app_->folder());
    // The add-tool slot expects the icon copy at toolimgs/Mail.bmp under the application folder,
    // so that folder exists beforehand.
    QDir().mkpath(appDir_ + "/toolimgs");
    // Makes the model objects now, before any window, ReadConfig or WriteConfig call, because
    // model() makes them only at its first call.
    app_->settings();
    // page.html links to other.html in the same folder; the slots tell the two apart by the titles
    // "Page" and "Other".
    pageUrl_ = QUrl::fromLocalFile(writeFile("page.html",
                                             "<html><head><title>Page</title></head>"
                                             "<body><a id=l href='other.html'>x</a></body></html>"))
                   .toString();
    writeFile("other.html", "<html><head><title>Other</title></head></html>");
    // The bytes are no real bitmap: the add-tool slot only compares the copy with them byte for
    // byte.
    iconPath_ = writeFile("hand.bmp", "BM-fake-icon-bytes");
    // The texts alone, as the runner's boxes show them.
    SetMessageHandler([this](int, const QString& text) { messages_ << text; });
}

void TestRunnerWindow::init()
{
    // Errors of our handlers are reported at the handler's edge, never from inside event delivery.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("escaped its handler")));
    messages_.clear();
    app_->errors.clear();
    // Each slot starts without a config file, so ReadConfig answers "" for any key not written in
    // that slot.
    QFile::remove(appDir_ + "/config.ini");
}

void TestRunnerWindow::cleanupTestCase()
{
    // Ending the fixture here puts back its variables and handlers and removes its folders while
    // the application object still lives.
    app_.reset();
}

QString TestRunnerWindow::argument(const QString& title, const QString& icon) const
{
    return QString("surl=%1;nwidth=800;nheight=600;stitle=%2;sIco=%3").arg(pageUrl_, title, icon);
}

void TestRunnerWindow::sizesAndTitle()
{
    TFrmWebkioskNimbo window(app_->settings());
    window.StartUp(argument("Mail", iconPath_));
    window.show();
    // Asking for 800 by 600 gives a page of 798 by 600 and a window of 800 by 671: the window
    // keeps the asked width, the page keeps the asked height, and 71 pixels of bars and 2 of frame
    // are added.
    QCOMPARE(window.size(), QSize(800, 671));
    QCOMPARE(window.pageSize(), QSize(798, 600));
    // The window title is the given title, a "-" and a fixed suffix.
    QCOMPARE(window.windowTitle(), QString("Mail-Nimbo桌面"));
    QCOMPARE(window.Label1->text(), QString("Mail"));
    QCOMPARE(window.objectName(), QString("FrmWebkioskNimbo"));
    // The add button shows because an icon was given; emptyIconHidesAdd checks the opposite.
    QVERIFY(window.BtnCancel->isVisible());
    QVERIFY(window.WB1);
    QCOMPARE(window.WB1->size(), QSize(798, 600));
    // The spy is made after show() but before any event processing, so the first load is still
    // caught.
    QSignalSpy loaded(&window, &TFrmWebkioskNimbo::pageLoaded);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(window.WB1->title(), QString("Page"));
    QVERIFY(!window.Gauge1->isVisible());
}

void TestRunnerWindow::emptyIconHidesAdd()
{
    TFrmWebkioskNimbo window(app_->settings());
    window.StartUp(argument("Mail", ""));
    window.show();
    QVERIFY(!window.BtnCancel->isVisible());
    // A blank in the title cuts the command line's first argument there: the icon is lost as well.
    const auto cut = CreateRunnerWindow(
        app_->settings(), QProcess::splitCommand("Webkiosk " + argument("Web Mail", iconPath_)));
    QVERIFY(cut);
    cut->show();
    // splitCommand splits at the blank, so only "…;stitle=Web" is read as the argument, and
    // "Mail;…;sIco=…" goes into a second argument that nobody reads.
    QCOMPARE(cut->appTitle(), QString("Web"));
    QCOMPARE(cut->windowTitle(), QString("Web-Nimbo桌面"));
    QVERIFY(!cut->BtnCancel->isVisible());
}

void TestRunnerWindow::badSizeKeepsDesign_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("error");
    // A size that is not an integer is reported with its text; a missing key is reported as the
    // empty text '' (the second row has no nheight).
    QTest::newRow("width not a number") << "surl=u;nwidth=8x;nheight=6;stitle=T;sIco=i"
                                        << "'8x' is not a valid integer value";
    QTest::newRow("height missing") << "surl=u;nwidth=8;stitle=T;sIco=i"
                                    << "'' is not a valid integer value";
}

void TestRunnerWindow::badSizeKeepsDesign()
{
    QFETCH(QString, argument);
    // A bad size still yields a window, and the conversion error goes to the fixture's error list
    // rather than to a box.
    const auto window = CreateRunnerWindow(app_->settings(), {"Webkiosk", argument});
    QVERIFY(window);
    // value(0) gives "" when nothing was reported, so that case fails as a plain mismatch instead
    // of an out-of-range access.
    QTEST(app_->errors.value(0), "error");
    window->show();
    // With no usable size, the window keeps its designed 451 by 479 and its settings label, and no
    // web view is made.
    QCOMPARE(window->size(), QSize(451, 479));
    QCOMPARE(window->Label1->text(), QString("Nimbo桌面-基本设置"));
    QVERIFY(!window->WB1);
    QVERIFY(window->BtnCancel->isVisible());
    // Nothing to keep: a click stores no broken tool.
    window->BtnCancel->click();
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString());
}

void TestRunnerWindow::refusal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList{"Webkiosk"};
    // Keys are matched in lower case only, and only the first argument after the program name is
    // examined.
    QTest::newRow("upper-case key only") << QStringList{"Webkiosk", "SURL=http://a/;NWIDTH=1;NHEIGHT=2"};
    QTest::newRow("surl only in a later argument") << QStringList{"Webkiosk", "x", "surl=u"};
}

void TestRunnerWindow::refusal()
{
    QFETCH(QStringList, arguments);
    QVERIFY(!CreateRunnerWindow(app_->settings(), arguments));
    // A refusal shows exactly one box; messages_ was emptied in init().
    QCOMPARE(messages_, QStringList{"您打开的不是“Nimbo桌面”主程序！"});
}

void TestRunnerWindow::progressBar_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("shown");
    // The bar hides when the progress reaches the maximum or both are zero, and shows otherwise,
    // including at 0 of 100 and at 120 of 100.
    QTest::newRow("done") << 100 << 100 << false;
    QTest::newRow("two zeros") << 0 << 0 << false;
    QTest::newRow("under way") << 40 << 100 << true;
    QTest::newRow("started") << 0 << 100 << true;
    QTest::newRow("past the maximum") << 120 << 100 << true;
}

void TestRunnerWindow::progressBar()
{
    QFETCH(int, progress);
    QFETCH(int, maximum);
    TFrmWebkioskNimbo window(app_->settings());
    window.show();
    // No StartUp here: the bar is tested on its own, without a page.
    window.UpdateProgress(progress, maximum);
    QTEST(window.Gauge1->isVisible(), "shown");
    QCOMPARE(window.Gauge1->maximum(), maximum);
    // qMax(0, maximum) lets the two-zeros row pass with its 0..0 range.
    QVERIFY(window.Gauge1->value() >= 0 && window.Gauge1->value() <= qMax(0, maximum));
}

void TestRunnerWindow::addToolWritesRecordAndNotifies()
{
    // Four tools exist (indices 0 to 3), so the new one goes to index 4 and the count becomes 5.
    WriteConfig("Tools", "ItemCount", "4");
    // A listening endpoint under the main window's name catches the notification that the add
    // sends.
    platform::WindowEndpoint mainWindow("FrmMain-DeskNimbo");
    QVERIFY(mainWindow.isListening());
    QSignalSpy notified(&mainWindow, &platform::WindowEndpoint::messageReceived);

    TFrmWebkioskNimbo window(app_->settings());
    // The runner file name is what the stored command line starts with.
    window.setRunnerFileName("Webkiosk");
    window.StartUp(argument("Mail", iconPath_));
    window.show();
    window.BtnCancel->click();

    QCOMPARE(ReadConfig("Tools", "ItemName4"), QString("Mail"));
    // The stored icon path is relative, uses a backslash and is named after the title.
    QCOMPARE(ReadConfig("Tools", "ItemIco4"), QString("toolimgs\\Mail.bmp"));
    // The stored command keeps the address, size and title, with sIco left empty.
    QCOMPARE(ReadConfig("Tools", "ItemExe4"),
             QString("Webkiosk surl=%1;nwidth=800;nheight=600;stitle=Mail;sIco=").arg(pageUrl_));
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("5"));
    QFile copy(appDir_ + "/toolimgs/Mail.bmp");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("BM-fake-icon-bytes"));
    // A successful add disables the button; the bad-count slot checks that it stays enabled when
    // nothing was written.
    QVERIFY(!window.BtnCancel->isEnabled());
    // QTRY because the notification arrives through the event loop, not during click().
    QTRY_COMPARE(notified.count(), 1);
    QCOMPARE(notified.at(0).at(0).toInt(), platform::MsgRefreshTools);
    QVERIFY(app_->errors.isEmpty());
}

void TestRunnerWindow::addToolWithBadCountWritesNothing()
{
    WriteConfig("Tools", "ItemCount", "many");
    TFrmWebkioskNimbo window(app_->settings());
    window.StartUp(argument("Mail", iconPath_));
    window.show();
    // The click runs under the general error report, as a user's click does.
    ReportErrors([&] { window.BtnCancel->click(); });
    // Exactly one report, and the count stays as it was, with no record written at index 0.
    QCOMPARE(app_->errors, QStringList{"'many' is not a valid integer value"});
    QCOMPARE(ReadConfig("Tools", "ItemName0"), QString());
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("many"));
    QVERIFY(window.BtnCancel->isEnabled());
}

void TestRunnerWindow::refreshGoesBackToStart()
{
    TFrmWebkioskNimbo window(app_->settings());
    window.StartUp(argument("Mail", ""));
    window.show();
    QSignalSpy loaded(&window, &TFrmWebkioskNimbo::pageLoaded);
    QVERIFY(loaded.wait(15000));
    // The same folder's other page, reached by swapping the file name in the start address.
    window.WB1->setUrl(QUrl(QString(pageUrl_).replace("page.html", "other.html")));
    QVERIFY(loaded.wait(15000));
    QCOMPARE(window.WB1->title(), QString("Other"));
    // The refresh button goes back to the start address, not to a reload of the page now shown.
    window.BtnInit->click();
    QVERIFY(loaded.wait(15000));
    QCOMPARE(window.WB1->url().toString(), pageUrl_);
    QCOMPARE(window.WB1->title(), QString("Page"));
}

void TestRunnerWindow::unreachablePageShowsOurErrorPage()
{
    // An address where nothing listens, so the load fails; the 60 s waits allow for a slow
    // connection failure.
    const QString address = TestHttpServer::unreachableBaseUrl() + "apps/notepad/index.html";
    TFrmWebkioskNimbo window(app_->settings());
    window.StartUp(QString("surl=%1;nwidth=400;nheight=300;stitle=Mail;sIco=").arg(address));
    window.show();
    // WB1 exists only after a StartUp with a valid size, so the spy is made after StartUp.
    QSignalSpy shown(window.WB1, &NimboWebView::loadFailureShown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 60000);
    LoadErrorPanel* panel = window.WB1->errorPanel();
    QVERIFY(panel->isVisible());
    // Over the page, inside the frame, leaving the title and bottom bars as they are.
    QCOMPARE(panel->parentWidget(), window.PnlMain);
    QCOMPARE(panel->geometry(), window.WB1->geometry());
    QCOMPARE(panel->Address->text(), "地址：" + address);
    QVERIFY(window.BtnInit->isVisible());
    // "刷新" tries the address again, and our page tells of the second failure too.
    window.BtnInit->click();
    // The same panel reports the second failure; the count of 2 shows a new failure, not a stale
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 2, 60000);
    QVERIFY(panel->isVisible());
}

void TestRunnerWindow::closeMessageAndPageQuery()
{
    TFrmWebkioskNimbo window(app_->settings());
    window.StartUp(argument("Mail", ""));
    window.show();
    QSignalSpy loaded(&window, &TFrmWebkioskNimbo::pageLoaded);
    QVERIFY(loaded.wait(15000));
    // The page probe asks from its own thread; the answer comes from this one.
    const QStringList ids = platform::FindWindowEndpoints("FrmWebkioskNimbo");
    QCOMPARE(ids.size(), 1);
    // The query blocks for up to 5000 ms while the window answers from this thread's event loop.
    // Run here, it would hold the very loop the answer needs, so it runs on another thread while
    // QTRY_VERIFY spins the loop.
    auto answer = std::async(std::launch::async, [&] {
        return platform::QueryWindowEndpoint(ids.first(), platform::MsgQueryPage, 5000);
    });
    QTRY_VERIFY(answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    // The answer is the page title, a newline and the page address.
    QCOMPARE(QString::fromUtf8(answer.get()), "Page\n" + pageUrl_);
    QVERIFY(window.isVisible());
    // The return value counts the windows the message reached; one is expected.
    QCOMPARE(platform::PostWindowMessage("FrmWebkioskNimbo", platform::MsgClose), 1);
    QTRY_VERIFY(!window.isVisible());
}

int main(int argc, char** argv)
{
    // Runs before the application object is made, as web engine setup has to.
    PrepareWebEngineProcess();
    NimboApplication app(argc, argv);
    // Closing a runner window, as the last slot does, must not end the application while the test
    // still runs.
    app.setQuitOnLastWindowClosed(false);
    TestRunnerWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runner_window.moc"
