/*
 * Checks the main window's rules that run without a web engine: how a category bar turns DBClass
 * rows into buttons, the floating-window rule applied on close, the URL date kept from the first
 * start, and how portal addresses are joined. Each test gets a fresh TestAppFolder from init. Bar
 * tests build an App.db with MakeAppDb, open it on the shared appDb_ connection and pass that
 * connection with a query to CategoryBar::Build. cleanup closes the connection before it drops the
 * folder, and clears the injected today function, so no database or clock carries into the next
 * test.
 */
#include <QApplication>
#include <QTest>

#include "app/shell/FloatRule.h"
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "desktop/main/MainTestData.h"
#include "mainwindow/CategoryBar.h"
#include "mainwindow/UrlDate.h"
#include "widgets/SkinButton.h"

// The main window's rules that need no web engine: the category bars, the floating window on close, UrlDate.
class TestMainRules final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void barOrdersByClassIdAndStacksButtons();
    void barTakesOnlyItsFlag_data();
    void barTakesOnlyItsFlag();
    void barPastThePanelIsCutOff();
    void barsAreExclusiveGroupsOfTheirOwn();

    void floatingWindowOnClose_data();
    void floatingWindowOnClose();

    void urlDateWrittenOnceOnFirstStart();
    void portalAddressKeepsPathUnescaped();

private:
    // Recreated in init for every test function and every data row, so each App.db and config.ini
    // written here starts empty.
    std::unique_ptr<TestAppFolder> folder_;
    // Closed in cleanup before folder_ is released, so the connection never outlives the folder
    // that holds its file.
    SqlConnection appDb_;
};

void TestMainRules::init()
{
    folder_ = std::make_unique<TestAppFolder>();
}

void TestMainRules::cleanup()
{
    appDb_.close();
    folder_.reset();
    // Clears any today override, such as the one urlDateWrittenOnceOnFirstStart installs, so it
    // cannot leak into the next test.
    SetTodayFunction({});
}

void TestMainRules::barOrdersByClassIdAndStacksButtons()
{
    const QString db = folder_->path("App.db");
    // Rows are ClassId, caption, flag and hint, inserted out of ClassId order, with an empty hint
    // on 5 and a query string with & on 3. This shows that the bar follows the query's order and
    // copies hints verbatim.
    QVERIFY(MakeAppDb(db, {{7, QString::fromUtf8("七"), 0, "DeskNimbo/site/7.html"},
                           {3, QString::fromUtf8("三"), 0, "DeskNimbo/site/3.html?x=1&y=2"},
                           {5, QString::fromUtf8("五"), 0, ""}}));
    QVERIFY(appDb_.open(db, QString::fromLatin1(DatabasePassword)));
    QWidget window;
    CategoryBar bar("PnlSiteLeft", "SiteRzBtn", 2, &window);
    // The last argument asks for hints; barTakesOnlyItsFlag shows that false leaves every hint
    // empty.
    bar.Build(appDb_, "select * from DBClass where nFlag = 0 order by ClassId", true);

    QCOMPARE(bar.buttonCount(), 3);
    // Buttons are named prefix plus their index in query order and stacked 36 pixels apart from y
    // 0, each 103 wide and 36 high; index 2 sits at 2 × 36 = 72.
    const struct {
        const char* name;
        int tag;
        const char* caption;
        const char* hint;
        int top;
    } expected[] = {{"SiteRzBtn0", 3, "三", "DeskNimbo/site/3.html?x=1&y=2", 0},
                    {"SiteRzBtn1", 5, "五", "", 36},
                    {"SiteRzBtn2", 7, "七", "DeskNimbo/site/7.html", 72}};
    for (const auto& e : expected) {
        auto* button = window.findChild<SkinButton*>(e.name);
        QVERIFY2(button, e.name);
        QCOMPARE(button->tag(), e.tag);
        QCOMPARE(button->text(), QString::fromUtf8(e.caption));
        QCOMPARE(button->hint(), QString::fromUtf8(e.hint));
        QCOMPARE(button->geometry(), QRect(0, e.top, 103, 36));
        QVERIFY(button->font().bold());
        QCOMPARE(button->fontColor(), QColor(Qt::black));
    }
    // firstButton is the one at index 0, the smallest ClassId under this query, not the first row
    // inserted.
    QCOMPARE(bar.firstButton(), window.findChild<SkinButton*>("SiteRzBtn0"));

    QList<SkinButton*> clicked;
    // The signal carries the clicked button itself, so the list should hold exactly that one
    // pointer.
    connect(&bar, &CategoryBar::categoryClicked, this, [&clicked](SkinButton* b) { clicked.append(b); });
    window.findChild<SkinButton*>("SiteRzBtn2")->click();
    QCOMPARE(clicked, QList<SkinButton*>{window.findChild<SkinButton*>("SiteRzBtn2")});
}

void TestMainRules::barTakesOnlyItsFlag_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("withHint");
    QTest::addColumn<QStringList>("captions");
    // Flag 3 matches no row, so the bar must end with no buttons and a null firstButton.
    QTest::newRow("software bar") << 1 << true << QStringList{"soft11", "soft12"};
    QTest::newRow("application bar, no hint") << 2 << false << QStringList{"app21"};
    QTest::newRow("no category of the flag") << 3 << true << QStringList{};
}

void TestMainRules::barTakesOnlyItsFlag()
{
    QFETCH(int, flag);
    QFETCH(bool, withHint);
    QFETCH(QStringList, captions);
    const QString db = folder_->path("App.db");
    // Rows of flags 0, 1 and 2, with soft12 inserted before soft11, so a correct filter returns
    // only its own flag's rows, ordered by ClassId.
    QVERIFY(MakeAppDb(db, {{1, "site1", 0, "s1"},
                           {12, "soft12", 1, "p12"},
                           {11, "soft11", 1, "p11"},
                           {21, "app21", 2, "a21"}}));
    QVERIFY(appDb_.open(db, QString::fromLatin1(DatabasePassword)));
    QWidget window;
    CategoryBar bar("Pnl", "Btn", 3, &window);
    bar.Build(appDb_, QStringLiteral("select * from DBClass where nFlag = %1 order by ClassId").arg(flag),
              withHint);
    // Looked up under the bar, not the window, so the buttons must be the bar's own descendants.
    const auto buttons = bar.findChildren<SkinButton*>();
    QCOMPARE(buttons.size(), captions.size());
    QCOMPARE(bar.firstButton() != nullptr, !captions.isEmpty());
    for (int k = 0; k < captions.size(); ++k) {
        auto* button = bar.findChild<SkinButton*>(QStringLiteral("Btn%1").arg(k));
        QVERIFY(button);
        QCOMPARE(button->text(), captions.at(k));
        // Every row has a non-empty hint, so an empty hint can only come from withHint being
        // false.
        QCOMPARE(button->hint().isEmpty(), !withHint);
    }
}

void TestMainRules::barPastThePanelIsCutOff()
{
    QList<CategoryRow> rows;
    // Ten rows with ClassIds 100 to 109, more than the panel set below can show.
    for (int i = 0; i < 10; ++i)
        rows.append({100 + i, QStringLiteral("c%1").arg(i), 0, QStringLiteral("p%1").arg(i)});
    const QString db = folder_->path("App.db");
    QVERIFY(MakeAppDb(db, rows));
    QVERIFY(appDb_.open(db, QString::fromLatin1(DatabasePassword)));
    QWidget window;
    CategoryBar bar("PnlSiteLeft", "SiteRzBtn", 2, &window);
    // A panel 323 high. Button 8 spans y 288 to 323, because QRect's bottom is top + height − 1,
    // so it reaches the bottom edge, and button 9 at y 324 lies wholly outside.
    bar.setGeometry(0, 0, 103, 323);
    bar.Build(appDb_, "select * from DBClass where nFlag = 0 order by ClassId", true);
    // All ten are still built and placed at 36 × k; rows that do not fit are kept, not dropped.
    QCOMPARE(bar.buttonCount(), 10);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(bar.findChild<SkinButton*>(QStringLiteral("SiteRzBtn%1").arg(k))->y(), 36 * k);
    QVERIFY(bar.findChild<SkinButton*>("SiteRzBtn8")->geometry().bottom() >= bar.height());
}

void TestMainRules::barsAreExclusiveGroupsOfTheirOwn()
{
    const QString db = folder_->path("App.db");
    QVERIFY(MakeAppDb(db, {{1, "a", 0, "a"}, {2, "b", 0, "b"}, {3, "c", 1, "c"}, {4, "d", 1, "d"}}));
    QVERIFY(appDb_.open(db, QString::fromLatin1(DatabasePassword)));
    QWidget window;
    // Two bars share one parent window, so any grouping of buttons by parent alone would mix their
    // selections.
    CategoryBar site("PnlSiteLeft", "SiteRzBtn", 2, &window);
    CategoryBar soft("PnlSoftLeft", "SoftRzBtn", 3, &window);
    site.Build(appDb_, "select * from DBClass where nFlag = 0 order by ClassId", true);
    soft.Build(appDb_, "select * from DBClass where nFlag = 1 order by ClassId", true);
    auto* site0 = window.findChild<SkinButton*>("SiteRzBtn0");
    auto* site1 = window.findChild<SkinButton*>("SiteRzBtn1");
    auto* soft0 = window.findChild<SkinButton*>("SoftRzBtn0");
    site0->click();
    soft0->click();
    QVERIFY(site0->isSelected());  // a click in the other bar leaves this bar's choice alone
    QVERIFY(soft0->isSelected());
    // A second click inside the site bar moves its selection off site0 while soft0 stays down:
    // each bar is an exclusive group of its own.
    site1->click();
    QVERIFY(!site0->isSelected());
    QVERIFY(site1->isSelected());
    QVERIFY(soft0->isSelected());
}

void TestMainRules::floatingWindowOnClose_data()
{
    QTest::addColumn<QString>("isShowFu");
    QTest::addColumn<bool>("floatHidden");
    QTest::addColumn<bool>("visibleBefore");
    QTest::addColumn<bool>("visibleAfter");
    // Only the exact text "1" keeps the floating window shown on close, and it brings back a
    // hidden one. "0", empty and "2" all hide it, and floatHidden, the user's own hide, wins even
    // over "1".
    QTest::newRow("IsShowFu 1, shown before") << "1" << false << true << true;
    QTest::newRow("IsShowFu 1, was hidden, comes back") << "1" << false << false << true;
    QTest::newRow("IsShowFu 1, hidden by the user, stays hidden") << "1" << true << false << false;
    QTest::newRow("IsShowFu 0 hides it") << "0" << false << true << false;
    QTest::newRow("IsShowFu 0, hidden by the user") << "0" << true << false << false;
    QTest::newRow("empty IsShowFu hides it") << "" << false << true << false;
    QTest::newRow("IsShowFu 2 hides it") << "2" << false << true << false;
}

void TestMainRules::floatingWindowOnClose()
{
    QFETCH(QString, isShowFu);
    QFETCH(bool, floatHidden);
    QFETCH(bool, visibleBefore);
    QFETCH(bool, visibleAfter);
    WriteConfig("Options", "IsShowFu", isShowFu);
    // Read back through Settings, so the test covers how the ini text becomes showFloatOnClose as
    // well as the rule itself.
    const bool showFloat = Settings(GetAppPath() + "config.ini").showFloatOnClose();
    QWidget floating;
    floating.setVisible(visibleBefore);
    ApplyFloatingWindowRule(showFloat, floatHidden, &floating);
    QCOMPARE(floating.isVisible(), visibleAfter);
    ApplyFloatingWindowRule(showFloat, floatHidden, nullptr);  // no floating window yet: nothing to do
}

void TestMainRules::urlDateWrittenOnceOnFirstStart()
{
    // A fixed today makes the stored value predictable.
    SetTodayFunction([] { return QDate(2026, 3, 4); });
    // Starts from a config with no App/UrlDate key, as on a first start.
    QCOMPARE(ReadConfig("App", "UrlDate"), QString());
    Settings settings(GetAppPath() + "config.ini");
    // LoadUrlDate formats today as yyyyMMdd, stores it under App/UrlDate and returns it.
    QCOMPARE(LoadUrlDate(settings), QStringLiteral("20260304"));
    QCOMPARE(ReadConfig("App", "UrlDate"), QStringLiteral("20260304"));

    // A later start on another day keeps the first date.
    SetTodayFunction([] { return QDate(2027, 12, 31); });
    // A second Settings over the same file stands for a later start; its different today must not
    // replace the stored date.
    Settings later(GetAppPath() + "config.ini");
    QCOMPARE(LoadUrlDate(later), QStringLiteral("20260304"));
    QCOMPARE(ReadConfig("App", "UrlDate"), QStringLiteral("20260304"));
}

void TestMainRules::portalAddressKeepsPathUnescaped()
{
    // The address is built as base + path + '?' + date, and the space in the path stays unescaped.
    QCOMPARE(PortalPageAddress("http://p.test/", "DeskNimbo/site/a b.html", "20260304"),
             QStringLiteral("http://p.test/DeskNimbo/site/a b.html?20260304"));
}

// QTEST_MAIN builds the application object and runs every private slot, with init before and
// cleanup after each one.
QTEST_MAIN(TestMainRules)
#include "test_main_rules.moc"
