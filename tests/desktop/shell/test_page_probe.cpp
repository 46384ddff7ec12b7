// The page probe under a private X server: what lies under the pointer decides what is read, a page that
// changes under a resting pointer is read again, and a runner that does not answer costs one short wait.
// Time under the pointer is moved on by a fake clock, never waited for.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/probe/UnitGetIeFrame.h"
#include "desktop/browsers/SessionFileWriter.h"
#include "platform/Platform.h"
#include "platform/PointerMotion.h"
#include "platform/WindowAtCursor.h"
#include "platform/XvfbServer.h"
#include "support/FakeClock.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstring>
#include <memory>

// Our web views are known to the probe by their class name and read through their title and url
// properties; a widget of that name stands in for one here without the web engine.
class QWebEngineView final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title_)
    Q_PROPERTY(QUrl url MEMBER url_)
public:
    using QWidget::QWidget;
    QString title_;
    QUrl url_;
};

namespace {

bool HaveX = false;
const QString OldUrl = QStringLiteral("http://old.test/");
const QString OldTitle = QStringLiteral("Old page");

// A window of another program: it names its process (init, which has no runner endpoint), and may name
// its class (WM_CLASS: instance, class) and title as a browser does.
class ForeignWindow final {
public:
    explicit ForeignWindow(const QRect& place, const QByteArray& wmClass = {}, const QString& title = {})
        : connection_(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const uint32_t values[] = {1};  // override-redirect: placed exactly where asked
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, int16_t(place.x()),
                          int16_t(place.y()), uint16_t(place.width()), uint16_t(place.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                          values);
        static const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        const uint32_t pid = 1;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atom->atom, XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
        std::free(atom);
        if (!wmClass.isEmpty())
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS,
                                XCB_ATOM_STRING, 8, uint32_t(wmClass.size()), wmClass.constData());
        setTitle(title);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~ForeignWindow() { xcb_disconnect(connection_); }

    void setTitle(const QString& title)
    {
        const QByteArray utf8 = title.toUtf8();
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_NAME"),
                            Atom("UTF8_STRING"), 8, uint32_t(utf8.size()), utf8.constData());
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

// WM_CLASS of a Chromium window whose user data folder is not the usual one.
QByteArray ChromiumClass(const QString& userDataFolder)
{
    QByteArray wmClass = "chromium (" + userDataFolder.toUtf8() + ")";
    wmClass.append('\0').append("Chromium").append('\0');
    return wmClass;
}

struct Runner {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Runner()
    {
        ::kill(static_cast<pid_t>(process->processId()), SIGCONT);
        process->kill();
        process->waitForFinished(3000);
    }
};

// A runner window with the given page; null when it did not come up under point.
std::unique_ptr<Runner> StartRunner(const QStringList& arguments, const QPoint& point)
{
    auto runner = std::make_unique<Runner>();
    runner->process->start(
        QCoreApplication::applicationDirPath() + "/fake_runner",
        QStringList{QStringLiteral("marker-unused"), QStringLiteral("--window")} + arguments);
    if (!runner->process->waitForReadyRead(10000) || !runner->process->readLine().startsWith("ready"))
        return nullptr;
    // Up once X shows its window under the point.
    QCursor::setPos(point);
    const qint64 pid = runner->process->processId();
    if (!QTest::qWaitFor([pid] { return platform::ForeignWindowPidAtCursor() == pid; }, 5000))
        return nullptr;
    return runner;
}

// Whether the runner answers the page question now (waiting as long as a slow machine may need).
bool RunnerAnswers(qint64 pid)
{
    const QString endpoint = platform::WindowEndpointOfProcess(QStringLiteral("FrmWebkioskNimbo"), pid);
    return !endpoint.isEmpty() &&
           !platform::QueryWindowEndpoint(endpoint, platform::MsgQueryPage, 5000).isEmpty();
}

}  // namespace

class TestPageProbe final : public QObject {
    Q_OBJECT

    // Where the fixture's windows lie on the 640 x 480 screen.
    const QPoint runnerSpot{400, 300};  // the runner at 200,150 400x300
    const QPoint foreignSpot{75, 50};   // another program's window at 0,0 150x100
    const QPoint viewSpot{75, 250};     // our web view at 0,200 150x100
    const QPoint widgetSpot{75, 400};   // another window of ours at 0,350 150x100
    const QPoint desktopSpot{620, 20};
    const QPoint laterRunnerSpot{400, 60};  // a runner a test starts at 200,0, clear of the fixture's
    const QPoint browserSpot{300, 50};      // a browser window a test makes at 200,0 200x100

    std::unique_ptr<Runner> runner_;
    std::unique_ptr<ForeignWindow> foreign_;
    std::unique_ptr<QWidget> viewWindow_;
    QWebEngineView* view_ = nullptr;
    std::unique_ptr<QWidget> plainWindow_;

private slots:
    void initTestCase()
    {
        if (!HaveX)
            QSKIP("no Xvfb here");
        runner_ = StartRunner({"--title", "Runner page", "--url", "http://runner.test/"}, runnerSpot);
        QVERIFY(runner_);
        foreign_ = std::make_unique<ForeignWindow>(QRect(0, 0, 150, 100));
        viewWindow_ = std::make_unique<QWidget>();
        viewWindow_->setGeometry(0, 200, 150, 100);
        view_ = new QWebEngineView(viewWindow_.get());
        view_->setGeometry(0, 0, 150, 100);
        view_->title_ = QStringLiteral("Our page");
        view_->url_ = QUrl(QStringLiteral("http://portal.test/"));
        viewWindow_->show();
        plainWindow_ = std::make_unique<QWidget>();
        plainWindow_->setGeometry(0, 350, 150, 100);
        plainWindow_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewWindow_.get()));
        QVERIFY(QTest::qWaitForWindowExposed(plainWindow_.get()));
    }

    void whatLiesUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("before");  // where the pointer was at the tick before; (-1,-1): nowhere
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        const QPoint nowhere(-1, -1);
        QTest::newRow("a runner's page") << nowhere << runnerSpot << "http://runner.test/"
                                         << "Runner page";
        QTest::newRow("the desktop") << nowhere << desktopSpot << OldUrl << OldTitle;
        QTest::newRow("another program's window") << nowhere << foreignSpot << OldUrl << OldTitle;
        QTest::newRow("our own web view") << nowhere << viewSpot << "http://portal.test/"
                                          << "Our page";
        QTest::newRow("from a page to another window of ours")
            << runnerSpot << widgetSpot << "http://runner.test/"
            << "Runner page";
        QTest::newRow("from a page to the desktop") << viewSpot << desktopSpot << "http://portal.test/"
                                                    << "Our page";
    }
    void whatLiesUnderThePointer()
    {
        QFETCH(QPoint, before);
        QFETCH(QPoint, at);
        QFETCH(QString, url);
        QFETCH(QString, title);
        IePageProbe probe;
        QString probedUrl = OldUrl, probedTitle = OldTitle;
        if (before.x() >= 0) {
            QCursor::setPos(before);
            probe.GetIePage(probedUrl, probedTitle);
        }
        QCursor::setPos(at);
        probe.GetIePage(probedUrl, probedTitle);
        QCOMPARE(probedUrl, url);
        QCOMPARE(probedTitle, title);
    }

    void ourPageChangingUnderARestingPointerIsReadAgain()
    {
        IePageProbe probe;
        QString url, title;
        QCursor::setPos(viewSpot);
        probe.GetIePage(url, title);
        QCOMPARE(title, QStringLiteral("Our page"));
        view_->title_ = QStringLiteral("Our next page");
        view_->url_ = QUrl(QStringLiteral("http://portal.test/next"));
        probe.GetIePage(url, title);
        view_->title_ = QStringLiteral("Our page");
        view_->url_ = QUrl(QStringLiteral("http://portal.test/"));
        QCOMPARE(title, QStringLiteral("Our next page"));
        QCOMPARE(url, QStringLiteral("http://portal.test/next"));
    }

    void runnerPageChangingUnderARestingPointerIsReadAgain()
    {
        // The runner's page navigates as soon as it has told its title: the title shows whether it was asked.
        auto runner = StartRunner(
            {"--at", "200", "0", "--title", "First", "--url", "http://first.test/", "--next-title", "Second"},
            laterRunnerSpot);
        QVERIFY(runner);
        testing::FakeClock clock;
        IePageProbe probe;
        QString url, title;
        probe.GetIePage(url, title);
        QCOMPARE(title, QStringLiteral("First"));
        // The probe runs ten times a second; the runner is not asked at every tick, but again after a while.
        probe.GetIePage(url, title);
        clock.advance(IePageProbe::RunnerAskAgainMs - 1);
        probe.GetIePage(url, title);
        QCOMPARE(title, QStringLiteral("First"));
        clock.advance(1);
        probe.GetIePage(url, title);
        QCOMPARE(title, QStringLiteral("Second"));
        QCOMPARE(url, QStringLiteral("http://first.test/"));
    }

    void runnerThatDoesNotAnswerCostsOneShortWait()
    {
        auto runner = StartRunner({"--at", "200", "0", "--title", "Hung", "--url", "http://hung.test/"},
                                  laterRunnerSpot);
        QVERIFY(runner);
        const qint64 pid = runner->process->processId();
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
        testing::FakeClock clock;
        IePageProbe probe;
        QString url = OldUrl, title = OldTitle;
        QElapsedTimer wait;
        wait.start();
        probe.GetIePage(url, title);
        // The probe runs on the user-interface thread: a silent runner may cost it a moment (its short wait
        // for an answer, longer on a loaded machine), never the endless wait of a blocking ask.
        QVERIFY2(wait.elapsed() < 5000, qPrintable(QString::number(wait.elapsed())));
        QCOMPARE(url, OldUrl);
        QCOMPARE(title, OldTitle);
        // The runner answers again, so a probe that asked it again would now get its page.
        ::kill(static_cast<pid_t>(pid), SIGCONT);
        QVERIFY(RunnerAnswers(pid));
        // Not asked again while the pointer stays on it, resting or moving, however long it stays.
        for (int tick = 0; tick < 12; ++tick) {
            clock.advance(IePageProbe::RunnerAskAgainMs + 100);
            QCursor::setPos(laterRunnerSpot + QPoint(tick % 2, 0));
            probe.GetIePage(url, title);
        }
        QCOMPARE(url, OldUrl);
        QCOMPARE(title, OldTitle);
        // Once the pointer has been elsewhere, it is asked again.
        QCursor::setPos(desktopSpot);
        probe.GetIePage(url, title);
        QCursor::setPos(laterRunnerSpot);
        probe.GetIePage(url, title);
        QCOMPARE(title, QStringLiteral("Hung"));
    }

    // A Chromium window: its title names the page at once; the address follows from the session file in the
    // user data folder its instance name names; a new page in the same window is a new page.
    void chromiumWindowUnderThePointer()
    {
        QTemporaryDir userData;
        const QString session = userData.filePath("Default/Sessions/Session_13400000000000000");
        QVERIFY(QDir().mkpath(QFileInfo(session).path()));
        const auto writeSession = [&session](const QByteArray& url) {
            QFile file(session);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(SessionFileWriter().tabWindow(1, 10).navigation(10, 0, url).bytes());
        };
        ForeignWindow browser(QRect(200, 0, 200, 100), ChromiumClass(userData.path()),
                              QStringLiteral("第一页 - Chromium"));
        IePageProbe probe;
        QSignalSpy completed(&probe, &IePageProbe::pageCompleted);
        QString url = OldUrl, title = OldTitle;
        QCursor::setPos(browserSpot);
        QVERIFY(QTest::qWaitFor([&] {
            probe.GetIePage(url, title);
            return title != OldTitle;
        }));
        QCOMPARE(title, QStringLiteral("第一页"));
        QCOMPARE(url, QString());  // never the page before's address with this page's title
        QVERIFY(probe.restsOnPage());
        // The browser writes its session after the title appeared: that is this page's entry.
        writeSession("http://first.test/");
        QVERIFY(completed.wait(10000));
        QCOMPARE(completed.last().value(0).toString(), QStringLiteral("http://first.test/"));
        QCOMPARE(completed.last().value(1).toString(), QStringLiteral("第一页"));

        browser.setTitle(QStringLiteral("第二页 - Chromium"));
        completed.clear();
        QVERIFY(QTest::qWaitFor([&] {
            probe.GetIePage(url, title);
            return title == QStringLiteral("第二页");
        }));
        QCOMPARE(url, QString());
        writeSession("http://second.test/");
        QVERIFY(completed.wait(10000));
        QCOMPARE(completed.last().value(0).toString(), QStringLiteral("http://second.test/"));
    }

    // The pointer leaves the browser for our own page before the address arrives: the late address is
    // dropped, our page stays.
    void lateAddressOfAPageLeftIsDropped()
    {
        QTemporaryDir userData;
        ForeignWindow browser(QRect(200, 0, 200, 100), ChromiumClass(userData.path()),
                              QStringLiteral("Left - Chromium"));
        IePageProbe probe;
        QSignalSpy completed(&probe, &IePageProbe::pageCompleted);
        QString url, title;
        QCursor::setPos(browserSpot);
        QVERIFY(QTest::qWaitFor([&] {
            probe.GetIePage(url, title);
            return title == QLatin1String("Left");
        }));
        QCursor::setPos(viewSpot);
        probe.GetIePage(url, title);
        QCOMPARE(title, QStringLiteral("Our page"));
        const QString session = userData.filePath("Default/Sessions/Session_1");
        QVERIFY(QDir().mkpath(QFileInfo(session).path()));
        QFile file(session);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SessionFileWriter().tabWindow(1, 10).navigation(10, 0, "http://left.test/").bytes());
        file.close();
        QVERIFY(!completed.wait(1500));
    }

    // The probe sleeps while the pointer rests: a device's motion wakes it, a warp does not.
    void pointerMotionWakes()
    {
        platform::PointerMotion motion;
        if (!motion.isAvailable())
            QSKIP("the X server offers no raw motion");
        QSignalSpy moved(&motion, &platform::PointerMotion::moved);
        QCursor::setPos(desktopSpot);
        QVERIFY(!moved.wait(300));
        QVERIFY(QProcess::execute("xdotool", {"mousemove_relative", "--", "-5", "5"}) == 0);
        QVERIFY(moved.wait(5000));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The X server must be up before the application picks its platform; the runners we start inherit it.
    testing::XvfbServer server;
    HaveX = server.startAsDisplay();
    QApplication app(argc, argv);
    TestPageProbe test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_page_probe.moc"
