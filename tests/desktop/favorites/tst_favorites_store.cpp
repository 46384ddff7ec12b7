// The favourites store over real database files: rows by id, their signals, and the import walk.
#include <QDateTime>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include "FavFixture.h"
#include "core/settings/Conversion.h"
#include "core/system/FileTimes.h"
#include "core/system/Messages.h"
#include "logic/favorites/FavoritesFile.h"
#include "logic/favorites/FavoritesImport.h"
#include "logic/favorites/FavoritesStore.h"
#include "logic/favorites/FolderTree.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"

namespace {
// Tests FavoritesStore against a real, password-protected favourites database that FavFixture
// builds for each test, and also the helpers around it: the folder-tree builder, shortcut name and
// URL reading, the directory import, the database check and the replacing file copy. Before each
// test, init builds a new fixture and opens the store; cleanup tears both down. Rows are seeded as
// pipe-separated text in the form id|name|parent|isDir|url. Results come back from fx->rows as
// pipe-joined columns, so every expectation is compared as a list of strings. InsertFailed is the
// exact message the application records when an insert hits an existing ClassId.
const QString InsertFailed = QStringLiteral("系统提示|存储失败, 可能是主键重复!");

// Two browsers' imports side by side: names repeat across folders and kinds.
const QStringList RepeatedNames{
    "1|书签栏|0|1",
    "2|首页|1|0|http://a/home",
    "3|工具|1|1",
    "4|首页|3|0|http://a/tool",
    "5|书签栏|0|1",
    "6|首页|5|0|http://b/home",
    "7|新闻|5|1",
    "8|首页|0|0|http://root/",
    "9|新闻|0|0|http://news/",
};
// RepeatedNames in the shape table() returns it, as ClassId|ClassName|RootId|FavUrl, with an empty
// last field for folders; the command tests compare against this form.
const QStringList RepeatedNamesTable{
    "1|书签栏|0|",           "2|首页|1|http://a/home", "3|工具|1|", "4|首页|3|http://a/tool",
    "5|书签栏|0|",           "6|首页|5|http://b/home", "7|新闻|5|", "8|首页|0|http://root/",
    "9|新闻|0|http://news/",
};

// Copy of rows without every row whose first pipe field is one of ids. The expected table after a
// remove lists the whole subtree: removing id 1 drops 1, 2, 3 and 4, because 3 sits in 1 and 4
// sits in 3.
QStringList Without(QStringList rows, const QStringList& ids)
{
    // The match is on the id field alone, so two rows that share a name such as 首页 are never
    // confused.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&ids](const QString& row) { return ids.contains(row.section('|', 0, 0)); }),
               rows.end());
    return rows;
}

// Copy of rows in which the row carrying the same id as row is swapped for it; ids are unique in
// these tables, so at most one row changes and an unmatched id changes nothing.
QStringList Replaced(QStringList rows, const QString& row)
{
    for (QString& old : rows) {
        if (old.section('|', 0, 0) == row.section('|', 0, 0))
            old = row;
    }
    return rows;
}

}  // namespace

// Each slot gets a new database through init, so no test sees rows left by another.
class TestFavoritesStore final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyTable();
    void idsAreHighestPlusOne();
    void insertFailureIsReportedAndSurvived();
    void childrenOrderFoldersFirst();
    void namesWithQuotesAndBlanks_data();
    void namesWithQuotesAndBlanks();
    void commandsTouchOnlyTheirOwnRows_data();
    void commandsTouchOnlyTheirOwnRows();
    void refusedCommandsChangeNothing_data();
    void refusedCommandsChangeNothing();
    void updateTakesAFolderWithoutAddress();
    void removeTakesTheWholeSubtree();
    void changesAreSignalled();
    void batchIsSignalledOnceWhenCommitted();
    void reopensAfterClose();
    void unreadableFileIsReported();
    void folderTree();
    void folderTreeSurvivesLoops();

    void shortcutName_data();
    void shortcutName();
    void readShortcutUrl_data();
    void readShortcutUrl();
    void importWalk();
    void importSkipsHiddenReadOnlyAndLinkedFolders();
    void importOfMissingOrEmptyFolder();

    void favoritesDatabaseCheck();
    void copyReplacing();
    void copyReplacingOnAFullDisk();

private:
    // ifnull makes a folder whose FavUrl is NULL compare the same as one holding an empty text.
    QStringList table() const
    {
        return fx->rows("select ClassId, ClassName, RootId, ifnull(FavUrl, '') from Fav order by ClassId");
    }

    // Owns the temporary folder, the database file, the recorded messages and the store; data
    // points into it and is valid only between init and cleanup.
    std::unique_ptr<FavFixture> fx;
    FavoritesStore* data = nullptr;
};

void TestFavoritesStore::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    data = fx->store;
    // Every test starts with the store already open on an empty Fav table.
    QVERIFY(data->open());
}

void TestFavoritesStore::cleanup()
{
    // Cleared before the reset so that no pointer outlives the store the fixture destroys.
    data = nullptr;
    fx.reset();
}

void TestFavoritesStore::emptyTable()
{
    QVERIFY(data->folders().empty());
    QVERIFY(data->children(0).empty());
    QVERIFY(data->allRows().empty());
    // With no rows, the next id is 1 and row(1) yields nothing.
    QCOMPARE(data->nextId(), 1);
    QVERIFY(!data->row(1));
    QVERIFY(BuildFolderTree(data->folders()).empty());
}

void TestFavoritesStore::idsAreHighestPlusOne()
{
    // Highest id is 9, so nextId gives 10 even though ids 1 and 2 are free.
    fx->seed({"3|a|0|1", "9|b|3|0|http://b/"});
    QCOMPARE(data->nextId(), 10);
    // Once 9 is gone the highest id is 3, so the next new rows receive 4 and then 5.
    QVERIFY(data->remove(9));
    QCOMPARE(data->nextId(), 4);  // the highest freed id is used again, as the rule gives
    QCOMPARE(data->addUrl(3, "c", "http://c/"), 4);
    QCOMPARE(data->addFolder(0, "d"), 5);
}

void TestFavoritesStore::insertFailureIsReportedAndSurvived()
{
    // The arguments follow the column order of the select below: ClassId, RootId, Depth, IsDir,
    // IcoId, then the texts.
    QVERIFY(data->insertRow(1, 0, 0, 1, 0, "a", "", "2020-01-01 00:00:00", ""));
    // ClassId 1 already exists: the insert returns false and records one message instead of
    // throwing.
    QVERIFY(!data->insertRow(1, 0, 0, 0, 0, "b", "http://b/", "2020-01-01 00:00:00", ""));
    QCOMPARE(fx->app.messages, QStringList{InsertFailed});
    // The store still accepts inserts after a refused one, so the failure leaves the connection
    // usable.
    QVERIFY(data->insertRow(2, 1, 0, 0, 0, "c", "http://c/", "2020-01-01 00:00:00", ""));
    QCOMPARE(
        fx->rows("select ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, AddDateTime, FavMd5 "
                 "from Fav order by ClassId"),
        (QStringList{"1|a|0|0|1||0|2020-01-01 00:00:00|", "2|c|1|0|0|http://c/|0|2020-01-01 00:00:00|"}));
    // Absent texts go in as empty texts, never as NULL.
    QCOMPARE(fx->rows("select count(*) from Fav where FavUrl is null or FavMd5 is null"), QStringList{"0"});
}

void TestFavoritesStore::childrenOrderFoldersFirst()
{
    // Seeded out of id order, so the ordering must come from the store and not from insertion
    // order.
    fx->seed({"5|url5|0|0|http://5/", "2|dir2|0|1", "7|dir7|0|1", "1|url1|0|0|http://1/",
              "3|inner|2|0|http://3/"});
    QStringList names;
    for (const FavRow& row : data->children(0))
        names << row.ClassName;
    // Folders come before pages; within each kind, id order and name order agree here.
    QCOMPARE(names, (QStringList{"dir2", "dir7", "url1", "url5"}));
    const std::vector<FavRow> inner = data->children(2);
    QCOMPARE(int(inner.size()), 1);
    QCOMPARE(inner[0].FavUrl, QString("http://3/"));
    // Seeded rows carry the fixture's fixed timestamp, which children returns unchanged.
    QCOMPARE(inner[0].AddDateTime, QString("2020-01-02 03:04:05"));
    QCOMPARE(data->row(3)->RootId, 2);
}

void TestFavoritesStore::namesWithQuotesAndBlanks_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << "O'Reilly";
    // A statement fragment must be stored as text; the final check shows no other row was deleted.
    QTest::newRow("statement") << "x'; delete from Fav; --";
    QTest::newRow("blanks kept") << "  spaced  ";
    // % and _ must not act as wildcards; if they did, update or remove could reach the seeded
    // rows.
    QTest::newRow("percent") << "50%_off";
    QTest::newRow("chinese") << "新闻 · 资讯";
}

void TestFavoritesStore::namesWithQuotesAndBlanks()
{
    QFETCH(QString, name);
    fx->seed({"1|keep|0|1", "2|keep too|0|0|http://k/"});
    QCOMPARE(data->addFolder(0, name), 3);
    QCOMPARE(data->row(3)->ClassName, name);
    // An apostrophe in the address must round-trip as well as the name.
    QVERIFY(data->update(3, name + "!", "http://it's/"));
    QCOMPARE(fx->rows("select ClassName, FavUrl from Fav where ClassId = 3"),
             QStringList{name + "!|http://it's/"});
    QVERIFY(data->remove(3));
    // Only the two seeded rows remain, so remove(3) removed nothing else.
    QCOMPARE(fx->rows("select ClassName from Fav order by ClassId"), (QStringList{"keep", "keep too"}));
}

void TestFavoritesStore::commandsTouchOnlyTheirOwnRows_data()
{
    // Every command names its row by id; rows of the same name elsewhere stay exactly as they were.
    QTest::addColumn<QString>("command");
    // Row id for remove, update and move; 0 where the command creates a row.
    QTest::addColumn<int>("id");
    // Target parent for move and for the add commands; unused by remove and update.
    QTest::addColumn<int>("folder");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = RepeatedNamesTable;
    QTest::newRow("remove the first 书签栏") << "remove" << 1 << 0 << Without(all, {"1", "2", "3", "4"});
    QTest::newRow("remove the second 书签栏") << "remove" << 5 << 0 << Without(all, {"5", "6", "7"});
    QTest::newRow("remove the root's 首页") << "remove" << 8 << 0 << Without(all, {"8"});
    QTest::newRow("remove a nested 首页") << "remove" << 4 << 0 << Without(all, {"4"});
    QTest::newRow("remove the folder 新闻") << "remove" << 7 << 0 << Without(all, {"7"});
    QTest::newRow("remove the page 新闻") << "remove" << 9 << 0 << Without(all, {"9"});
    QTest::newRow("edit one 首页") << "update" << 6 << 0 << Replaced(all, "6|改名|5|http://new/");
    // update writes the address even to a folder row, as the expected table shows.
    QTest::newRow("edit one 书签栏") << "update" << 5 << 0 << Replaced(all, "5|改名|0|http://new/");
    QTest::newRow("edit the page 新闻") << "update" << 9 << 0 << Replaced(all, "9|改名|0|http://new/");
    QTest::newRow("move one 首页") << "move" << 4 << 5 << Replaced(all, "4|首页|5|http://a/tool");
    // Only the folder's own RootId changes; its child 4 keeps RootId 3 and so moves with it.
    QTest::newRow("move a folder with its content") << "move" << 3 << 5 << Replaced(all, "3|工具|5|");
    QTest::newRow("move to the root") << "move" << 2 << 0 << Replaced(all, "2|首页|0|http://a/home");
    QTest::newRow("add into the second 书签栏")
        << "addUrl" << 0 << 5 << all + QStringList{"10|新|5|http://new/"};
    QTest::newRow("folder into the folder 新闻") << "addFolder" << 0 << 7 << all + QStringList{"10|新|7|"};
}

void TestFavoritesStore::commandsTouchOnlyTheirOwnRows()
{
    QFETCH(QString, command);
    QFETCH(int, id);
    QFETCH(int, folder);
    QFETCH(QStringList, expected);
    fx->seed(RepeatedNames);
    bool done = false;
    if (command == "remove")
        done = data->remove(id);
    else if (command == "update")
        done = data->update(id, "改名", "http://new/");
    else if (command == "move")
        done = data->move(id, folder);
    else if (command == "addUrl")
        done = data->addUrl(folder, "新", "http://new/") == 10;
    else if (command == "addFolder")
        done = data->addFolder(folder, "新") == 10;
    // Each command reports success, and then the whole table must match, which proves no namesake
    // row changed.
    QVERIFY(done);
    QCOMPARE(table(), expected);
    // A successful command records no message.
    QVERIFY(fx->app.messages.isEmpty());
}

void TestFavoritesStore::refusedCommandsChangeNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("folder");
    // Ids refer to RepeatedNames: 1 holds folder 3, 8 is a page, 0 is the root and 99 is absent.
    QTest::newRow("remove the root") << "remove" << 0 << 0;
    QTest::newRow("remove an unknown id") << "remove" << 99 << 0;
    QTest::newRow("edit the root") << "update" << 0 << 0;
    QTest::newRow("edit an unknown id") << "update" << 99 << 0;
    QTest::newRow("move the root") << "move" << 0 << 5;
    QTest::newRow("move an unknown id") << "move" << 99 << 5;
    QTest::newRow("move a folder into itself") << "move" << 1 << 1;
    QTest::newRow("move a folder into its child") << "move" << 1 << 3;
    QTest::newRow("move into a page") << "move" << 2 << 8;
    QTest::newRow("move into an unknown folder") << "move" << 2 << 99;
}

void TestFavoritesStore::refusedCommandsChangeNothing()
{
    QFETCH(QString, command);
    QFETCH(int, id);
    QFETCH(int, folder);
    fx->seed(RepeatedNames);
    QSignalSpy removed(data, &FavoritesStore::removed);
    QSignalSpy changed(data, &FavoritesStore::changed);
    QSignalSpy moved(data, &FavoritesStore::moved);
    // Starts true, so a command branch that never ran cannot pass the check below.
    bool done = true;
    if (command == "remove")
        done = data->remove(id);
    else if (command == "update")
        done = data->update(id, "改名", "http://new/");
    else
        done = data->move(id, folder);
    QVERIFY(!done);
    QCOMPARE(table(), RepeatedNamesTable);
    // A refused command emits no signal at all.
    QCOMPARE(removed.count() + changed.count() + moved.count(), 0);
}

void TestFavoritesStore::updateTakesAFolderWithoutAddress()
{
    // An older file may hold NULL where a folder has no address.
    fx->seed({"1|news|0|1", "2|news|0|0|http://n/"});
    // A second connection with the same password writes NULL behind the store's back, then closes
    // before the store works again.
    SqlConnection raw;
    QVERIFY(raw.open(fx->dbPath(), DatabasePassword));
    QVERIFY(raw.exec("update Fav set FavUrl = null where ClassId = 1"));
    raw.close();
    // The update succeeds on the NULL row and stores the empty address as an empty text.
    QVERIFY(data->update(1, "folder", ""));
    QCOMPARE(table(), (QStringList{"1|folder|0|", "2|news|0|http://n/"}));
}

void TestFavoritesStore::removeTakesTheWholeSubtree()
{
    // a(1) > b(2) > c(3) > url(4); a > url(5); b > url(6); sibling d(7) with url(8); root url(9)
    fx->seed({"1|a|0|1", "2|b|1|1", "3|c|2|1", "4|deep|3|0|http://4/", "5|u5|1|0|http://5/",
              "6|u6|2|0|http://6/", "7|d|0|1", "8|u8|7|0|http://8/", "9|u9|0|0|http://9/"});
    // Removing b takes c, deep and u6 as well; a, u5 and the sibling branch stay.
    QVERIFY(data->remove(2));
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"1", "5", "7", "8", "9"}));
    QVERIFY(data->remove(1));
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"7", "8", "9"}));
    // Rows that form a loop are taken once, and the statement ends.
    fx->seed({"10|x|11|1", "11|y|10|1", "12|in|11|0|http://12/"});
    QVERIFY(data->remove(10));
    // All three loop rows are gone and the earlier rows are untouched.
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"7", "8", "9"}));
}

void TestFavoritesStore::changesAreSignalled()
{
    fx->seed(RepeatedNames);
    QStringList told;
    // The lambdas record each signal as text, so the final list checks both the order and the
    // arguments.
    connect(data, &FavoritesStore::added, this,
            [&told](int id, int parent) { told << QString("added %1 in %2").arg(id).arg(parent); });
    connect(data, &FavoritesStore::changed, this, [&told](int id) { told << QString("changed %1").arg(id); });
    connect(data, &FavoritesStore::moved, this, [&told](int id, int from, int to) {
        told << QString("moved %1 from %2 to %3").arg(id).arg(from).arg(to);
    });
    connect(data, &FavoritesStore::removed, this,
            [&told](int id, int parent) { told << QString("removed %1 from %2").arg(id).arg(parent); });
    QCOMPARE(data->addUrl(5, "a", "http://a/"), 10);
    QCOMPARE(data->addFolder(0, "f"), 11);
    QVERIFY(data->update(10, "b", "http://b/"));
    QVERIFY(data->move(10, 11));
    // The second move returns true but emits no moved signal, because the row is already in 11.
    QVERIFY(data->move(10, 11));  // already there: nothing to tell
    // One removed signal for the row asked for, with its parent; rows 6 and 7 inside 5 get no
    // signal of their own.
    QVERIFY(data->remove(5));
    QCOMPARE(told, (QStringList{"added 10 in 5", "added 11 in 0", "changed 10", "moved 10 from 5 to 11",
                                "removed 5 from 0"}));
}

void TestFavoritesStore::batchIsSignalledOnceWhenCommitted()
{
    QSignalSpy added(data, &FavoritesStore::added);
    QSignalSpy reset(data, &FavoritesStore::reset);
    // Between begin and commit, inserts emit no added signal.
    QVERIFY(data->begin());
    for (int id = 1; id <= 3; ++id)
        QVERIFY(data->insertRow(id, 0, 0, 0, 0, "x", "http://x/", "2020-01-01 00:00:00", ""));
    QCOMPARE(reset.count(), 0);
    QVERIFY(data->commit());
    // commit emits reset exactly once for the whole batch.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(added.count(), 0);

    // A batch that is rolled back leaves nothing and tells nothing.
    QVERIFY(data->begin());
    QVERIFY(data->insertRow(4, 0, 0, 0, 0, "y", "http://y/", "2020-01-01 00:00:00", ""));
    // rollback discards row 4 and emits nothing; the count stays at three rows.
    data->rollback();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"3"});
    // Single inserts after it are told one by one again.
    QVERIFY(data->insertRow(4, 0, 0, 0, 0, "y", "http://y/", "2020-01-01 00:00:00", ""));
    QCOMPARE(added.count(), 1);
}

void TestFavoritesStore::reopensAfterClose()
{
    data->close();
    QVERIFY(!data->isOpen());
    // Any command reopens a closed store by itself; the table is empty, so the new folder gets id
    // 1.
    QCOMPARE(data->addFolder(0, "after"), 1);
    QVERIFY(data->isOpen());
    QCOMPARE(data->row(1)->ClassName, QString("after"));
    QVERIFY(fx->app.messages.isEmpty());
}

void TestFavoritesStore::unreadableFileIsReported()
{
    // A store pointed at a file that does not exist.
    FavoritesStore missing(fx->path("missing.db"));
    QVERIFY(!missing.open());
    QCOMPARE(fx->app.messages, QStringList{"3|数据库连接出错，请检查配置！"});
    // After a failed open, queries throw NimboError instead of returning an empty list.
    QVERIFY_THROWS_EXCEPTION(NimboError, missing.children(0));
    QVERIFY(!QFile::exists(fx->path("missing.db")));  // never created
}

void TestFavoritesStore::folderTree()
{
    // Children come in ascending ClassId under their parent, depth first; addresses never appear.
    fx->seed({"9|z|0|1", "2|b|0|1", "5|b1|2|1", "3|b0|2|1", "6|b00|3|1", "7|url|2|0|http://u/"});
    QStringList seen;
    // A flat vector in depth-first order; each node's Parent is an index into that vector, or
    // negative for a top-level folder.
    const std::vector<FavFolderNode> tree = BuildFolderTree(data->folders());
    for (const FavFolderNode& node : tree)
        seen << QString("%1<%2").arg(node.ClassName,
                                     node.Parent < 0 ? QString("root") : tree[size_t(node.Parent)].ClassName);
    QCOMPARE(seen, (QStringList{"b<root", "b0<b", "b00<b0", "b1<b", "z<root"}));
    // Path texts begin with the root name and end with a backslash after every part.
    QCOMPARE(FolderPathText({FavRootName}), QString("收藏夹\\"));
    QCOMPARE(FolderPathText({FavRootName, "a", "b"}), QString("收藏夹\\a\\b\\"));
}

void TestFavoritesStore::folderTreeSurvivesLoops()
{
    // A row with id 0, a self-parented row and a two-row loop must neither hang nor repeat nodes.
    std::vector<FavRow> rows;
    // Built directly, without the database, so rows the table could hold but should not are
    // possible.
    rows.push_back({0, "zero", 0, 1, "", ""});
    rows.push_back({1, "top", 0, 1, "", ""});
    rows.push_back({2, "self", 2, 1, "", ""});
    rows.push_back({3, "x", 4, 1, "", ""});
    rows.push_back({4, "y", 3, 1, "", ""});
    rows.push_back({5, "under top", 1, 1, "", ""});
    QStringList names;
    for (const FavFolderNode& node : BuildFolderTree(rows))
        names << node.ClassName;
    // Only folders reachable from root 0 appear: zero, self, and the x-y loop are all left out.
    QCOMPARE(names, (QStringList{"top", "under top"}));
}

void TestFavoritesStore::shortcutName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    // The rows fix the results: the .url mark is dropped in any case and ASCII letters are
    // lowered; list.url.txt gives list.url.
    QTest::newRow("upper extension") << "Sina.URL"
                                     << "sina";
    QTest::newRow("folder") << "Links"
                            << "links";
    QTest::newRow("mark inside") << "list.url.txt"
                                 << "list.url";
    QTest::newRow("no mark") << "readme.txt"
                             << "readme.txt";
    // Non-ASCII letters keep their case, so Ä stays upper case while BC becomes bc.
    QTest::newRow("only ascii folded") << "ÄBC新闻.url"
                                       << "Äbc新闻";
    QTest::newRow("mark alone") << ".url"
                                << "";
}

void TestFavoritesStore::shortcutName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QCOMPARE(ShortcutName(fileName), name);
}

void TestFavoritesStore::readShortcutUrl_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("url");
    // Only the URL key inside the InternetShortcut section counts; BASEURL in another section is
    // ignored.
    QTest::newRow("browser file")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://a/\r\n[InternetShortcut]\r\nURL=http://b/x?y=1\r\n")
        << "http://b/x?y=1";
    // Section and key names match without regard to case, and blanks around the value are trimmed.
    QTest::newRow("names without case, blanks")
        << QByteArray("[internetshortcut]\nurl = http://c/ \n") << "http://c/";
    QTest::newRow("other section only") << QByteArray("[DEFAULT]\r\nURL=http://d/\r\n") << "";
    QTest::newRow("no key") << QByteArray("[InternetShortcut]\r\nIconIndex=1\r\n") << "";
    QTest::newRow("garbage") << QByteArray("\x00\x01\xff binary", 11) << "";
    // A large file whose name merely holds ".url" (film.url.mkv) is not read into memory.
    QTest::newRow("larger than a shortcut")
        << QByteArray("[InternetShortcut]\r\nURL=http://big/\r\n") + QByteArray(70 * 1024, ' ') << "";
}

void TestFavoritesStore::readShortcutUrl()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, url);
    QFile file(fx->path("x.url"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // The file written for each row is read back; absent or unusable data gives an empty string.
    QCOMPARE(ReadShortcutUrl(file.fileName()), url);
    // A missing file and a directory both give an empty string instead of failing.
    QCOMPARE(ReadShortcutUrl(fx->path("missing.url")), QString());
    QCOMPARE(ReadShortcutUrl(fx->app.folder()), QString());
}

void TestFavoritesStore::importWalk()
{
    const QString fav = fx->path("fav/");
    QVERIFY(QDir().mkpath(fav + "Tech"));
    // notes.txt has no .url mark and .hidden.url starts with a dot; the expected rows show both
    // are left out.
    WriteShortcut(fav + "News.url", "http://news/");
    WriteShortcut(fav + "Sina.URL", "http://sina/");
    WriteShortcut(fav + "Tech/Blog.url", "http://blog/");
    WriteShortcut(fav + "list.url.txt", "http://list/");
    WriteShortcut(fav + "notes.txt", "http://no/");
    WriteShortcut(fav + ".hidden.url", "http://hidden/");
    int counter = 0;
    QList<int> progress;
    const QString before = NowTimestamp();
    // counter counts inserted rows, and the callback receives the running count after each one.
    FavoritesImport(*data, counter, [&progress](int n) { progress << n; }).Run(fav);
    // Five rows: three pages at the top, the folder tech, and blog inside it.
    QCOMPARE(counter, 5);
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5}));
    // Name order: list.url.txt, News.url, Sina.URL, Tech (then its content).
    QCOMPARE(
        fx->rows("select ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, FavMd5 from Fav order by "
                 "ClassId"),
        (QStringList{"1|list.url|0|0|0|http://list/|0|", "2|news|0|0|0|http://news/|0|",
                     "3|sina|0|0|0|http://sina/|0|", "4|tech|0|0|1||0|", "5|blog|4|0|0|http://blog/|0|"}));
    // A page keeps its file's creation time as its AddDateTime.
    QCOMPARE(fx->rows("select AddDateTime from Fav where ClassId = 2"),
             QStringList{GetFileCreateTimeText(fav + "News.url")});
    const QString folderTime = fx->rows("select AddDateTime from Fav where ClassId = 4").value(0);
    // A folder gets the time of the import, so it must fall between the two timestamps taken
    // around Run.
    QVERIFY2(folderTime >= before && folderTime <= NowTimestamp(), qPrintable(folderTime));
    QVERIFY(fx->app.messages.isEmpty());
}

void TestFavoritesStore::importSkipsHiddenReadOnlyAndLinkedFolders()
{
    const QString fav = fx->path("fav/");
    QVERIFY(QDir().mkpath(fav + ".hidden"));
    QVERIFY(QDir().mkpath(fav + "Locked"));
    QVERIFY(QDir().mkpath(fav + "Open"));
    QVERIFY(QDir().mkpath(fav + "Odd.url"));
    WriteShortcut(fav + ".hidden/in.url", "http://h/");
    WriteShortcut(fav + "Locked/in.url", "http://l/");
    WriteShortcut(fav + "Open/in.url", "http://o/");
    // Linked points at Open; the expected rows contain Open's content only once, so the link is
    // not walked.
    QVERIFY(QFile::link(fav + "Open", fav + "Linked"));
    // Without write permission, Locked is left out with its content.
    QVERIFY(QFile::setPermissions(fav + "Locked", QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(fav + "Odd.url", QFile::ReadOwner | QFile::ExeOwner));
    int counter = 0;
    FavoritesImport(*data, counter).Run(fav);
    // Write permission is restored so that the fixture can delete the folders afterwards.
    QFile::setPermissions(fav + "Locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(fav + "Odd.url", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A skipped folder whose name holds ".url" becomes an address row without an address.
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav order by ClassId"),
             (QStringList{"1|odd|0|0|", "2|open|0|1|", "3|in|2|0|http://o/"}));
}

void TestFavoritesStore::importOfMissingOrEmptyFolder()
{
    int counter = 0;
    QVERIFY(QDir().mkpath(fx->path("empty")));
    // An empty folder, a missing folder and an empty path each add nothing and leave counter at 0.
    FavoritesImport(*data, counter).Run(fx->path("empty/"));
    FavoritesImport(*data, counter).Run(fx->path("missing/"));
    FavoritesImport(*data, counter).Run(QString());
    QCOMPARE(counter, 0);
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"0"});
}

void TestFavoritesStore::favoritesDatabaseCheck()
{
    QString why;
    // The fixture's own database passes the check.
    QVERIFY(IsFavoritesDatabase(fx->dbPath(), &why));
    QFile garbage(fx->path("garbage.db"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes that are not a database are rejected.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    QVERIFY(!IsFavoritesDatabase(garbage.fileName(), &why));
    QVERIFY(!IsFavoritesDatabase(fx->path("missing.db"), &why));
    SqlConnection other;
    QVERIFY(other.create(fx->path("other.db"), DatabasePassword));
    QVERIFY(other.exec("create table Other (x integer)"));
    other.close();
    // A file opened with the right password but lacking table Fav fails, and why names the missing
    // table.
    QVERIFY(!IsFavoritesDatabase(fx->path("other.db"), &why));
    QCOMPARE(why, QString("no table Fav"));
    SqlConnection wrongKey;
    // Created with a different key, so the check fails even though a Fav table exists.
    QVERIFY(wrongKey.create(fx->path("wrongkey.db"), "another"));
    QVERIFY(wrongKey.exec("create table Fav (ClassId integer)"));
    wrongKey.close();
    QVERIFY(!IsFavoritesDatabase(fx->path("wrongkey.db"), &why));
}

void TestFavoritesStore::copyReplacing()
{
    QFile source(fx->path("a.bin"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // 3 << 20 is 3,145,728 bytes, large enough to replace the three-byte target.
    source.write(QByteArray(3 << 20, 'a'));
    source.close();
    QFile old(fx->path("b.bin"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QString error;
    QVERIFY(CopyFileReplacing(source.fileName(), old.fileName(), &error));
    QCOMPARE(QFileInfo(old.fileName()).size(), qint64(3 << 20));
    // A failed copy from a missing source leaves the earlier copy at full size.
    QVERIFY(!CopyFileReplacing(fx->path("missing"), old.fileName(), &error));
    QCOMPARE(QFileInfo(old.fileName()).size(), qint64(3 << 20));
    QVERIFY(!CopyFileReplacing(source.fileName(), fx->path("no/such/folder/x"), &error));
    QVERIFY(!error.isEmpty());
    // No extra files matching *.bin* are left beside the two real files after the three copies.
    QCOMPARE(QDir(fx->app.folder()).entryList({"*.bin*"}, QDir::Files), (QStringList{"a.bin", "b.bin"}));
}

void TestFavoritesStore::copyReplacingOnAFullDisk()
{
    // The safety copy a restore makes first: a full disk must not leave a cut-off copy that passes for whole.
    NIMBO_SMALL_DISK(disk);
    const QByteArray source(32 * 1024, 's');
    testing::WriteFileBytes(fx->path("source.bin"), source);
    const QString target = disk.filePath("copy.bin");
    testing::WriteFileBytes(target, "old copy");
    QVERIFY(disk.fill());

    QString error;
    QVERIFY(!CopyFileReplacing(fx->path("source.bin"), target, &error));
    // The error gives the target in native separators.
    QCOMPARE(error, "磁盘空间不足，未能保存 " + QDir::toNativeSeparators(target));
    // The previous content survives a failed copy instead of being replaced by a partial one.
    QCOMPARE(testing::ReadFileBytes(target), QByteArray("old copy"));
}

// Runs every private slot without a GUI application; the moc include is needed because Q_OBJECT is
// declared in this file.
QTEST_GUILESS_MAIN(TestFavoritesStore)
#include "tst_favorites_store.moc"
