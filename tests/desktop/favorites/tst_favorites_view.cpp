// The favourites shown in a tree and a list, following the store, and the import on creation.
#include <QTreeWidget>
#include <QtTest>

#include "FavFixture.h"
#include "app/favorites/ImportProgress.h"
#include "app/favorites/UnitFavorites.h"
#include "core/settings/IniFile.h"
#include "logic/favorites/FavoritesStore.h"
#include "support/FakeClock.h"

namespace {

// Flattens a subtree into one string per node, parent before children in the control's child
// order, each indented by two spaces per level; e.g. the root holding "a", which holds "b", gives
// "收藏夹", "  a", "    b".
QStringList TreeTexts(QTreeWidgetItem* node, int depth = 0)
{
    QStringList out{QString(depth * 2, ' ') + node->text(0)};
    for (int i = 0; i < node->childCount(); ++i)
        out += TreeTexts(node->child(i), depth + 1);
    return out;
}

QStringList ListRows(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join('|');
    }
    return out;
}

// Searches all levels for exact text and returns the first match, or null when none. With
// duplicate names the result is whichever node findItems reports first, so the twin tests go by id
// through NodeOfFolder instead.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The text every list row is expected to show in its third cell in these tests.
const QString T = "2020-01-02 03:04:05";

}  // namespace

class TestFavoritesView final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyTable();
    void fillTreeAndLists();
    void userFolderNamedLikeTheRoot();
    void createFolderUnderDuplicateName();
    void openListItem_data();
    void openListItem();
    void openWebAddress();
    void nodePath();
    void missingDatabase();
    void viewsFollowTheStore();
    void importOnCreate();
    void progressShowsOnlyAfterASecond();

private:
    // Rebuilt by init for each test, so each test starts from a fresh store and folder; the two
    // controls are reused and cleared instead.
    std::unique_ptr<FavFixture> fx;
    QTreeWidget tree;
    QTreeWidget list;
};

void TestFavoritesView::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    // Sets the import source to a folder under the fixture. importOnCreate fills it, and the
    // constructor turns it into FavoritesPath with a trailing slash.
    fx->app.setEnv("NIMBO_FAVORITES_DIR", fx->path("fav").toUtf8());
    tree.clear();
    // This sort is what gives the tree order "alpha, Beta, Zeta" that fillTreeAndLists expects,
    // while the list keeps the store's own order.
    tree.setSortingEnabled(true);
    tree.sortByColumn(0, Qt::AscendingOrder);
    list.clear();
    // The list rows fill five cells, and ListRows reads all five.
    list.setColumnCount(5);
}

void TestFavoritesView::cleanup()
{
    fx.reset();
}

void TestFavoritesView::emptyTable()
{
    // With false the constructor imports nothing, as importOnCreate shows; true runs the import.
    TFavorite store(*fx->store, false);
    QVERIFY(store.Connected);
    int clicks = 0;
    // Counts tree-click notifications: one CreateFolder call raises exactly one.
    store.OnTreeClick = [&clicks] { ++clicks; };
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    store.ShowRoot();
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    QCOMPARE(root->text(0), QString("收藏夹"));
    QVERIFY(root->isExpanded());
    QCOMPARE(root->childCount(), 0);
    QCOMPARE(list.topLevelItemCount(), 0);

    // CreateFolder returns the new ClassId. The first row in an empty table gets 1, and RootId 0
    // places it under the root.
    QCOMPARE(store.CreateFolder("first", root), 1);
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav"),
             QStringList{"1|first|0|1|"});
    QCOMPARE(TreeTexts(root), (QStringList{"收藏夹", "  first"}));
    QCOMPARE(clicks, 1);
    QCOMPARE(tree.currentItem(), nullptr);  // the new node is not selected
    QCOMPARE(list.topLevelItemCount(), 1);  // the root's list shows it too
    // An add made on the store itself, not through TFavorite, still reaches the views because they
    // follow the store. Its id is 2, one past the folder.
    QCOMPARE(fx->store->addUrl(1, "site", "http://site/"), 2);
    QCOMPARE(fx->rows("select ClassId, RootId, IsDir, FavUrl from Fav where ClassName = 'site'"),
             QStringList{"2|1|0|http://site/"});
    QCOMPARE(list.topLevelItemCount(), 1);  // another folder's page is not listed here
    QVERIFY(fx->app.messages.isEmpty());
}

void TestFavoritesView::fillTreeAndLists()
{
    // Seed rows read ClassId|ClassName|RootId|IsDir|FavUrl, with the address left out for folders.
    fx->seed({"1|Zeta|0|1", "2|alpha|0|1", "3|inner|1|1", "4|deeper|3|1", "5|page|1|0|http://p/",
              "6|top|0|0|http://t/", "7|Beta|0|1"});
    TFavorite store(*fx->store, false);
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    // Folders only, sorted by text in the control, only the root expanded.
    QCOMPARE(TreeTexts(tree.topLevelItem(0)),
             (QStringList{"收藏夹", "  alpha", "  Beta", "  Zeta", "    inner", "      deeper"}));
    QVERIFY(!FindNode(&tree, "Zeta")->isExpanded());
    store.ShowRoot();
    // The root list puts folders before pages and orders folders by id (Zeta 1, alpha 2, Beta 7),
    // unlike the sorted tree.
    QCOMPARE(ListRows(&list), (QStringList{"Zeta||" + T + "|1|1", "alpha||" + T + "|1|2",
                                           "Beta||" + T + "|1|7", "top|http://t/|" + T + "|0|6"}));
    store.ShowFolderId(1);
    QCOMPARE(store.ShownFolderId(), 1);
    QCOMPARE(ListRows(&list), (QStringList{"inner||" + T + "|1|3", "page|http://p/|" + T + "|0|5"}));
    store.ShowFolderId(99);  // an unknown folder lists nothing
    QCOMPARE(list.topLevelItemCount(), 0);

    // The last root entry goes: the list empties, the tree keeps only the root.
    store.ShowRoot();
    // Removing folder 1 also takes 3, 4 and 5 beneath it, which is why the table ends with 0 rows
    // after four removals.
    for (int id : {1, 2, 7, 6})
        QVERIFY(fx->store->remove(id));
    QCOMPARE(list.topLevelItemCount(), 0);
    QCOMPARE(TreeTexts(tree.topLevelItem(0)), QStringList{"收藏夹"});
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"0"});
}

void TestFavoritesView::userFolderNamedLikeTheRoot()
{
    // A user folder with the root's own text must still be told apart by id: NodeId gives 4 for it
    // and 0 for the root.
    fx->seed({"4|收藏夹|0|1", "5|inside|4|0|http://i/", "6|top|0|0|http://t/"});
    TFavorite store(*fx->store, false);
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    QTreeWidgetItem* folder = store.NodeOfFolder(4);
    QVERIFY(folder && folder != tree.topLevelItem(0));
    QCOMPARE(TFavorite::NodeId(folder), 4);
    QCOMPARE(TFavorite::NodeId(tree.topLevelItem(0)), 0);
    store.ShowFolderId(4);
    QCOMPARE(ListRows(&list), QStringList{"inside|http://i/|" + T + "|0|5"});  // the folder's, not the root's
    store.CreateFolder("new", folder);
    QCOMPARE(fx->rows("select RootId from Fav where ClassName = 'new'"), QStringList{"4"});
}

void TestFavoritesView::createFolderUnderDuplicateName()
{
    // Two folders share one name. NodeOfFolder goes by id, so a folder created under the second
    // must not land under the first.
    fx->seed({"1|twin|0|1", "2|twin|0|1", "3|in first|1|1"});
    TFavorite store(*fx->store, false);
    store.SetTreeView(&tree);
    store.FillTree();
    QCOMPARE(tree.topLevelItem(0)->childCount(), 2);
    QTreeWidgetItem* second = store.NodeOfFolder(2);
    store.CreateFolder("child", second);
    // Under the twin whose node it was, whatever their order.
    QCOMPARE(fx->rows("select ClassId, RootId from Fav where ClassName = 'child'"), QStringList{"4|2"});
    QCOMPARE(TreeTexts(second), (QStringList{"twin", "  child"}));
    QCOMPARE(TreeTexts(store.NodeOfFolder(1)), (QStringList{"twin", "  in first"}));
}

void TestFavoritesView::openListItem_data()
{
    QTest::addColumn<QString>("isDir");
    QTest::newRow("folder") << "1";
    // A flag of 2 is also opened as a folder, so only 0 is treated as a page.
    QTest::newRow("any other kind is a folder") << "2";
}

void TestFavoritesView::openListItem()
{
    QFETCH(QString, isDir);
    // Two folders named "b": the row's own one opens.
    fx->seed({"1|a|0|1", "2|b|0|1", "3|b|1|1", "4|in b|3|0|http://ib/", "5|in other b|2|0|http://ob/"});
    TFavorite store(*fx->store, false);
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    store.ShowFolderId(1);
    QCOMPARE(list.topLevelItemCount(), 1);
    // Overwrites the folder cell of the only row (folder 3) with this row's flag before opening
    // it.
    list.topLevelItem(0)->setText(ColIsDir, isDir);
    // Opening a folder row selects its tree node and lists its contents. It must be folder 3, not
    // folder 2 of the same name.
    store.OpenListItem(0);
    QCOMPARE(tree.currentItem(), store.NodeOfFolder(3));
    QCOMPARE(ListRows(&list), QStringList{"in b|http://ib/|" + T + "|0|4"});
    QVERIFY(fx->app.opened.isEmpty());
    // Row 5 is beyond the single row; the call must do nothing.
    store.OpenListItem(5);  // past the end: nothing
}

void TestFavoritesView::openWebAddress()
{
    // An address with a query, an ampersand and quotes must reach the opener unchanged.
    fx->seed({"1|page|0|0|http://example.test/x?a=1&b='2'"});
    TFavorite store(*fx->store, false);
    store.SetListView(&list);
    store.ShowRoot();
    store.OpenListItem(0);
    QCOMPARE(fx->app.opened, QStringList{"http://example.test/x?a=1&b='2'"});
}

void TestFavoritesView::nodePath()
{
    fx->seed({"1|a|0|1", "2|b|1|1"});
    TFavorite store(*fx->store, false);
    store.SetTreeView(&tree);
    store.FillTree();
    // The path joins node texts from the root down, with a backslash after each one, the root
    // included.
    QCOMPARE(TFavorite::NodePath(tree.topLevelItem(0)), QString("收藏夹\\"));
    QCOMPARE(TFavorite::NodePath(FindNode(&tree, "b")), QString("收藏夹\\a\\b\\"));
}

void TestFavoritesView::viewsFollowTheStore()
{
    // The page and the add dialog over one store: what one does, the other shows.
    fx->seed({"1|a|0|1", "2|b|1|1", "3|page|2|0|http://p/", "4|c|0|1"});
    QTreeWidget dialogTree;
    TFavorite page(*fx->store, false);
    TFavorite dialog(*fx->store, false);
    page.SetTreeView(&tree);
    page.SetListView(&list);
    page.FillTree();
    dialog.SetTreeView(&dialogTree);
    dialog.FillTree();
    page.ShowFolderId(2);

    // Both instances follow one store, so a folder made through the dialog (id 5) also appears in
    // the page's tree and list.
    QCOMPARE(dialog.CreateFolder("new", dialog.NodeOfFolder(2)), 5);
    QVERIFY(page.NodeOfFolder(5));
    QCOMPARE(page.NodeOfFolder(5)->parent(), page.NodeOfFolder(2));
    // Folders first: the new folder comes before the page.
    QCOMPARE(list.topLevelItemCount(), 2);
    QCOMPARE(TFavorite::RowId(list.topLevelItem(0)), 5);
    QCOMPARE(list.topLevelItem(0)->text(ColName), QString("new"));
    QCOMPARE(ListRows(&list).last(), "page|http://p/|" + T + "|0|3");

    QVERIFY(fx->store->update(3, "renamed", "http://r/"));
    QCOMPARE(ListRows(&list).last(), "renamed|http://r/|" + T + "|0|3");
    QVERIFY(fx->store->update(2, "bee", ""));
    QCOMPARE(page.NodeOfFolder(2)->text(0), QString("bee"));
    QCOMPARE(dialog.NodeOfFolder(2)->text(0), QString("bee"));

    // Moving the page out of the shown folder 2 drops it from the list.
    QVERIFY(fx->store->move(3, 4));
    QCOMPARE(list.topLevelItemCount(), 1);  // only "new" is left in the shown folder
    QVERIFY(fx->store->move(2, 4));
    QCOMPARE(page.NodeOfFolder(2)->parent(), page.NodeOfFolder(4));
    QCOMPARE(dialog.NodeOfFolder(2)->parent(), dialog.NodeOfFolder(4));

    // The shown folder goes with its parent: the list falls back to the root, which is selected.
    QVERIFY(fx->store->remove(4));
    QVERIFY(!page.NodeOfFolder(2) && !dialog.NodeOfFolder(4));
    QCOMPARE(page.ShownFolderId(), 0);
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
    QCOMPARE(ListRows(&list), QStringList{"a||" + T + "|1|1"});

    // A view that is gone hears nothing more.
    {
        QTreeWidget gone;
        TFavorite brief(*fx->store, false);
        brief.SetTreeView(&gone);
        brief.FillTree();
    }
    // Only row 1 remains, so the new id is 2 again. Only the page's root list grows, from 1 to 2.
    QCOMPARE(fx->store->addUrl(0, "after", "http://after/"), 2);
    QCOMPARE(list.topLevelItemCount(), 2);
}

void TestFavoritesView::missingDatabase()
{
    FavoritesStore missing(fx->path("missing.db"));
    // Import is asked for, but the failed connection stops it: ImportCounter stays 0 and exactly
    // one message is raised.
    TFavorite store(missing, true);
    QVERIFY(!store.Connected);
    QCOMPARE(fx->app.messages, QStringList{"3|数据库连接出错，请检查配置！"});
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    store.ShowRoot();
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(store.ImportCounter, 0);
}

void TestFavoritesView::importOnCreate()
{
    QVERIFY(QDir().mkpath(fx->path("fav/Folder")));
    WriteShortcut(fx->path("fav/A.url"), "http://a/");
    WriteShortcut(fx->path("fav/B.url"), "http://b/");
    WriteShortcut(fx->path("fav/Folder/C.url"), "http://c/");
    {
        // The path is set even without import, and the table stays empty afterwards.
        TFavorite store(*fx->store, false);
        QCOMPARE(store.FavoritesPath, fx->path("fav") + "/");
        QCOMPARE(store.ImportCounter, 0);
    }
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"0"});
    TFavorite store(*fx->store, true);
    // Four rows: two shortcuts, the folder, and the shortcut inside it. Names are stored in lower
    // case, in the order the rows below show.
    QCOMPARE(store.ImportCounter, 4);
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav order by ClassId"),
             (QStringList{"1|a|0|0|http://a/", "2|b|0|0|http://b/", "3|folder|0|1|", "4|c|3|0|http://c/"}));
    // A second import into the filled table: every insert fails on its id, each once, and nothing changes.
    store.ImportCounter = 0;
    // Imports the same folder again from root 0; the four id clashes each give one message, and
    // the count stays 4.
    store.ImportFolder(store.FavoritesPath, 0);
    QCOMPARE(fx->app.messages.size(), 4);
    QCOMPARE(fx->app.messages.first(), QString("系统提示|存储失败, 可能是主键重复!"));
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"4"});
}

void TestFavoritesView::progressShowsOnlyAfterASecond()
{
    // Finds the progress window by object name among visible top-level widgets.
    const auto shown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmImportProgress" && w->isVisible())
                return true;
        return false;
    };
    // Time comes from the fake clock. After 999 ms the window is still hidden; one more
    // millisecond, 1000 in all, shows it.
    testing::FakeClock clock;
    ImportProgressDisplay progress;
    progress.Update(1);
    clock.advance(999);
    progress.Update(2);
    QVERIFY(!shown());
    clock.advance(1);
    progress.Update(3);
    QVERIFY(shown());
}

QTEST_MAIN(TestFavoritesView)
#include "tst_favorites_view.moc"
