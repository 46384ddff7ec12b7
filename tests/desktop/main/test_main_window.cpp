/*
 * Drives the full main window, TFrmMain, over a private application folder. The folder's
 * environment sets the portal and shop addresses, today is fixed, Search.db holds three engines
 * with the second selected, and App.db holds two categories for each of flags 0, 1 and 2. Page
 * loads never reach a browser: SetPageNavigator records each view name and address into
 * navigations_, and the folder's app object collects opened addresses, messages and errors.
 * makeWindow wires the host's closed callback to a counter. Tests click skin buttons by object
 * name, then check selection, loaded flags, the stacked page index and the recorded addresses.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include "app/tools/ToolsRow.h"
#include "core/UnitPublicDefine.h"
#include "desktop/main/MainTestData.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/PortalPages.h"
#include "mainwindow/SearchBar.h"
#include "mainwindow/UnitMain.h"
#include "mainwindow/UrlDate.h"
#include "web/WebEngineSetup.h"
#include "web/WebView.h"
#include "widgets/NimboApplication.h"
#include "widgets/SkinButton.h"

namespace {
// Base addresses handed to the window through the environment; every expected portal or shop
// address below starts with one of them.
const QString Portal = QStringLiteral("http://portal.test/");
const QString Shop = QStringLiteral("http://shop.test/");
}  // namespace

// The main window over a private application folder: every address it navigates or opens is recorded.
class TestMainWindow final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void creationOpensFirstSiteCategory();
    void firstVisitWorkIsDoneOnce();
    void shoppingAndGamesReloadOnEveryClick();
    void categoryClicksNavigateTheirBrowser();
    void trayStyleSelectionOfTabSix();
    void closedAppDbGivesEmptyBarsAndOneMessage();
    void versionLabelShowsVer();
    void urlDateOfFirstStartIsUsed();
    void searchOpensEncodedQuery();
    void searchEngineChoiceAndEmptyText();
    void brokenTemplateIsReportedAndOpensNothing();
    void launchIconsAndHomePage();
    void closeHidesAndTellsTheFloatingWindow();
    void commandsOpenTabsAndCategories();
    void everyButtonHasAnAccessibleName();

private:
    std::unique_ptr<TFrmMain> makeWindow();
    QStringList navigated(const QString& view) const;
    // Returns null when no button has that name, which creationOpensFirstSiteCategory uses to show
    // a bar is not built yet.
    SkinButton* button(TFrmMain* w, const QString& name) const { return w->findChild<SkinButton*>(name); }

    std::unique_ptr<TestAppFolder> folder_;
    // View object name and address for each navigation, in the order they happened.
    QList<QPair<QString, QString>> navigations_;
    // Counts calls of the host's closed callback.
    int closedTold_ = 0;
};

void TestMainWindow::init()
{
    // Errors of our handlers are reported at the handler's edge, never from inside event delivery.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("escaped its handler")));
    folder_ = std::make_unique<TestAppFolder>();
    navigations_.clear();
    closedTold_ = 0;
    // Set before any window is made, so every address the window produces starts with Portal or
    // Shop.
    folder_->app().setEnv("NIMBO_PORTAL_URL", Portal.toUtf8());
    folder_->app().setEnv("NIMBO_SHOP_URL", Shop.toUtf8());
    // Replaces real navigation with recording; the view's object name (WB1, WB2 and so on) tells
    // which tab's browser was asked.
    SetPageNavigator([this](NimboWebView* view, const QString& address) {
        navigations_.append({view->objectName(), address});
    });
    // Fixed today, which becomes the ?date suffix on every portal address unless App/UrlDate
    // already holds a value.
    SetTodayFunction([] { return QDate(2026, 5, 6); });
    // Read by the version label at construction.
    WriteConfig("Update", "Ver", "2.1.0");
    folder_->writeSearchDb(3, 1);
    // Within each flag the higher ClassId is inserted first, so the first button, the smallest
    // ClassId, differs from the first row. Flag 0 feeds tab 1 (WB1), flag 1 tab 5 (WB4) and flag 2
    // tab 6; the flag-2 rows have no hint.
    QVERIFY(MakeAppDb(folder_->path("App.db"), {{7, "site7", 0, "DeskNimbo/site/7.html"},
                                                {3, "site3", 0, "DeskNimbo/site/3.html"},
                                                {12, "soft12", 1, "DeskNimbo/soft/12.html"},
                                                {11, "soft11", 1, "DeskNimbo/soft/11.html"},
                                                {22, "app22", 2, ""},
                                                {21, "app21", 2, ""}}));
}

void TestMainWindow::cleanup()
{
    // Cleared first because its lambda captures this and writes to navigations_.
    SetPageNavigator({});
    SetTodayFunction({});
    folder_.reset();
}

std::unique_ptr<TFrmMain> TestMainWindow::makeWindow()
{
    // The window reports a close through host.closed, which only counts here.
    MainWindowHost host;
    host.closed = [this] { ++closedTold_; };
    return std::make_unique<TFrmMain>(folder_->model(), std::move(host));
}

// Keeps arrival order, so last() is the most recent load of that view.
QStringList TestMainWindow::navigated(const QString& view) const
{
    QStringList addresses;
    for (const auto& n : navigations_)
        if (n.first == view)
            addresses.append(n.second);
    return addresses;
}

void TestMainWindow::creationOpensFirstSiteCategory()
{
    auto w = makeWindow();
    // Construction itself must record no error.
    QVERIFY(folder_->app().errors.isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Nimbo桌面"));
    QCOMPARE(w->size(), QSize(792, 573));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->appDbOpen());
    QCOMPARE(w->searchDbPath(), folder_->path("Search.db"));
    QCOMPARE(w->toolsPage(), 1);
    // Tab 1 is selected, its bar built and its smallest ClassId opened in WB1; nothing else was loaded.
    QVERIFY(w->siteLoaded());
    QVERIFY(!w->favLoaded() && !w->softLoaded() && !w->appLoaded());
    QCOMPARE(navigations_.size(), 1);
    // The smallest site ClassId, 3, joined as Portal + hint + '?' + urlDate.
    QCOMPARE(navigated("WB1"), QStringList{Portal + "DeskNimbo/site/3.html?20260506"});
    // The selected tab's caption is black, the others white.
    QVERIFY(button(w.get(), "RzTabBtn1")->isSelected());
    QCOMPARE(button(w.get(), "RzTabBtn1")->fontColor(), QColor(Qt::black));
    QCOMPARE(button(w.get(), "RzTabBtn2")->fontColor(), QColor(Qt::white));
    QVERIFY(button(w.get(), "SiteRzBtn0")->isSelected());
    QCOMPARE(button(w.get(), "SiteRzBtn0")->tag(), 3);
    // Tab n shows page n − 1: tab 1 is page 0, tab 2 page 1, tab 6 page 5.
    QCOMPARE(w->pages()->Notebook1->currentIndex(), 0);
    // The soft bar is only built on the first visit to tab 5.
    QVERIFY(!button(w.get(), "SoftRzBtn0"));
}

void TestMainWindow::firstVisitWorkIsDoneOnce()
{
    auto w = makeWindow();
    const auto tab = [&](int n) { button(w.get(), QStringLiteral("RzTabBtn%1").arg(n))->click(); };
    tab(2);
    QVERIFY(w->favLoaded());
    QCOMPARE(w->pages()->Notebook1->currentIndex(), 1);
    // Returning to tab 1, twice, must neither rebuild its bar nor load its first category again.
    tab(1);
    tab(1);
    QCOMPARE(w->findChildren<SkinButton*>(QRegularExpression("^SiteRzBtn")).size(), 2);  // built once
    QCOMPARE(navigated("WB1").size(), 1);  // and the first category not opened again
    tab(5);
    tab(5);
    QVERIFY(w->softLoaded());
    QCOMPARE(w->findChildren<SkinButton*>(QRegularExpression("^SoftRzBtn")).size(), 2);
    // Tab 5 opens its smallest flag-1 ClassId, 11, in WB4, and only once despite two clicks.
    QCOMPARE(navigated("WB4"), QStringList{Portal + "DeskNimbo/soft/11.html?20260506"});
    tab(6);
    tab(6);
    QVERIFY(w->appLoaded());
    QCOMPARE(w->findChildren<SkinButton*>(QRegularExpression("^AppRzBtn")).size(), 2);
    // The application bar also selects its first button, ClassId 21, whose hint is empty like all
    // flag-2 rows.
    QVERIFY(button(w.get(), "AppRzBtn0")->isSelected());
    QCOMPARE(button(w.get(), "AppRzBtn0")->tag(), 21);
    QCOMPARE(button(w.get(), "AppRzBtn0")->hint(), QString());
    QCOMPARE(w->pages()->Notebook1->currentIndex(), 5);
    // The exclusive tab group and the bars' own groups do not disturb each other.
    QVERIFY(button(w.get(), "RzTabBtn6")->isSelected());
    QVERIFY(!button(w.get(), "RzTabBtn1")->isSelected());
    QVERIFY(button(w.get(), "SiteRzBtn0")->isSelected());
    QVERIFY(button(w.get(), "SoftRzBtn0")->isSelected());
}

void TestMainWindow::shoppingAndGamesReloadOnEveryClick()
{
    auto w = makeWindow();
    // Tab 4 clicked twice loads WB3 twice, and tab 3 loads WB2 once: these tabs navigate on every
    // click rather than only on their first visit.
    button(w.get(), "RzTabBtn4")->click();
    button(w.get(), "RzTabBtn4")->click();
    button(w.get(), "RzTabBtn3")->click();
    const QString games = Portal + "DeskNimbo/Template/game/game.html?20260506";
    QCOMPARE(navigated("WB3"), (QStringList{games, games}));
    QCOMPARE(navigated("WB2"), QStringList{Portal + "DeskNimbo/Template/buy/buy.html?20260506"});
    QCOMPARE(w->pages()->Notebook1->currentIndex(), 2);
    QCOMPARE(button(w.get(), "RzTabBtn3")->fontColor(), QColor(Qt::black));
    QCOMPARE(button(w.get(), "RzTabBtn4")->fontColor(), QColor(Qt::white));
}

void TestMainWindow::categoryClicksNavigateTheirBrowser()
{
    auto w = makeWindow();
    // SiteRzBtn1 is ClassId 7, the second in ClassId order.
    button(w.get(), "SiteRzBtn1")->click();
    QCOMPARE(navigated("WB1").last(), Portal + "DeskNimbo/site/7.html?20260506");
    QVERIFY(button(w.get(), "SiteRzBtn1")->isSelected());
    QVERIFY(!button(w.get(), "SiteRzBtn0")->isSelected());
    button(w.get(), "RzTabBtn5")->click();
    button(w.get(), "SoftRzBtn1")->click();
    QCOMPARE(navigated("WB4").last(), Portal + "DeskNimbo/soft/12.html?20260506");
    // Category clicks load the embedded views only; nothing is opened outside the window.
    QVERIFY(folder_->app().opened.isEmpty());
}

void TestMainWindow::trayStyleSelectionOfTabSix()
{
    // What the floating window does for its tray item: click the named tab, then set it down.
    auto w = makeWindow();
    auto* tab = w->findChild<SkinButton*>("RzTabBtn6");
    QVERIFY(tab);
    tab->click();
    // Setting the clicked tab down again must still leave exactly one tab selected.
    tab->setSelected(true);
    QVERIFY(w->appLoaded());
    QCOMPARE(w->pages()->Notebook1->currentIndex(), 5);
    QVERIFY(w->pages()->Notebook1->widget(5)->objectName() == "Note6");
    int down = 0;
    for (int n = 1; n <= 6; ++n)
        down += button(w.get(), QStringLiteral("RzTabBtn%1").arg(n))->isSelected() ? 1 : 0;
    QCOMPARE(down, 1);
}

void TestMainWindow::closedAppDbGivesEmptyBarsAndOneMessage()
{
    // Without App.db the database cannot open, and construction reports it as a message rather
    // than an error.
    QFile::remove(folder_->path("App.db"));
    auto w = makeWindow();
    QVERIFY(!w->appDbOpen());
    QCOMPARE(folder_->app().messages.size(), 1);
    QVERIFY(folder_->app().messages.first().startsWith('3'));
    // Visiting tabs 5, 6 and 1, and then 5 and 6 again, marks each loaded without building
    // buttons, navigating or adding messages.
    for (int n : {5, 6, 1, 5, 6}) {
        button(w.get(), QStringLiteral("RzTabBtn%1").arg(n))->click();
    }
    QVERIFY(w->siteLoaded() && w->softLoaded() && w->appLoaded());
    QVERIFY(w->findChildren<SkinButton*>(QRegularExpression("RzBtn\\d")).isEmpty());
    QVERIFY(navigations_.isEmpty());
    QCOMPARE(folder_->app().messages.size(), 1);
    QVERIFY(folder_->app().errors.isEmpty());
    button(w.get(), "RzTabBtn4")->click();  // the games tab does not need App.db
    QCOMPARE(navigated("WB3").size(), 1);
}

void TestMainWindow::versionLabelShowsVer()
{
    // The value is padded with spaces: the label must equal the prefix plus what ReadConfig
    // returns, and end in the text without its trailing space.
    WriteConfig("Update", "Ver", " 3.0 beta ");
    auto w = makeWindow();
    auto* label = w->findChild<QLabel*>("LblVersion");
    QVERIFY(label);
    QCOMPARE(label->text(), QString::fromUtf8("主程序版本：") + ReadConfig("Update", "Ver"));
    QVERIFY(label->text().endsWith("3.0 beta"));
}

void TestMainWindow::urlDateOfFirstStartIsUsed()
{
    // A stored UrlDate wins over today, is used in the first address and is not rewritten.
    WriteConfig("App", "UrlDate", "20200102");
    auto w = makeWindow();
    QCOMPARE(w->urlDate(), QStringLiteral("20200102"));
    QCOMPARE(navigated("WB1"), QStringList{Portal + "DeskNimbo/site/3.html?20200102"});
    QCOMPARE(ReadConfig("App", "UrlDate"), QStringLiteral("20200102"));
}

void TestMainWindow::searchOpensEncodedQuery()
{
    auto w = makeWindow();
    auto* edit = w->findChild<QLineEdit*>("EdtSearch");
    auto* clear = button(w.get(), "BtnCloseKey");
    QVERIFY(edit && clear);
    // Shown and exposed so that isVisible on the clear button reflects the button's own state; a
    // child of a hidden window is never visible.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(!clear->isVisible());
    // The clear button appears as soon as the edit holds text.
    edit->setText(QString::fromUtf8("  中文 a&b#c  "));
    QVERIFY(clear->isVisible());
    QTest::keyClick(edit, Qt::Key_Return);
    // Surrounding spaces are trimmed and the rest percent-encoded as UTF-8, so the space becomes
    // %20, & becomes %26 and # becomes %23, then placed in engine 1's template.
    QCOMPARE(folder_->app().opened, QStringList{"https://e1.test/?q=%E4%B8%AD%E6%96%87%20a%26b%23c"});
    button(w.get(), "BtnSearch")->click();
    QCOMPARE(folder_->app().opened.size(), 2);
    // Clearing empties the edit, hides the button again and gives the edit focus.
    clear->click();
    QCOMPARE(edit->text(), QString());
    QVERIFY(!clear->isVisible());
    QVERIFY(edit->hasFocus());
}

void TestMainWindow::searchEngineChoiceAndEmptyText()
{
    auto w = makeWindow();
    auto* search = button(w.get(), "BtnSearch");
    QCOMPARE(search->text(), QStringLiteral("Engine1"));  // title of IsSelect at start
    QCOMPARE(w->searchBar()->searchIndex(), 1);
    QMenu* menu = w->searchBar()->menu();
    // One entry per engine, named MenuSearch plus the index, with the index as its data and an
    // icon.
    QCOMPARE(menu->actions().size(), 3);
    for (int i = 0; i < 3; ++i) {
        QAction* entry = menu->actions().at(i);
        QCOMPARE(entry->objectName(), QStringLiteral("MenuSearch%1").arg(i));
        QCOMPARE(entry->text(), QStringLiteral("Engine%1").arg(i));
        QCOMPARE(entry->data().toInt(), i);
        QVERIFY(!entry->icon().isNull());
    }
    // Choosing engine 2 switches the button caption to that engine's titleBtn and the index to 2.
    menu->actions().at(2)->trigger();
    QCOMPARE(search->text(), QStringLiteral("Search2"));  // titleBtn after a choice
    QCOMPARE(w->searchBar()->searchIndex(), 2);

    auto* edit = w->findChild<QLineEdit*>("EdtSearch");
    // Text of only spaces opens nothing, by Return or by the button.
    edit->setText("   ");
    QTest::keyClick(edit, Qt::Key_Return);
    search->click();
    QVERIFY(folder_->app().opened.isEmpty());

    // Hiding and showing again keeps the chosen engine.
    w->show();
    // BtnClose hides the window, as closeHidesAndTellsTheFloatingWindow checks; the engine choice
    // must survive.
    button(w.get(), "BtnClose")->click();
    w->show();
    edit->setText("x");
    search->click();
    QCOMPARE(folder_->app().opened, QStringList{"https://e2.test/?q=x"});
}

void TestMainWindow::brokenTemplateIsReportedAndOpensNothing()
{
    // Engine 1's template gains a second placeholder, %d, which the search cannot fill.
    WriteIniValue("Search", "url1", "https://e1.test/?q=%s&n=%d", folder_->path("Search.db"));
    auto w = makeWindow();
    w->findChild<QLineEdit*>("EdtSearch")->setText("x");
    // ReportErrors returns false because the click fails. The failure is recorded as one error
    // naming the %d, and nothing is opened.
    QVERIFY(!ReportErrors([&] { w->searchBar()->BtnSearchClick(); }));
    QCOMPARE(folder_->app().errors.size(), 1);
    QVERIFY(folder_->app().errors.first().contains("%d"));
    QVERIFY(folder_->app().opened.isEmpty());
}

void TestMainWindow::launchIconsAndHomePage()
{
    auto w = makeWindow();
    // RzBmpTemp opens the shop, BtnTaobao a page under it, and menu action N8 the portal, in that
    // order.
    button(w.get(), "RzBmpTemp")->click();
    button(w.get(), "BtnTaobao")->click();
    w->mainMenu()->findChild<QAction*>("N8")->trigger();
    QCOMPARE(folder_->app().opened, (QStringList{Shop, Shop + "taobao1.html", Portal}));
    QStringList captions;
    // Separators are written as "-" so the menu's layout can be compared as one list.
    for (QAction* a : w->mainMenu()->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{QString::fromUtf8("软件设置"), "-", QString::fromUtf8("意见反馈"),
                                    QString::fromUtf8("软件主页"), QString::fromUtf8("关于我们")}));
}

void TestMainWindow::closeHidesAndTellsTheFloatingWindow()
{
    auto w = makeWindow();
    w->show();
    // Closing hides the window and calls the host's closed callback once.
    button(w.get(), "BtnClose")->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(closedTold_, 1);  // the floating window decides whether it shows itself again
    QVERIFY(w->siteLoaded());  // hidden, not destroyed: the state stays
}

void TestMainWindow::commandsOpenTabsAndCategories()
{
    auto w = makeWindow();
    w->show();
    // openTab selects the tab exclusively and shows its page, tab 3 being page 2.
    w->openTab(3);
    QVERIFY(button(w.get(), "RzTabBtn3")->isSelected());
    QVERIFY(!button(w.get(), "RzTabBtn1")->isSelected());
    QCOMPARE(w->pages()->Notebook1->currentIndex(), 2);
    // A category by its ClassId: its tab first (built at its first visit), then the category's page.
    w->openCategory(5, 12);
    QVERIFY(button(w.get(), "RzTabBtn5")->isSelected());
    QVERIFY(button(w.get(), "SoftRzBtn1")->isSelected());
    QCOMPARE(navigated("WB4").last(), Portal + "DeskNimbo/soft/12.html?20260506");
    w->openCategory(1, 7);
    QVERIFY(button(w.get(), "SiteRzBtn1")->isSelected());
    QVERIFY(!button(w.get(), "SiteRzBtn0")->isSelected());
    QCOMPARE(navigated("WB1").last(), Portal + "DeskNimbo/site/7.html?20260506");
    // The tools row's link to the application treasury.
    emit w->findChild<ToolsRow*>()->applicationsWanted();
    QVERIFY(button(w.get(), "RzTabBtn6")->isSelected());
    QVERIFY(w->appLoaded());
    // A category that does not exist opens its tab and nothing more.
    const int before = navigations_.size();
    w->openCategory(1, 999);
    QCOMPARE(navigations_.size(), before);
    QVERIFY(button(w.get(), "SiteRzBtn1")->isSelected());
}

void TestMainWindow::everyButtonHasAnAccessibleName()
{
    auto w = makeWindow();
    button(w.get(), "RzTabBtn5")->click();
    button(w.get(), "RzTabBtn6")->click();
    // Tabs 5 and 6 are visited first, so their bars' buttons exist and are checked too.
    for (SkinButton* b : w->findChildren<SkinButton*>()) {
        // A button with no accessible name passes on its text.
        const QString name = b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
        QVERIFY2(!name.isEmpty(), qPrintable(b->objectName()));
    }
    QCOMPARE(button(w.get(), "BtnSet")->accessibleName(), QString::fromUtf8("主菜单"));
    QCOMPARE(button(w.get(), "BtnClose")->accessibleName(), QString::fromUtf8("关闭"));
}

int main(int argc, char** argv)
{
    // Web engine data and runtime files go to a temporary folder, not the user's own directories.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    // Called before QApplication is constructed, in the order this function keeps.
    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    TestMainWindow test;
    // Runs every private slot, with init before and cleanup after each one.
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
