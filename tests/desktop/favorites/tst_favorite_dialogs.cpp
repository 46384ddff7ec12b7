// The three favourite dialogs' acceptance rules and the floating window's quick add.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include "FavFixture.h"
#include "ModalAnswer.h"
#include "app/favorites/QuickAdd.h"
#include "app/favorites/UnitAddFavUrl.h"
#include "app/favorites/UnitCreateFavDir.h"
#include "app/favorites/UnitEdtFav.h"
#include "app/favorites/UnitFavorites.h"
#include "widgets/SkinButton.h"

namespace {

// Exact, recursive search that returns the first match in the tree's order, or null if there is
// none. With duplicate names such as two "sub" folders it returns only the first.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

class TestFavoriteDialogs final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createFavDirAcceptance_data();
    void createFavDirAcceptance();
    void createFavDirLooks();
    void addFavUrlAcceptance_data();
    void addFavUrlAcceptance();
    void addFavUrlStoresInChosenFolder();
    void shortAddDialogKeepsTheTreeOutOfReach();
    void addDirIsStoredEvenWhenCancelled();
    void edtFavAcceptance_data();
    void edtFavAcceptance();
    void quickAdd_data();
    void quickAdd();

private:
    std::unique_ptr<FavFixture> fx;
};

// Each test gets a fresh copy of the empty Favorites.db, so new rows start at ClassId 1.
void TestFavoriteDialogs::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
}

void TestFavoriteDialogs::cleanup()
{
    fx.reset();
}

void TestFavoriteDialogs::createFavDirAcceptance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("preset") << "新建文件夹" << true;
    // Surrounding blanks do not block acceptance and stay in the field; only an empty or all-blank
    // name is refused.
    QTest::newRow("blanks around kept") << "  a b  " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   \t " << false;
}

void TestFavoriteDialogs::createFavDirAcceptance()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TFrmCreateFavDir dialog;
    dialog.show();
    dialog.EdtDir->setText(typed);
    dialog.BtnOk->click();
    QCOMPARE(dialog.Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);  // a blank name keeps the dialog open, without a message
    QCOMPARE(dialog.EdtDir->text(), typed);
    QVERIFY(fx->app.messages.isEmpty());
    // A refused dialog is still open, and cancelling it closes it with Accepted still false.
    if (!accepted) {
        dialog.BtnCancel->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.Accepted);
    }
}

void TestFavoriteDialogs::createFavDirLooks()
{
    TFrmCreateFavDir dialog;
    QCOMPARE(dialog.windowTitle(), QString("Nimbo桌面-新建文件夹"));
    QCOMPARE(dialog.size(), QSize(381, 174));
    QCOMPARE(dialog.EdtDir->text(), QString("新建文件夹"));
    QVERIFY(dialog.BtnInit->isHidden());
    dialog.SetLocation("收藏夹\\a\\");
    QCOMPARE(dialog.LblInfo->text(), QString("收藏夹\\a\\"));
    dialog.show();
    // Focus reaches the name field only after the window is shown and activated, so the check
    // retries.
    QTRY_COMPARE(QApplication::focusWidget(), dialog.EdtDir);
    QTest::keyClick(dialog.EdtDir, Qt::Key_Return);  // Enter is OK
    QVERIFY(dialog.Accepted);
}

void TestFavoriteDialogs::addFavUrlAcceptance_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    // Acceptance needs at least one of name or address to be non-blank after trimming.
    QTest::newRow("both") << "News"
                          << "http://news/" << true;
    QTest::newRow("address only") << ""
                                  << "http://only/" << true;
    QTest::newRow("name only") << "  only name "
                               << "" << true;
    QTest::newRow("both blank") << "  "
                                << " " << false;
}

void TestFavoriteDialogs::addFavUrlAcceptance()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    // The same input is tried twice, first with SaveOnOk off and then on. Only the second run may
    // write, so an accepted input leaves exactly one row.
    for (const bool save : {false, true}) {
        TFrmAddFavUrl dialog(*fx->store);
        dialog.SaveOnOk = save;
        dialog.show();
        dialog.EdtName->setText(name);
        dialog.EdtUrl->setText(url);
        dialog.BtnOk->click();
        QCOMPARE(dialog.Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
    }
    // Only the dialog that saves on OK stores, trimmed, under the selected root.
    const QStringList expected =
        accepted ? QStringList{"1|" + name.trimmed() + "|0|0|" + url.trimmed()} : QStringList{};
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav"), expected);
}

void TestFavoriteDialogs::addFavUrlStoresInChosenFolder()
{
    // Two folders named "sub": the page goes into the one chosen, not the first of that name.
    fx->seed({"1|a|0|1", "2|sub|0|1", "3|sub|1|1"});
    TFrmAddFavUrl dialog(*fx->store);
    QCOMPARE(dialog.windowTitle(), QString("Nimbo桌面-添加网址到收藏夹"));
    QCOMPARE(dialog.TreeView1->currentItem(), dialog.TreeView1->topLevelItem(0));  // the root, preselected
    QCOMPARE(dialog.EdtName->text(), QString());
    QCOMPARE(dialog.LblInfo->text(), QString());
    // A height of 490 gives the tall form with the folder tree; 220 gives the short form that
    // hides it.
    dialog.resize(dialog.width(), 490);
    dialog.SaveOnOk = true;
    dialog.show();
    // NodeOfFolder picks the node by folder id, so the second "sub" (id 3) is chosen. The click
    // handler is then called directly to refresh the path shown in LblInfo.
    dialog.TreeView1->setCurrentItem(dialog.FavDialog()->NodeOfFolder(3));
    dialog.TreeView1Click();
    QCOMPARE(dialog.LblInfo->text(), QString("收藏夹\\a\\sub\\"));
    dialog.EdtName->setText("page");
    dialog.EdtUrl->setText("http://p/");
    dialog.BtnOk->click();
    // The new page gets ClassId 4 after the three seeded rows and RootId 3, the chosen "sub".
    QCOMPARE(fx->rows("select ClassId, RootId from Fav where ClassName = 'page'"), QStringList{"4|3"});
}

void TestFavoriteDialogs::shortAddDialogKeepsTheTreeOutOfReach()
{
    // The page's add dialog is the short one: its folder tree must be neither seen nor reached by Tab.
    fx->seed({"1|a|0|1"});
    TFrmAddFavUrl dialog(*fx->store);
    dialog.resize(dialog.width(), 220);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.TreeView1->isVisible());
    QVERIFY(!dialog.BtnAddDir->isVisible());
    dialog.resize(dialog.width(), 490);
    QVERIFY(dialog.TreeView1->isVisible());
    QVERIFY(dialog.BtnAddDir->isVisible());
}

void TestFavoriteDialogs::addDirIsStoredEvenWhenCancelled()
{
    fx->seed({"1|a|0|1"});
    TFrmAddFavUrl dialog(*fx->store);
    dialog.resize(dialog.width(), 490);
    dialog.show();
    dialog.TreeView1->setCurrentItem(FindNode(dialog.TreeView1, "a"));
    QString location;
    // Polls for the nested create-folder dialog, records the location it was given, names the
    // folder and accepts it.
    ModalAnswer<TFrmCreateFavDir> create([&location](TFrmCreateFavDir* d) {
        location = d->LblInfo->text();
        d->EdtDir->setText("made here");
        d->BtnOk->click();
    });
    // The click blocks in the nested dialog's modal loop until the ModalAnswer timer has answered
    // it.
    dialog.BtnAddDir->click();
    QVERIFY(create.seen());
    QCOMPARE(location, QString("收藏夹\\a\\"));
    QVERIFY(FindNode(dialog.TreeView1, "made here"));
    QCOMPARE(dialog.LblInfo->text(), QString("收藏夹\\a\\"));  // CreateFolder ran the tree's click
    dialog.BtnCancel->click();
    QVERIFY(!dialog.Accepted);
    // The folder is row 2 under "a" (id 1) with IsDir 1, and it is stored even though the outer
    // dialog was cancelled.
    QCOMPARE(fx->rows("select ClassId, RootId, IsDir from Fav where ClassName = 'made here'"),
             QStringList{"2|1|1"});
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(dialog.BtnAddDir);
    QVERIFY(access);
    QCOMPARE(access->text(QAccessible::Name), QString("新建文件夹"));
}

void TestFavoriteDialogs::edtFavAcceptance_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("newUrl");
    // The edit dialog hands back the new texts untrimmed, blanks included.
    QTest::newRow("address") << "http://old/"
                             << " new "
                             << " http://new/ ";
    QTest::newRow("empty name accepted") << "http://old/"
                                         << ""
                                         << "http://old/";
    // An empty address marks a folder, so the address label and field are hidden.
    QTest::newRow("folder: name only") << ""
                                       << "folder"
                                       << "";
}

void TestFavoriteDialogs::edtFavAcceptance()
{
    QFETCH(QString, url);
    QFETCH(QString, newName);
    QFETCH(QString, newUrl);
    TFrmEdtFav dialog;
    QCOMPARE(dialog.windowTitle(), QString("Nimbo桌面-收藏修改"));
    QCOMPARE(dialog.size(), QSize(438, 188));
    dialog.SetValues("old", url);
    QCOMPARE(dialog.EditName, QString("old"));
    QCOMPARE(dialog.EditUrl, url);
    dialog.show();
    QCOMPARE(dialog.EdtUrl->isVisible(), !url.isEmpty());
    QCOMPARE(dialog.LblUrl->isVisible(), !url.isEmpty());
    dialog.EdtName->setText(newName);
    dialog.EdtUrl->setText(newUrl);
    dialog.BtnOk->click();
    QVERIFY(dialog.Accepted);
    QCOMPARE(dialog.EditName, newName);
    QCOMPARE(dialog.EditUrl, newUrl);

    // A second dialog checks that the close button leaves Accepted false and the old values in
    // place.
    TFrmEdtFav cancelled;
    cancelled.SetValues("old", url);
    cancelled.show();
    cancelled.BtnClose->click();
    QVERIFY(!cancelled.Accepted);
    QCOMPARE(cancelled.EditName, QString("old"));
}

void TestFavoriteDialogs::quickAdd_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("offered");
    // A page under the portal address set below is not offered: the dialog opens blank and the
    // caller's url and title are cleared.
    QTest::newRow("outside page") << "http://elsewhere.test/a"
                                  << "Elsewhere" << true;
    QTest::newRow("portal page") << "http://portal.test/DeskNimbo/Template/game/game.html?20200101"
                                 << "Games" << false;
}

void TestFavoriteDialogs::quickAdd()
{
    QFETCH(QString, url);
    QFETCH(QString, title);
    QFETCH(bool, offered);
    fx->app.setEnv("NIMBO_PORTAL_URL", "http://portal.test/");
    fx->seed({"1|a|0|1"});
    QString shownName, shownUrl, location;
    int height = 0;
    // Records what the dialog showed, picks folder "a", appends "!" to the name and accepts.
    ModalAnswer<TFrmAddFavUrl> dialog([&](TFrmAddFavUrl* d) {
        shownName = d->EdtName->text();
        shownUrl = d->EdtUrl->text();
        location = d->LblInfo->text();
        height = d->height();
        d->TreeView1->setCurrentItem(FindNode(d->TreeView1, "a"));
        d->EdtName->setText(d->EdtName->text() + "!");
        d->BtnOk->click();
    });
    QString ieUrl = url;
    QString ieTitle = title;
    // The url and title are passed as variables because QuickAddFavorite may change them; they are
    // cleared for a portal page.
    QuickAddFavorite(*fx->store, nullptr, ieUrl, ieTitle);
    QVERIFY(dialog.seen());
    QCOMPARE(height, 490);
    QCOMPARE(location, QString("收藏夹\\"));
    QCOMPARE(shownName, offered ? title : QString());
    QCOMPARE(shownUrl, offered ? url : QString());
    QCOMPARE(ieUrl, offered ? url : QString());
    QCOMPARE(ieTitle, offered ? title : QString());
    // Stored by the dialog itself, in the folder chosen in its tree.
    QCOMPARE(fx->rows("select ClassName, RootId, FavUrl from Fav where ClassId = 2"),
             QStringList{(offered ? title : QString()) + "!|1|" + (offered ? url : QString())});
}

QTEST_MAIN(TestFavoriteDialogs)
#include "tst_favorite_dialogs.moc"
