// The floating window: its creation step's settings rules, its looks and menus, its commands and its close
// step with runners. The application folder, the runtime folder and the autostart folder are private.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "app/shell/UnitShow.h"
#include "app/shell/WebModule.h"
#include "core/UnitPublicDefine.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/settings/ServerUrls.h"
#include "logic/HotKeyText.h"
#include "platform/Platform.h"
#include "support/FakeClock.h"
#include "support/IsolatedApp.h"
#include "widgets/NimboApplication.h"
#include "widgets/SkinButton.h"

#include <memory>

namespace {

// A main window that notes the commands it is given.
class FakeMainWindow final : public QWidget, public MainWindowCommands {
public:
    // Keeps a reference to the list it is given, so that list must outlive the window; in these
    // tests it is FakeWebModule::commands, which lives as long as the test object.
    explicit FakeMainWindow(QList<QString>& commands) : commands_(commands)
    {
        setWindowTitle("FrmMain-DeskNimbo");
    }
    QWidget* widget() override { return this; }
    // Each command is noted as text, so openTab(3) appends "tab 3" and tests compare whole lists
    // of such strings.
    void openTab(int tab) override { commands_ << QStringLiteral("tab %1").arg(tab); }
    // Both numbers go into one entry, e.g. openCategory(2, 7) appends "category 2 7".
    void openCategory(int tab, int classId) override
    {
        commands_ << QStringLiteral("category %1 %2").arg(tab).arg(classId);
    }
    void openFolder(int folderId) override { commands_ << QStringLiteral("folder %1").arg(folderId); }

private:
    QList<QString>& commands_;
};

// Installed through SetWebModuleForTesting; it counts the main windows and question dialogs it was
// asked for and keeps the host it was handed, so tests can call that host's callbacks as a real
// main window would.
class FakeWebModule final : public WebWindowFactory {
public:
    // Every call counts one creation, replaces the kept host and returns a new FakeMainWindow that
    // writes into the shared commands list.
    MainWindowCommands* createMainWindow(AppModel, MainWindowHost given) override
    {
        ++created;
        // The host is kept so tests can later run host.closed and host.showSettings themselves.
        host = std::move(given);
        return new FakeMainWindow(commands);
    }
    void showQuestionDialog(QWidget*) override { ++questions; }
    int created = 0;
    int questions = 0;
    QList<QString> commands;
    MainWindowHost host;
};

// Searches only the menu's own actions, not submenus, and returns the first whose objectName
// matches, or nullptr when none does.
QAction* Item(QMenu* menu, const QString& name)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

}  // namespace

// module_ lives for the whole run while app_ is rebuilt for each test; init resets the module's
// counters, commands and host so one test's calls do not show up in the next.
class TestShowWindow final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void creationStep_data();
    void creationStep();
    void hotKeyFieldsFromSettings();
    void startWithArgumentOpensMainWindow();
    void looks();
    void menus();
    void trayIcon();
    void menuAppOpensTab_data();
    void menuAppOpensTab();
    void repeatedOpenKeepsOneMainWindow();
    void hideFloatingWindow();
    void mainWindowClosedAppliesTheRule_data();
    void mainWindowClosedAppliesTheRule();
    void settingsAskedByTheMainWindowOpenOverIt();
    void buttonsOpenAddresses_data();
    void buttonsOpenAddresses();
    void closeStepSavesPositionAndClosesRunners();
    void closeStepGivesUpOnHungRunner();
    void endOfSessionRunsTheCloseStep();

private:
    void writeConfig(const QString& text);
    std::unique_ptr<QProcess> startRunner(const QString& marker, const QStringList& extra = {});

    std::unique_ptr<testing::IsolatedApp> app_;
    FakeWebModule module_;
};

void TestShowWindow::initTestCase()
{
    // Installed once for the whole run; module_ is a member, so the pointer stays valid until the
    // test object goes away.
    SetWebModuleForTesting(&module_);
}

void TestShowWindow::init()
{
    // Errors of our handlers are reported at the handler's edge, never from inside event delivery.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("escaped its handler")));
    // Each test gets its own isolated application, and with it its own config.ini, errors and
    // opened lists.
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    app_->model();
    // These fields survive from one test to the next because module_ is a member, so they are
    // cleared here.
    module_.created = 0;
    module_.commands.clear();
    module_.host = {};
}

void TestShowWindow::cleanup()
{
    // Destroying the isolated application after each test lets the next init start from nothing.
    app_.reset();
}

void TestShowWindow::writeConfig(const QString& text)
{
    // Writing with WriteOnly replaces the whole config.ini, so each test's settings are only the
    // text it passes.
    QFile file(app_->path("config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Line ends become CRLF and the text is encoded with ToGbk, so "[App]\nTop=5\n" reaches the
    // disk as "[App]\r\nTop=5\r\n". The QString copy is needed because replace changes its object
    // and text is const.
    file.write(ToGbk(QString(text).replace("\n", "\r\n")));
}

void TestShowWindow::creationStep_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QPoint>("position");  // x < -9000: screen width - 200
    QTest::addColumn<bool>("updateTimer");
    QTest::addColumn<QString>("isFirstAfter");
    QTest::addColumn<QString>("error");  // "" = none; otherwise the rest of the step is skipped

    // The -10000 x is below -9000, so creationStep expects the screen-based place: on a screen
    // 1920 wide that is (1720, 100).
    const QPoint byScreen(-10000, 100);
    QTest::newRow("empty file") << "" << byScreen << true << ""
                                << "";
    // A saved place is kept as it is, even with a negative Left.
    QTest::newRow("saved position, even off screen") << "[App]\nTop=5\nLeft=-30\n"
                                                     << QPoint(-30, 5) << true << ""
                                                     << "";
    // With Top 2000 and Left 4000 the test expects the screen-based place, while the -30 row above
    // keeps its saved value.
    QTest::newRow("saved on a screen that is gone") << "[App]\nTop=2000\nLeft=4000\n"
                                                    << byScreen << true << ""
                                                    << "";
    // IsFirst=1 leaves the update timer stopped and is rewritten to "0"; with IsFirst=0 the timer
    // runs and the value stays "0".
    QTest::newRow("first start") << "[Update]\nIsFirst=1\n"
                                 << byScreen << false << "0"
                                 << "";
    QTest::newRow("not first") << "[Update]\nIsFirst=0\n"
                               << byScreen << true << "0"
                               << "";
    // Only IsUpdate=0 stops the update timer; the value 2 leaves it running like an absent key.
    QTest::newRow("updates off") << "[Options]\nIsUpdate=0\n"
                                 << byScreen << false << ""
                                 << "";
    QTest::newRow("updates other value") << "[Options]\nIsUpdate=2\n"
                                         << byScreen << true << ""
                                         << "";
    // After a bad Top the expected IsFirst is still "1", so the step ends before IsFirst is
    // handled; the position column is not checked when an error is expected.
    QTest::newRow("bad Top") << "[App]\nTop=abc\n[Update]\nIsFirst=1\n"
                             << QPoint() << false << "1"
                             << "'abc' is not a valid integer value";
    QTest::newRow("bad Left") << "[App]\nLeft=12px\n"
                              << QPoint() << false << ""
                              << "'12px' is not a valid integer value";
}

void TestShowWindow::creationStep()
{
    QFETCH(QString, config);
    QFETCH(QPoint, position);
    QFETCH(bool, updateTimer);
    QFETCH(QString, isFirstAfter);
    QFETCH(QString, error);
    // With an empty config the file is left as the isolated application made it.
    if (!config.isEmpty())
        writeConfig(config);

    // The second argument false means no start argument, so Timer1 must stay idle;
    // startWithArgumentOpensMainWindow covers true.
    TFrmShow window(app_->model(), false);
    auto* timerUpdate = window.findChild<QTimer*>("TimerUpdate");
    auto* pageWatch = window.findChild<QTimer*>("TimerPageWatch");
    QCOMPARE(timerUpdate->isActive(), updateTimer);
    if (updateTimer)
        QCOMPARE(timerUpdate->interval(), 300000);
    QCOMPARE(window.findChild<QTimer*>("Timer1")->isActive(), false);
    QCOMPARE(ReadConfig("Update", "IsFirst"), isFirstAfter);
    if (error.isEmpty()) {
        // The joined errors are printed on failure so an unexpected message is visible.
        QVERIFY2(app_->errors.isEmpty(), qPrintable(app_->errors.join("; ")));
        const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        // The sentinel row is turned into the right edge less 200, using the primary screen's
        // width.
        QCOMPARE(window.pos(), position.x() < -9000 ? QPoint(screenWidth - 200, position.y()) : position);
        // Ver is written only when the step finishes; on an error the key must stay empty, as the
        // else branch checks.
        QCOMPARE(ReadConfig("Update", "Ver"), QStringLiteral("V1.0.0.0"));
        QVERIFY(pageWatch->isActive());
    } else {
        // Exactly one error is expected, with this exact text.
        QCOMPARE(app_->errors, QStringList{error});
        QCOMPARE(ReadConfig("Update", "Ver"), QString());
        QVERIFY(!pageWatch->isActive());
    }
}

void TestShowWindow::hotKeyFieldsFromSettings()
{
    // The settings text gives shift before ctrl; the test expects both flags set all the same and
    // alt unset.
    writeConfig("[Options]\nHotKey=shift+ctrl+f5\n");
    TFrmShow window(app_->model(), false);
    const HotKeyChoice hotKey = window.hotKeyInUse();
    QVERIFY(hotKey.ctrl);
    QVERIFY(hotKey.shift);
    QVERIFY(!hotKey.alt);
    // The key part of the text is expected to end up as index 41.
    QCOMPARE(hotKey.index, 41);
    QVERIFY(app_->errors.isEmpty());
}

void TestShowWindow::startWithArgumentOpensMainWindow()
{
    // With true, the main window is not made in the constructor; Timer1 is started to make it
    // later.
    TFrmShow window(app_->model(), true);
    QVERIFY(window.findChild<QTimer*>("Timer1")->isActive());
    QCOMPARE(module_.created, 0);
    // QTRY_COMPARE runs the event loop for up to 2000 ms, which lets Timer1 fire and create the
    // window.
    QTRY_COMPARE_WITH_TIMEOUT(module_.created, 1, 2000);
    QVERIFY(window.mainWindow()->isVisible());
    QVERIFY(!window.findChild<QTimer*>("Timer1")->isActive());  // once only
}

void TestShowWindow::looks()
{
    TFrmShow window(app_->model(), false);
    QCOMPARE(window.windowTitle(), QStringLiteral("Nimbo桌面"));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // Masking with WindowType_Mask keeps only the window type bits, so the hint flags tested above
    // do not spoil the comparison with Qt::Tool.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(window.size(), QSize(100, 70));
    QCOMPARE(window.findChild<QWidget*>("Image1")->geometry(), QRect(0, 0, 100, 70));
    // The colour key's corners are cut out; the middle is not.
    QVERIFY(!window.mask().contains(QPoint(0, 0)));
    QVERIFY(!window.mask().contains(QPoint(99, 69)));
    QVERIFY(window.mask().contains(QPoint(50, 35)));

    struct Expected {
        const char* name;
        const char* hint;
        QRect place;
    };
    // Both the desk button and the arrow button carry the same hint, so each is expected to open
    // the main window.
    const Expected buttons[] = {{"BtnIe", "网址导航", {12, 9, 24, 24}},
                                {"BtnTaobao", "淘宝特卖", {37, 9, 24, 24}},
                                {"BtnFav", "收藏网址", {63, 9, 24, 24}},
                                {"BtnDesk", "打开Nimbo桌面", {12, 32, 73, 17}},
                                {"BtnArrow", "打开Nimbo桌面", {39, 50, 18, 10}}};
    for (const Expected& e : buttons) {
        auto* button = window.findChild<SkinButton*>(e.name);
        QVERIFY2(button, e.name);
        QCOMPARE(button->geometry(), e.place);
        QCOMPARE(button->toolTip(), QString::fromUtf8(e.hint));
        // The accessible name must equal the tooltip, so screen readers read the same text users
        // see on hover.
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 QString::fromUtf8(e.hint));
        QCOMPARE(button->transparentColor(), QColor(128, 128, 0));
        QVERIFY(!button->upPicture().isNull());
        QVERIFY(!button->isCheckable());
    }
}

void TestShowWindow::menus()
{
    TFrmShow window(app_->model(), false);
    // Each action becomes "objectName|text|Tag", with "-" and tag 0 for separators; e.g. the first
    // category item becomes "N16|网站导航|1".
    auto layout = [](QMenu* menu) {
        QStringList rows;
        for (QAction* a : menu->actions())
            rows << a->objectName() + "|" + (a->isSeparator() ? "-" : a->text()) + "|" +
                        QString::number(a->isSeparator() ? 0 : a->property("Tag").toInt());
        return rows;
    };
    QCOMPARE(
        layout(window.findChild<QMenu*>("PopupMenu1")),
        (QStringList{"N1|显示主窗口|0", "MenuQuick|快速启动|0", "N2|隐藏浮窗|0", "N4|-|0", "N3|软件设置|0"}));
    QCOMPARE(layout(window.findChild<QMenu*>("pMenuTrayIco")),
             (QStringList{"MenuShowMain|显示主窗口|0", "MenuQuickTray|快速启动|0", "N6|-|0", "N16|网站导航|1",
                          "N15|网址收藏|2", "N14|时尚购物|3", "N13|游戏娱乐|4", "N5|常用软件|5",
                          "MenuApp|应用宝库|6", "N9|-|0", "N10|官方主页|0", "N8|关于我们|0", "N17|在线升级|0",
                          "N18|意见反馈|0", "N11|-|0", "N7|设置中心|0", "N12|退出|0"}));
}

void TestShowWindow::trayIcon()
{
    TFrmShow window(app_->model(), false);
    auto* tray = window.findChild<QSystemTrayIcon*>("RzTrayIcon1");
    QVERIFY(tray);
    QCOMPARE(tray->toolTip(), QStringLiteral("Nimbo桌面 V1.0.0.0"));
    QCOMPARE(tray->contextMenu(), window.findChild<QMenu*>("pMenuTrayIco"));
    QVERIFY(!tray->icon().isNull());
    // The signal is emitted by hand, so no real tray click is needed; a Context activation must
    // not create the main window, a Trigger must.
    emit tray->activated(QSystemTrayIcon::Context);
    QCOMPARE(module_.created, 0);
    emit tray->activated(QSystemTrayIcon::Trigger);
    QCOMPARE(module_.created, 1);
    QVERIFY(window.mainWindow()->isVisible());
}

void TestShowWindow::menuAppOpensTab_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("tag");
    // Each row pairs an item with its tag, e.g. MenuApp with 6 is expected to record "tab 6".
    QTest::newRow("网站导航") << "N16" << 1;
    QTest::newRow("网址收藏") << "N15" << 2;
    QTest::newRow("时尚购物") << "N14" << 3;
    QTest::newRow("应用宝库") << "MenuApp" << 6;
}

// Before the main window was ever opened: it is created, shown and switched to the tab, whose button stays
// pressed.
void TestShowWindow::menuAppOpensTab()
{
    QFETCH(QString, item);
    QFETCH(int, tag);
    TFrmShow window(app_->model(), false);
    Item(window.findChild<QMenu*>("pMenuTrayIco"), item)->trigger();
    QCOMPARE(module_.created, 1);
    QVERIFY(window.mainWindow()->isVisible());
    // The list must hold only that one tab command, with nothing before or after it.
    QCOMPARE(module_.commands, QList<QString>{QStringLiteral("tab %1").arg(tag)});
}

void TestShowWindow::repeatedOpenKeepsOneMainWindow()
{
    TFrmShow window(app_->model(), false);
    window.showMainWindow();
    QWidget* first = window.mainWindow();
    // Hiding the first window checks that later calls show it again rather than building another.
    first->hide();
    window.showMainWindow();
    window.showMainWindow();
    // openTab also reuses the existing window: the count of windows made stays 1.
    window.openTab(3);
    QCOMPARE(module_.created, 1);
    QCOMPARE(window.mainWindow(), first);
    QVERIFY(first->isVisible());
    // A module that cannot give a main window leaves the command doing nothing.
    SetWebModuleForTesting(nullptr);
}

void TestShowWindow::hideFloatingWindow()
{
    // The previous test may have left no module installed, so module_ is set again before relying
    // on it.
    SetWebModuleForTesting(&module_);
    TFrmShow window(app_->model(), false);
    window.show();
    Item(window.findChild<QMenu*>("PopupMenu1"), "N2")->trigger();
    QVERIFY(!window.isVisible());
    // The N2 item hides the window and marks it as hidden by the user, which a plain hide() does
    // not.
    QVERIFY(window.hiddenByUser());
    // The tray still opens the main window.
    emit window.findChild<QSystemTrayIcon*>("RzTrayIcon1")->activated(QSystemTrayIcon::Trigger);
    QCOMPARE(module_.created, 1);
    // Opening the main window from the tray leaves the floating window hidden.
    QVERIFY(!window.isVisible());
}

void TestShowWindow::mainWindowClosedAppliesTheRule_data()
{
    // An empty value writes "IsShowFu=" with nothing after it, a case separate from 0.
    QTest::addColumn<QString>("isShowFu");
    QTest::addColumn<bool>("hiddenByUser");
    QTest::addColumn<bool>("visibleAfter");
    // Only IsShowFu 1 without a user hide brings the window back when the main window closes.
    QTest::newRow("IsShowFu 1 brings it back") << "1" << false << true;
    QTest::newRow("IsShowFu 1, hidden by the user: stays hidden") << "1" << true << false;
    QTest::newRow("IsShowFu 0 hides it") << "0" << false << false;
    QTest::newRow("no IsShowFu hides it") << "" << false << false;
}

// The main window tells the floating window that it closed; the floating window decides for itself.
void TestShowWindow::mainWindowClosedAppliesTheRule()
{
    QFETCH(QString, isShowFu);
    QFETCH(bool, hiddenByUser);
    QFETCH(bool, visibleAfter);
    writeConfig("[Options]\nIsShowFu=" + isShowFu + "\n");
    TFrmShow window(app_->model(), false);
    window.show();
    if (hiddenByUser)
        window.hideFloatingWindow();
    else
        window.hide();
    window.showMainWindow();
    // The host's closed callback is checked to be set before it is called.
    QVERIFY(module_.host.closed);
    module_.host.closed();
    QCOMPARE(window.isVisible(), visibleAfter);
}

void TestShowWindow::settingsAskedByTheMainWindowOpenOverIt()
{
    // The main menu's "软件设置" asks the floating window, which opens its settings dialog over the main
    // window.
    TFrmShow window(app_->model(), false);
    window.showMainWindow();
    QVERIFY(module_.host.showSettings);
    QWidget* parentSeen = nullptr;
    // showSettings runs the dialog modally, so this zero-delay timer fires inside the dialog's own
    // loop; it notes the dialog's parent and closes it so the call can return. If no modal widget
    // is up, parentSeen stays null and the comparison fails.
    QTimer::singleShot(0, [&parentSeen] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            parentSeen = dialog->parentWidget();
            dialog->close();
        }
    });
    module_.host.showSettings(window.mainWindow());
    QCOMPARE(parentSeen, window.mainWindow());
}

void TestShowWindow::buttonsOpenAddresses_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("address");
    // There is no fixed browser path here, so 网址导航 falls back to the default browser.
    QTest::newRow("BtnIe") << "BtnIe" << ShopUrl();
    // The Taobao button's address is the shop address with "taobao1.html" appended.
    QTest::newRow("BtnTaobao") << "BtnTaobao" << ShopUrl() + "taobao1.html";
}

// Pressed through assistive technology, as a screen reader or keyboard user would.
void TestShowWindow::buttonsOpenAddresses()
{
    QFETCH(QString, button);
    QFETCH(QString, address);
    TFrmShow window(app_->model(), false);
    window.show();
    QAccessibleInterface* access =
        QAccessible::queryAccessibleInterface(window.findChild<SkinButton*>(button));
    // The press goes through the accessibility action, not a mouse click.
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_COMPARE allows the address to be opened after doAction returns.
    QTRY_COMPARE(app_->opened, QStringList{address});

    // Cleared so the next check sees only what N10 opens; there plain QCOMPARE is used, so that
    // open must happen before trigger returns.
    app_->opened.clear();
    Item(window.findChild<QMenu*>("pMenuTrayIco"), "N10")->trigger();
    QCOMPARE(app_->opened, QStringList{PortalUrl()});
}

std::unique_ptr<QProcess> TestShowWindow::startRunner(const QString& marker, const QStringList& extra)
{
    auto runner = std::make_unique<QProcess>();
    // fake_runner is looked for next to the test executable, with the marker path as its first
    // argument.
    runner->start(QCoreApplication::applicationDirPath() + "/fake_runner", QStringList{marker} + extra);
    // Waits up to 10 s for its first line; anything but a line starting with "ready" counts as a
    // failed start and gives nullptr.
    if (!runner->waitForReadyRead(10000) || !runner->readLine().startsWith("ready"))
        return nullptr;
    return runner;
}

void TestShowWindow::closeStepSavesPositionAndClosesRunners()
{
    const QString marker1 = app_->scratch("runners") + "/1", marker2 = app_->scratch("runners") + "/2";
    auto runner1 = startRunner(marker1);
    auto runner2 = startRunner(marker2);
    QVERIFY(runner1 && runner2);
    // Both runners must be found by their window endpoint name before the close, so the empty
    // result after the close means something.
    QCOMPARE(platform::FindWindowEndpoints("FrmWebkioskNimbo").size(), 2);

    TFrmShow window(app_->model(), false);
    window.show();
    window.move(321, 45);
    window.close();
    // Top is the y and Left the x given to move, saved as text.
    QCOMPARE(ReadConfig("App", "Top"), QStringLiteral("45"));
    QCOMPARE(ReadConfig("App", "Left"), QStringLiteral("321"));
    // Both runners were told and are gone when the close step returns.
    QVERIFY(QFile::exists(marker1));
    QVERIFY(QFile::exists(marker2));
    QVERIFY(platform::FindWindowEndpoints("FrmWebkioskNimbo").isEmpty());
    QVERIFY(runner1->waitForFinished(2000));
    QVERIFY(runner2->waitForFinished(2000));
}

void TestShowWindow::closeStepGivesUpOnHungRunner()
{
    // --ignore-close makes this runner stay running when told to close.
    auto runner = startRunner(app_->scratch("runners") + "/stubborn", {"--ignore-close"});
    QVERIFY(runner);
    TFrmShow window(app_->model(), false);
    {
        // The clock lives only in this block, so it measures the close step alone.
        testing::FakeClock clock;
        window.close();
        // The whole wait on the program's clock, then no more than one last look.
        QVERIFY2(clock.elapsedMs() >= TFrmShow::RunnerCloseWaitMs,
                 qPrintable(QString::number(clock.elapsedMs())));
        // The step may overrun its wait by less than 100 ms, leaving room for one last check and
        // no second wait.
        QVERIFY2(clock.elapsedMs() < TFrmShow::RunnerCloseWaitMs + 100,
                 qPrintable(QString::number(clock.elapsedMs())));
    }
    // The close step left the runner running, so the test kills it and waits for it itself.
    QCOMPARE(runner->state(), QProcess::Running);  // left behind, not waited for
    runner->kill();
    runner->waitForFinished(2000);
}

void TestShowWindow::endOfSessionRunsTheCloseStep()
{
    // The end of the session reaches the application as a quit request while its loop runs; the windows are
    // closed on the way, so the floating window saves its position and announces the close step once.
    TFrmShow window(app_->model(), false);
    window.show();
    window.move(123, 67);
    QSignalSpy closing(&window, &TFrmShow::closing);
    // The Quit event is posted once the loop is running, as a session end reaches the application.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    // If the quit path never ends the loop, this ends it after 5 s so the checks below still run.
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit);  // a test that fails must still end
    QCoreApplication::exec();
    QCOMPARE(closing.count(), 1);
    QCOMPARE(ReadConfig("App", "Top"), QStringLiteral("67"));
    QCOMPARE(ReadConfig("App", "Left"), QStringLiteral("123"));
    // A later call runs nothing again: the closing count stays 1.
    window.CloseAndQuit();  // a later request from the system runs nothing again
    QCOMPARE(closing.count(), 1);
}

QTEST_MAIN(TestShowWindow)
#include "test_show_window.moc"
