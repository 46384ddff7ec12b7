// The favourites store bound to its tree and list, and its import on creation.
#include <QTreeWidget>
#include <QtTest>

#include "FavFixture.h"
#include "app/favorites/ImportProgress.h"
#include "app/favorites/UnitFavorites.h"
#include "core/settings/IniFile.h"
#include "core/system/Messages.h"
#include "platform/Platform.h"

namespace {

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

QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

const QString T = "2020-01-02 03:04:05";

}  // namespace

class TestFavoritesStore final : public QObject {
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
    void importOnCreate();
    void progressShowsOnlyAfterASecond();

private:
    std::unique_ptr<FavFixture> fx;
    QTreeWidget tree;
    QTreeWidget list;
    QStringList messages;
    QStringList opened;
};

void TestFavoritesStore::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    qputenv("NIMBO_FAVORITES_DIR", fx->path("fav").toUtf8());
    messages.clear();
    opened.clear();
    SetMessageHandler(
        [this](int kind, const QString& text) { messages << QString::number(kind) + "|" + text; });
    SetInsertFailureNotice(
        [this](const QString& caption, const QString& text) { messages << caption + "|" + text; });
    platform::SetShellOpener([this](const QString& target) { opened << target; });
    tree.clear();
    tree.setSortingEnabled(true);
    tree.sortByColumn(0, Qt::AscendingOrder);
    list.clear();
    list.setColumnCount(5);
}

void TestFavoritesStore::cleanup()
{
    fx.reset();
    SetMessageHandler({});
    SetInsertFailureNotice({});
    platform::SetShellOpener({});
    qunsetenv("NIMBO_FAVORITES_DIR");
}

void TestFavoritesStore::emptyTable()
{
    TFavorite store(false);
    QVERIFY(store.Connected);
    int clicks = 0;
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

    store.CreateFolder("first", root);
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav"),
             QStringList{"1|first|0|1|"});
    QCOMPARE(TreeTexts(root), (QStringList{"收藏夹", "  first"}));
    QCOMPARE(clicks, 1);
    QCOMPARE(tree.currentItem(), nullptr);  // the new node is not selected
    store.AddUrl(1, "site", "http://site/");
    QCOMPARE(fx->rows("select ClassId, RootId, IsDir, FavUrl from Fav where ClassName = 'site'"),
             QStringList{"2|1|0|http://site/"});
    QVERIFY(messages.isEmpty());
}

void TestFavoritesStore::fillTreeAndLists()
{
    fx->seed({"1|Zeta|0|1", "2|alpha|0|1", "3|inner|1|1", "4|deeper|3|1", "5|page|1|0|http://p/",
              "6|top|0|0|http://t/", "7|Beta|0|1"});
    TFavorite store(false);
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    // Folders only, sorted by text in the control, only the root expanded.
    QCOMPARE(TreeTexts(tree.topLevelItem(0)),
             (QStringList{"收藏夹", "  alpha", "  Beta", "  Zeta", "    inner", "      deeper"}));
    QVERIFY(!FindNode(&tree, "Zeta")->isExpanded());
    store.ShowRoot();
    QCOMPARE(ListRows(&list), (QStringList{"Zeta||" + T + "|1|1", "alpha||" + T + "|1|2",
                                           "Beta||" + T + "|1|7", "top|http://t/|" + T + "|0|6"}));
    store.ShowFolder("Zeta");
    QCOMPARE(ListRows(&list), (QStringList{"inner||" + T + "|1|3", "page|http://p/|" + T + "|0|5"}));
    store.ShowFolder("no such folder");  // an unknown name is the root
    QCOMPARE(list.topLevelItemCount(), 4);
    store.AppendListRow("added", "http://a/", T, "0", "");
    QCOMPARE(ListRows(&list).last(), "added|http://a/|" + T + "|0|");

    // The last root entry goes: the list empties.
    store.DeleteFolder("Zeta");
    store.DeleteFolder("alpha");
    store.DeleteFolder("Beta");
    store.DeleteByName("top");
    store.ShowRoot();
    QCOMPARE(list.topLevelItemCount(), 0);
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"0"});
}

void TestFavoritesStore::userFolderNamedLikeTheRoot()
{
    fx->seed({"4|收藏夹|0|1", "5|inside|4|0|http://i/", "6|top|0|0|http://t/"});
    TFavorite store(false);
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    store.ShowFolder("收藏夹");
    QCOMPARE(list.topLevelItemCount(), 2);  // the root's entries, not the folder's
    QCOMPARE(store.FolderIdByName("收藏夹"), 4);
    // CreateFolder under a node of that name files the folder under the root.
    store.CreateFolder("new", FindNode(&tree, "收藏夹"));
    QCOMPARE(fx->rows("select RootId from Fav where ClassName = 'new'"), QStringList{"0"});
}

void TestFavoritesStore::createFolderUnderDuplicateName()
{
    fx->seed({"1|twin|0|1", "2|twin|0|1"});
    TFavorite store(false);
    store.SetTreeView(&tree);
    store.FillTree();
    QTreeWidgetItem* root = tree.topLevelItem(0);
    QCOMPARE(root->childCount(), 2);
    store.CreateFolder("child", root->child(1));
    // Found by name: whichever twin the database returns first, the first row here.
    QCOMPARE(fx->rows("select ClassId, RootId from Fav where ClassName = 'child'"), QStringList{"3|1"});
}

void TestFavoritesStore::openListItem_data()
{
    QTest::addColumn<QString>("isDir");
    QTest::newRow("folder") << "1";
    QTest::newRow("any other kind is a folder") << "2";
}

void TestFavoritesStore::openListItem()
{
    QFETCH(QString, isDir);
    fx->seed({"1|a|0|1", "2|b|1|1", "3|in b|2|0|http://ib/"});
    TFavorite store(false);
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    store.ShowFolder("a");
    QCOMPARE(list.topLevelItemCount(), 1);
    list.topLevelItem(0)->setText(ColIsDir, isDir);
    store.OpenListItem(0);
    QCOMPARE(tree.currentItem(), FindNode(&tree, "b"));
    QCOMPARE(ListRows(&list), QStringList{"in b|http://ib/|" + T + "|0|3"});
    QVERIFY(opened.isEmpty());
    store.OpenListItem(5);  // past the end: nothing
}

void TestFavoritesStore::openWebAddress()
{
    fx->seed({"1|page|0|0|http://example.test/x?a=1&b='2'"});
    TFavorite store(false);
    store.SetListView(&list);
    store.ShowRoot();
    store.OpenListItem(0);
    QCOMPARE(opened, QStringList{"http://example.test/x?a=1&b='2'"});
}

void TestFavoritesStore::nodePath()
{
    fx->seed({"1|a|0|1", "2|b|1|1"});
    TFavorite store(false);
    store.SetTreeView(&tree);
    store.FillTree();
    QCOMPARE(TFavorite::NodePath(tree.topLevelItem(0)), QString("收藏夹\\"));
    QCOMPARE(TFavorite::NodePath(FindNode(&tree, "b")), QString("收藏夹\\a\\b\\"));
}

void TestFavoritesStore::missingDatabase()
{
    {
        TFavorite good(false);
        good.SetTreeView(&tree);
        good.FillTree();
    }
    QVERIFY(QFile::remove(fx->dbPath()));
    TFavorite store(true);
    QVERIFY(!store.Connected);
    QCOMPARE(messages, QStringList{"3|数据库连接出错，请检查配置！"});
    store.SetTreeView(&tree);
    store.SetListView(&list);
    store.FillTree();
    store.ShowRoot();
    QCOMPARE(tree.topLevelItemCount(), 1);  // the tree keeps what it showed
    QCOMPARE(store.ImportCounter, 0);
}

void TestFavoritesStore::importOnCreate()
{
    QVERIFY(QDir().mkpath(fx->path("fav/Folder")));
    WriteShortcut(fx->path("fav/A.url"), "http://a/");
    WriteShortcut(fx->path("fav/B.url"), "http://b/");
    WriteShortcut(fx->path("fav/Folder/C.url"), "http://c/");
    {
        TFavorite store(false);
        QCOMPARE(store.FavoritesPath, fx->path("fav") + "/");
        QCOMPARE(store.ImportCounter, 0);
    }
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"0"});
    TFavorite store(true);
    QCOMPARE(store.ImportCounter, 4);
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav order by ClassId"),
             (QStringList{"1|a|0|0|http://a/", "2|b|0|0|http://b/", "3|folder|0|1|", "4|c|3|0|http://c/"}));
    // A second import into the filled table: every insert fails on its id, each once, and nothing changes.
    store.ImportCounter = 0;
    store.ImportFolder(store.FavoritesPath, 0);
    QCOMPARE(messages.size(), 4);
    QCOMPARE(messages.first(), QString("系统提示|存储失败, 可能是主键重复!"));
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"4"});
}

void TestFavoritesStore::progressShowsOnlyAfterASecond()
{
    const auto shown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmImportProgress" && w->isVisible())
                return true;
        return false;
    };
    ImportProgressDisplay progress;
    progress.Update(1);
    QVERIFY(!shown());
    QTest::qWait(1100);
    progress.Update(2);
    QVERIFY(shown());
}

QTEST_MAIN(TestFavoritesStore)
#include "tst_favorites_store.moc"
