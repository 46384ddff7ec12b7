// The favourites page: its commands, their dialogs and questions, backup and restore.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "FavFixture.h"
#include "ModalAnswer.h"
#include "app/favorites/FavoritesPage.h"
#include "app/favorites/UnitAddFavUrl.h"
#include "app/favorites/UnitCreateFavDir.h"
#include "app/favorites/UnitEdtFav.h"
#include "app/favorites/UnitFavorites.h"
#include "core/settings/IniFile.h"
#include "logic/favorites/FavoritesFile.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/SkinButton.h"

namespace {

// Searches every level for an exact text. With two nodes of one name the first found is returned,
// so twinFoldersAreToldApart looks folders up by id instead.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Reads top-level rows only, first column, in display order.
QStringList Names(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// A mouse click on a tree node or list row, as the page sees it.
void ClickNode(FavoritesPage& page, const QString& text)
{
    // A failed QVERIFY2 returns from this helper only; the test goes on with the failure recorded.
    QTreeWidgetItem* node = FindNode(page.TreeView1, text);
    QVERIFY2(node, qPrintable(text));
    page.TreeView1->setCurrentItem(node);
    // Setting the current item alone does not act on it, so the click handler is called as a mouse
    // click would call it.
    page.TreeView1Click();
}

void ClickRow(FavoritesPage& page, const QString& text)
{
    // Without MatchRecursive, only top-level list rows are searched.
    const auto found = page.ListView1->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    page.ListView1->setCurrentItem(found.first());
    page.ListView1Click();
}

// Seeds: a(1) > b(2) > c(3) > deep url(4); a > url5; root url "dup"(6) and a folder "dup"(7) under a; root
// url u8.
const QStringList Seed{"1|a|0|1",
                       "2|b|1|1",
                       "3|c|2|1",
                       "4|deep|3|0|http://4/",
                       "5|u5|1|0|http://5/",
                       "6|dup|0|0|http://6/",
                       "7|dup|1|0|http://7/",
                       "8|u8|0|0|http://8/"};

}  // namespace

// Each slot builds its own FavoritesPage on the fixture's settings and store. fx->app records the
// questions asked, the messages shown and the addresses opened, and supplies both yes/no and file
// answers.
class TestFavoritesPage final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadFavorites_data();
    void loadFavorites();
    void loadSelectsRootWithoutClick();
    void refreshOnShow();
    void rootCannotBeEditedOrDeleted();
    void deleteFolderFromTree();
    void deleteAnswerNoKeepsAll();
    void twinFoldersAreToldApart();
    void deleteAddressSharingName();
    void deleteFolderFromList();
    void createFolderThroughDialog();
    void addUrlGoesToSelectedFolder();
    void editFolderInTree();
    void editFolderThroughListRenamesTree();
    void editAddressExactly();
    void editThenDeleteActsOnTheNewValues();
    void arrowKeysSelectTheRowTheCommandsActOn();
    void enterOpensRow();
    void toolButtonsAreNamedAndNotCheckable();
    void backup_data();
    void backup();
    void backupFailureIsReported();
    void restore();
    void restoreRefusesOtherFiles_data();
    void restoreRefusesOtherFiles();

private:
    std::unique_ptr<FavFixture> fx;
};

void TestFavoritesPage::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    // The import reads shortcuts from fav under the fixture folder, where loadFavorites writes
    // them.
    fx->app.setEnv("NIMBO_FAVORITES_DIR", fx->path("fav").toUtf8());
    // A file dialog goes into the questions' list, in turn with them, as the filter it offers.
    SetFileDialogAnswerer([this](FileDialogKind, const QString&, const QString&, const QString& filter) {
        // Recording the filter lets a test check which file dialog was offered. An empty
        // fileAnswer is how tests cancel the dialog.
        fx->app.questions << "file|" + filter;
        return fx->app.fileAnswer;
    });
}

void TestFavoritesPage::cleanup()
{
    fx.reset();
}

void TestFavoritesPage::loadFavorites_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("dbPresent");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("flagAfter");
    // IsFirst 1 imports A, B, Folder and C (4 rows) and is then set to 0, and 0 imports nothing.
    // With no flag nothing is imported and no config file is written. Without a database the flag
    // is still cleared.
    QTest::newRow("first run imports") << "1" << true << 4 << "0";
    QTest::newRow("flag 0: nothing") << "0" << true << 0 << "0";
    QTest::newRow("no flag: nothing, nothing written") << "" << true << 0 << "";
    QTest::newRow("no database: flag cleared anyway") << "1" << false << -1 << "0";
}

void TestFavoritesPage::loadFavorites()
{
    QFETCH(QString, flag);
    QFETCH(bool, dbPresent);
    QFETCH(int, rows);
    QFETCH(QString, flagAfter);
    QVERIFY(QDir().mkpath(fx->path("fav/Folder")));
    WriteShortcut(fx->path("fav/A.url"), "http://a/");
    WriteShortcut(fx->path("fav/B.url"), "http://b/");
    WriteShortcut(fx->path("fav/Folder/C.url"), "http://c/");
    if (!flag.isEmpty())
        WriteConfig("Fav", "IsFirst", flag);
    if (!dbPresent)
        QVERIFY(QFile::remove(fx->dbPath()));
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    QCOMPARE(ReadConfig("Fav", "IsFirst"), flagAfter);
    // config.ini exists exactly when the flag is expected to have been written.
    QCOMPARE(QFile::exists(fx->path("config.ini")), !flagAfter.isEmpty());
    if (rows < 0) {
        QCOMPARE(fx->app.messages, QStringList{"3|数据库连接出错，请检查配置！"});
        return;
    }
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{QString::number(rows)});
    // After an import the root lists A, B and Folder, and the tree's root holds one child, Folder.
    QCOMPARE(page.ListView1->topLevelItemCount(), rows == 0 ? 0 : 3);
    QCOMPARE(page.TreeView1->topLevelItem(0)->childCount(), rows == 0 ? 0 : 1);
}

void TestFavoritesPage::loadSelectsRootWithoutClick()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // Loading selects the root node but does not click it, so SelectedSource stays 0 and
    // SelectedName empty. The list already shows the root's entries a, dup and u8.
    QCOMPARE(page.TreeView1->currentItem(), page.TreeView1->topLevelItem(0));
    QCOMPARE(page.SelectedSource, 0);
    QCOMPARE(page.SelectedName, QString());
    QCOMPARE(Names(page.ListView1), (QStringList{"a", "dup", "u8"}));
}

void TestFavoritesPage::refreshOnShow()
{
    FavoritesPage page(*fx->settings, *fx->store);
    page.RefreshOnShow();  // before the first visit: nothing
    QCOMPARE(page.TreeView1->topLevelItemCount(), 0);
    page.LoadFavorites();
    // A row added behind the page's back shows only after RefreshOnShow rebuilds the tree and the
    // list.
    fx->seed({"1|later|0|1"});
    ClickNode(page, "收藏夹");
    page.RefreshOnShow();
    QVERIFY(FindNode(page.TreeView1, "later"));
    QCOMPARE(Names(page.ListView1), QStringList{"later"});
}

void TestFavoritesPage::rootCannotBeEditedOrDeleted()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickNode(page, "收藏夹");
    // The buttons stay enabled on the root. Their clicks must open no dialog of any type, ask
    // nothing and change no row.
    QVERIFY(page.BtnFavEdt->isEnabled());
    QVERIFY(page.BtnFavDel->isEnabled());
    ModalAnswer<QDialog> unexpected([](QDialog* d) { d->reject(); });
    page.BtnFavEdt->click();
    page.BtnFavDel->click();
    QVERIFY(!unexpected.seen());
    QVERIFY(fx->app.questions.isEmpty());
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"8"});
}

void TestFavoritesPage::deleteFolderFromTree()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickNode(page, "b");
    QCOMPARE(Names(page.ListView1), QStringList{"c"});
    page.BtnFavDel->click();
    // The question carries the folder's name, and rows 2, 3 and 4 go.
    QCOMPARE(fx->app.questions, QStringList{"删除确认|确认删除此收藏夹目录 (b)"});
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"1", "5", "6", "7", "8"}));
    QVERIFY(!FindNode(page.TreeView1, "b"));
    QVERIFY(!FindNode(page.TreeView1, "c"));
    QCOMPARE(Names(page.ListView1), (QStringList{"a", "dup", "u8"}));  // the root's entries
}

void TestFavoritesPage::deleteAnswerNoKeepsAll()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // With every question answered no, neither the folder nor the address is deleted. Folders and
    // addresses are asked about in different words.
    fx->app.answer = false;
    ClickNode(page, "a");
    page.BtnFavDel->click();
    ClickRow(page, "u5");
    page.BtnFavDel->click();
    QCOMPARE(fx->app.questions,
             (QStringList{"删除确认|确认删除此收藏夹目录 (a)", "删除确认|确认删除此收藏网址页面 (u5)"}));
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"8"});
    QCOMPARE(page.ListView1->topLevelItemCount(), 3);
}

void TestFavoritesPage::deleteAddressSharingName()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // The root row named dup is clicked while folder a holds another dup.
    ClickRow(page, "dup");
    page.BtnFavDel->click();
    QCOMPARE(fx->app.questions, QStringList{"删除确认|确认删除此收藏网址页面 (dup)"});
    // Only the row clicked: the other "dup", in folder a, stays.
    QCOMPARE(fx->rows("select ClassId from Fav where ClassName = 'dup'"), QStringList{"7"});
    QCOMPARE(Names(page.ListView1), (QStringList{"a", "u8"}));
}

void TestFavoritesPage::deleteFolderFromList()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickRow(page, "a");
    page.BtnFavDel->click();
    QCOMPARE(fx->app.questions, QStringList{"删除确认|确认删除此收藏夹目录 (a)"});
    // Deleting a from the list takes its whole subtree, rows 1 to 5 and 7. The root's own
    // addresses stay, and the tree root is left empty.
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"6", "8"}));
    QCOMPARE(Names(page.ListView1), (QStringList{"dup", "u8"}));
    QCOMPARE(page.TreeView1->topLevelItem(0)->childCount(), 0);
}

void TestFavoritesPage::createFolderThroughDialog()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickNode(page, "a");
    QString location;
    ModalAnswer<TFrmCreateFavDir> dialog([&location](TFrmCreateFavDir* d) {
        location = d->LblInfo->text();
        // The dialog shows the selected folder's path and offers a default name. Blanks in the
        // typed name are kept.
        QCOMPARE(d->EdtDir->text(), QString("新建文件夹"));
        d->EdtDir->setText("  spaced  ");
        d->BtnOk->click();
    });
    page.BtnCreateFavDir->click();
    QVERIFY(dialog.seen());
    QCOMPARE(location, QString("收藏夹\\a\\"));
    // The new folder takes id 9, one past the highest, under a (RootId 1).
    QCOMPARE(fx->rows("select ClassId, RootId, IsDir from Fav where ClassName = '  spaced  '"),
             QStringList{"9|1|1"});
    // The list stays on a and is rebuilt with folders first, then addresses, each group by id:
    // b(2), the new folder(9), u5(5), dup(7).
    QCOMPARE(Names(page.ListView1), (QStringList{"b", "  spaced  ", "u5", "dup"}));
    QVERIFY(FindNode(page.TreeView1, "  spaced  "));

    // Cancelling the dialog adds nothing.
    ModalAnswer<TFrmCreateFavDir> cancelled([](TFrmCreateFavDir* d) { d->BtnCancel->click(); });
    page.BtnCreateFavDir->click();
    QVERIFY(cancelled.seen());
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"9"});
}

void TestFavoritesPage::addUrlGoesToSelectedFolder()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // A keyboard move in the tree changes the selection but not the list (the root's entries stay).
    page.TreeView1->setCurrentItem(FindNode(page.TreeView1, "b"));
    int height = 0;
    QString location;
    ModalAnswer<TFrmAddFavUrl> dialog([&](TFrmAddFavUrl* d) {
        height = d->height();
        location = d->LblInfo->text();
        // Name and address are typed with outer blanks and a quote, and both are stored trimmed.
        d->EdtName->setText("  O'Reilly  ");
        d->EdtUrl->setText(" http://oreilly.test/ ");
        d->BtnOk->click();
    });
    page.BtnAddFavUrl->click();
    QVERIFY(dialog.seen());
    QCOMPARE(height, 220);
    // The target is the tree's current node b, not the folder the list shows, so the path is root,
    // a, b.
    QCOMPARE(location, QString("收藏夹\\a\\b\\"));
    QCOMPARE(fx->rows("select ClassId, RootId, IsDir, FavUrl from Fav where ClassName = ?",
                      QVariantList{"O'Reilly"}),
             QStringList{"9|2|0|http://oreilly.test/"});
    // The list still shows the root, where the new page is not; the folder it went into lists it last.
    QCOMPARE(Names(page.ListView1), (QStringList{"a", "dup", "u8"}));
    ClickNode(page, "b");
    QCOMPARE(Names(page.ListView1), (QStringList{"c", "O'Reilly"}));
    // The new row's ColIsDir and ColClassId cells hold 0 and its id 9.
    QCOMPARE(page.ListView1->topLevelItem(1)->text(ColIsDir), QString("0"));
    QCOMPARE(page.ListView1->topLevelItem(1)->text(ColClassId), QString("9"));
    QVERIFY(fx->app.messages.isEmpty());
}

void TestFavoritesPage::editFolderInTree()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickNode(page, "b");
    bool urlShown = true;
    ModalAnswer<TFrmEdtFav> dialog([&urlShown](TFrmEdtFav* d) {
        // Folder edits hide the address field. An empty name is accepted, stored and shown on the
        // tree node.
        urlShown = d->EdtUrl->isVisible();
        QCOMPARE(d->EdtName->text(), QString("b"));
        d->EdtName->setText("");
        d->BtnOk->click();
    });
    page.BtnFavEdt->click();
    QVERIFY(dialog.seen());
    QVERIFY(!urlShown);
    QCOMPARE(fx->rows("select ClassName from Fav where ClassId = 2"), QStringList{""});
    QCOMPARE(page.TreeView1->currentItem()->text(0), QString(""));
}

void TestFavoritesPage::editFolderThroughListRenamesTree()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickNode(page, "a");
    ClickRow(page, "b");
    ModalAnswer<TFrmEdtFav> dialog([](TFrmEdtFav* d) {
        // Renaming b from a's list renames its tree node, keeps a selected and keeps the renamed
        // row first in the list.
        d->EdtName->setText("renamed");
        d->BtnOk->click();
    });
    page.BtnFavEdt->click();
    QVERIFY(dialog.seen());
    QVERIFY(FindNode(page.TreeView1, "renamed"));
    QVERIFY(!FindNode(page.TreeView1, "b"));
    QCOMPARE(page.TreeView1->currentItem(), FindNode(page.TreeView1, "a"));  // the selection holds
    QCOMPARE(Names(page.ListView1).first(), QString("renamed"));
}

void TestFavoritesPage::twinFoldersAreToldApart()
{
    // Two browsers imported: two "书签栏" folders side by side, each with its own "首页".
    fx->seed({"1|书签栏|0|1", "2|首页|1|0|http://a/", "3|书签栏|0|1", "4|首页|3|0|http://b/", "5|工具|3|1"});
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // NodeOfFolder finds the second of the two same-named folders by its id 3, where a lookup by
    // name would find the first.
    QTreeWidgetItem* second = page.FavMain()->NodeOfFolder(3);
    page.TreeView1->setCurrentItem(second);
    page.TreeView1Click();
    QCOMPARE(Names(page.ListView1), (QStringList{"工具", "首页"}));
    QCOMPARE(page.ListView1->topLevelItem(1)->text(ColUrl), QString("http://b/"));
    // The list's 首页 is the one in folder 3, so only row 4 goes.
    ClickRow(page, "首页");
    page.BtnFavDel->click();
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"1", "2", "3", "5"}));
    page.TreeView1->setCurrentItem(page.FavMain()->NodeOfFolder(3));
    page.TreeView1Click();
    // Deleting folder 3 takes it and its child 5. Folder 1 with row 2 remains, and the list
    // returns to the root.
    page.BtnFavDel->click();
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"1", "2"}));
    QVERIFY(page.FavMain()->NodeOfFolder(1));
    QCOMPARE(page.TreeView1->topLevelItem(0)->childCount(), 1);
    QCOMPARE(Names(page.ListView1), QStringList{"书签栏"});  // back at the root
}

void TestFavoritesPage::editAddressExactly()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickRow(page, "u8");
    // Cancelling leaves the name and address unchanged.
    ModalAnswer<TFrmEdtFav> cancel([](TFrmEdtFav* d) { d->BtnCancel->click(); });
    page.BtnFavEdt->click();
    QVERIFY(cancel.seen());
    QCOMPARE(fx->rows("select ClassName, FavUrl from Fav where ClassId = 8"), QStringList{"u8|http://8/"});
    ModalAnswer<TFrmEdtFav> dialog([](TFrmEdtFav* d) {
        QVERIFY(d->EdtUrl->isVisible());
        // Unlike adding an address, editing stores name and address as typed, blanks and quote
        // included. The list row shows the new address.
        d->EdtName->setText(" it's ");
        d->EdtUrl->setText(" http://new/ ");
        d->BtnOk->click();
    });
    page.BtnFavEdt->click();
    QVERIFY(dialog.seen());
    QCOMPARE(fx->rows("select ClassName, FavUrl from Fav where ClassId = 8"),
             QStringList{" it's | http://new/ "});
    QCOMPARE(page.ListView1->currentItem()->text(ColUrl), QString(" http://new/ "));
}

void TestFavoritesPage::editThenDeleteActsOnTheNewValues()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ClickRow(page, "u8");
    const auto rename = [&page](const QString& name, const QString& url) {
        ModalAnswer<TFrmEdtFav> dialog([name, url](TFrmEdtFav* d) {
            d->EdtName->setText(name);
            d->EdtUrl->setText(url);
            d->BtnOk->click();
        });
        page.BtnFavEdt->click();
        QVERIFY(dialog.seen());
    };
    rename("first", "http://first/");
    rename("second", "http://second/");  // no click in between: the second edit finds the renamed row
    QCOMPARE(fx->rows("select ClassName, FavUrl from Fav where ClassId = 8"),
             QStringList{"second|http://second/"});
    // Delete then asks about row 8 under its new name and removes it, leaving the root with a and
    // dup.
    page.BtnFavDel->click();
    QCOMPARE(fx->app.questions, QStringList{"删除确认|确认删除此收藏网址页面 (second)"});
    QCOMPARE(fx->rows("select count(*) from Fav where ClassId = 8"), QStringList{"0"});
    QCOMPARE(Names(page.ListView1), (QStringList{"a", "dup"}));
}

void TestFavoritesPage::arrowKeysSelectTheRowTheCommandsActOn()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    // The page is shown and exposed so the key clicks reach the focused list.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.LoadFavorites();
    ClickRow(page, "a");
    page.ListView1->setFocus();
    // From a, two Down keys pass dup and land on u8. Delete acts on that row, not on the last
    // clicked one.
    QTest::keyClick(page.ListView1, Qt::Key_Down);
    QTest::keyClick(page.ListView1, Qt::Key_Down);
    QCOMPARE(page.ListView1->currentItem()->text(0), QString("u8"));
    page.BtnFavDel->click();
    QCOMPARE(fx->app.questions, QStringList{"删除确认|确认删除此收藏网址页面 (u8)"});
    QCOMPARE(fx->rows("select count(*) from Fav where ClassId = 8"), QStringList{"0"});
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"7"});
}

void TestFavoritesPage::enterOpensRow()
{
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    page.ListView1->setCurrentItem(page.ListView1->findItems("u8", Qt::MatchExactly).first());
    // Return on an address row selects it as a click would, with SelectedSource 2 for the list,
    // and opens its address once.
    QTest::keyClick(page.ListView1, Qt::Key_Return);
    QCOMPARE(fx->app.opened, QStringList{"http://8/"});
    QCOMPARE(page.SelectedName, QString("u8"));  // Enter is a click first
    QCOMPARE(page.SelectedSource, 2);
    ClickNode(page, "a");
    page.ListView1->setCurrentItem(page.ListView1->findItems("b", Qt::MatchExactly).first());
    // Enter on a folder row opens it: the list shows b's content and the tree moves to b.
    QTest::keyClick(page.ListView1, Qt::Key_Enter);
    QCOMPARE(Names(page.ListView1), QStringList{"c"});
    QCOMPARE(page.TreeView1->currentItem()->text(0), QString("b"));
    // Space in the tree is a click on the current node.
    page.TreeView1->setCurrentItem(page.TreeView1->topLevelItem(0));
    QTest::keyClick(page.TreeView1, Qt::Key_Space);
    QCOMPARE(page.SelectedName, QString("收藏夹"));
    // SelectedSource 1 marks a selection made from the tree.
    QCOMPARE(page.SelectedSource, 1);
}

void TestFavoritesPage::toolButtonsAreNamedAndNotCheckable()
{
    FavoritesPage page(*fx->settings, *fx->store);
    const QStringList expected{"添加文件夹", "添加网址", "编辑", "删除", "恢复收藏", "备份收藏"};
    QStringList names;
    // Each tool button's text equals its accessible name, none is checkable, and the names follow
    // the order of expected.
    for (QPushButton* b : {page.BtnCreateFavDir, page.BtnAddFavUrl, page.BtnFavEdt, page.BtnFavDel,
                           page.SpeedButton1, page.BtnBackFav}) {
        names << b->accessibleName();
        QVERIFY(!b->isCheckable());
        QCOMPARE(b->text(), b->accessibleName());
    }
    QCOMPARE(names, expected);
    QCOMPARE(page.ListView1->toolTip(), QString("双击鼠标打开"));
    QCOMPARE(page.ListView1->headerItem()->text(2), QString("访问日期"));
}

void TestFavoritesPage::backup_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // .db is appended to the chosen name even when it already ends in .db.
    QTest::newRow("plain name") << "copy"
                                << "copy.db";
    QTest::newRow("already .db") << "copy.db"
                                 << "copy.db.db";
}

void TestFavoritesPage::backup()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    fx->seed(Seed);
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    fx->app.fileAnswer = fx->path(chosen);
    page.BtnBackFav->click();
    // Backing up opens one file dialog with the favourites filter and shows one kind-1 message.
    // The copy passes the database check and matches the live file's size.
    QCOMPARE(fx->app.questions, QStringList{"file|Nimbo桌面收藏库 (*.db)"});
    QCOMPARE(fx->app.messages, QStringList{"1|Nimbo桌面收藏夹内容备份成功！"});
    QVERIFY(IsFavoritesDatabase(fx->path(written)));
    QCOMPARE(QFile(fx->path(written)).size(), QFile(fx->dbPath()).size());
    // The page keeps its store and its list after the backup.
    QVERIFY(page.FavMain());
    QCOMPARE(page.ListView1->topLevelItemCount(), 3);
    // Cancelling does nothing.
    fx->app.fileAnswer.clear();
    fx->app.messages.clear();
    page.BtnBackFav->click();
    QVERIFY(fx->app.messages.isEmpty());
}

void TestFavoritesPage::backupFailureIsReported()
{
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // A target in a missing folder gives one kind-3 message naming the full path with .db added,
    // and the page keeps its store.
    fx->app.fileAnswer = fx->path("no/such/folder/copy");
    page.BtnBackFav->click();
    QCOMPARE(fx->app.messages.size(), 1);
    QVERIFY2(fx->app.messages.first().startsWith("3|") &&
                 fx->app.messages.first().contains(fx->path("no/such/folder/copy.db")),
             qPrintable(fx->app.messages.first()));
    QVERIFY(page.FavMain());
}

void TestFavoritesPage::restore()
{
    fx->seed({"1|saved|0|1"});
    // saved.db captures the one-folder database before the store replaces its row with current.
    QVERIFY(QFile::copy(fx->dbPath(), fx->path("saved.db")));
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    QVERIFY(fx->store->remove(1));
    QVERIFY(fx->store->addUrl(0, "current", "http://c/"));
    page.RefreshOnShow();
    QCOMPARE(Names(page.ListView1), QStringList{"current"});
    fx->app.fileAnswer = fx->path("saved.db");
    // Restoring raises no message and brings back saved in the file, the list and the tree, with
    // no sibling Favorites.db* file left.
    page.SpeedButton1->click();
    QVERIFY(fx->app.messages.isEmpty());
    QCOMPARE(fx->rows("select ClassName from Fav"), QStringList{"saved"});
    QCOMPARE(Names(page.ListView1), QStringList{"saved"});
    QVERIFY(FindNode(page.TreeView1, "saved"));
    QCOMPARE(QDir(fx->app.folder()).entryList({"Favorites.db*"}), QStringList{"Favorites.db"});
}

void TestFavoritesPage::restoreRefusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("content");  // "" = no file at all
    QTest::addColumn<bool>("reported");
    QTest::newRow("missing file: nothing shown") << QByteArray() << false;
    QTest::newRow("garbage") << QByteArray(8192, 'g') << true;
    // This is also an empty array, like the missing-file row. reported being true is what makes
    // the test write it out as an empty file.
    QTest::newRow("empty file") << QByteArray("\0", 0) << true;
    // A keyed database whose table Fav lacks the columns the page works with.
    QTest::newRow("foreign Fav table") << QByteArray("create table Fav (ClassId integer)") << true;
    // A favourites database with one page in the middle overwritten: it opens, yet its rows are lost.
    QTest::newRow("damaged page") << QByteArray("damaged") << true;
}

void TestFavoritesPage::restoreRefusesOtherFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, reported);
    fx->seed(Seed);
    const QString chosen = fx->path("chosen.db");
    // The content column picks the builder: SQL text makes a keyed database and damaged makes a
    // copy with one page overwritten. Anything else is written raw, but only when reported is set.
    if (content.startsWith("create table")) {
        SqlConnection connection;
        QVERIFY(connection.create(chosen, QString::fromLatin1(DatabasePassword)));
        QVERIFY(connection.exec(QString::fromLatin1(content)));
    } else if (content == "damaged") {
        QVERIFY(QFile::copy(qEnvironmentVariable("NIMBO_TEST_APP_DIR") + "/Favorites.db", chosen));
        QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner);
        {
            SqlConnection connection;
            QVERIFY(connection.open(chosen, QString::fromLatin1(DatabasePassword)));
            QVERIFY(connection.exec("begin"));
            // 300 rows with 300-character addresses spread the table over many pages.
            for (int i = 1; i <= 300; ++i)
                QVERIFY(connection.exec(
                    "insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                    "AddDateTime, FavMd5) values (?, ?, 0, 0, 0, ?, 0, '', '')",
                    QVariantList{i, QString::number(i), QString(300, 'u')}));
            QVERIFY(connection.exec("commit"));
        }
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Half the size is rounded down to a page boundary. A 20-page file of 81920 bytes has its
        // eleventh page, from byte 40960, overwritten. The file closes when this branch's scope
        // ends, before the page opens it.
        QVERIFY(file.seek(file.size() / 2 / 4096 * 4096));
        file.write(QByteArray(4096, 'z'));
    } else if (reported) {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    fx->app.fileAnswer = chosen;
    page.SpeedButton1->click();
    // Each refusal is one kind-3 message naming the chosen path. A missing file is refused without
    // a message.
    if (reported) {
        QCOMPARE(fx->app.messages.size(), 1);
        QVERIFY2(fx->app.messages.first().startsWith("3|") && fx->app.messages.first().contains(chosen),
                 qPrintable(fx->app.messages.first()));
    } else {
        QVERIFY(fx->app.messages.isEmpty());
    }
    // The live file keeps all eight rows and the list its three root entries.
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"8"});
    QCOMPARE(page.ListView1->topLevelItemCount(), 3);
    // The page's store still works on the old file.
    QVERIFY(fx->store->addUrl(0, "still", "http://s/"));
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"9"});
}

QTEST_MAIN(TestFavoritesPage)
#include "tst_favorites_page.moc"
