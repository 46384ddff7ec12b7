// The data side of the favourites store and the import walk, against real database files.
#include <QDateTime>
#include <QDir>
#include <QtTest>

#include "FavFixture.h"
#include "core/system/FileTimes.h"
#include "core/system/Messages.h"
#include "logic/favorites/FavoritesData.h"
#include "logic/favorites/FavoritesFile.h"
#include "logic/favorites/FavoritesImport.h"
#include "logic/favorites/FolderTree.h"

namespace {
// The caption and text of the insert-failure notice, joined with '|' as init's handler records
// them.
const QString InsertFailed = QStringLiteral("系统提示|存储失败, 可能是主键重复!");
}

// Each slot gets a fresh fixture and a connected FavoritesData on its file. notices gathers both
// insert-failure notices and general messages, so a test can require that none was raised.
class TestFavoritesData final : public QObject {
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
    void firstIdByNameTakesNoSpecialRoot();
    void updateItemChangesEveryMatchingRow();
    void deleteFolderRemovesWholeSubtree();
    void deleteFolderOfUnknownNameDeletesNothing();
    void deleteByNameTakesFoldersToo();
    void reopensAfterAnotherStoreClosed();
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

private:
    std::unique_ptr<FavFixture> fx;
    std::unique_ptr<FavoritesData> data;
    QStringList notices;
};

void TestFavoritesData::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    notices.clear();
    SetInsertFailureNotice(
        [this](const QString& caption, const QString& text) { notices << caption + "|" + text; });
    SetMessageHandler(
        [this](int kind, const QString& text) { notices << QString::number(kind) + "|" + text; });
    // The store works through DM's ADOConnection1 and ADOQuery1. A second FavoritesData can share
    // these, as reopensAfterAnotherStoreClosed does.
    data = std::make_unique<FavoritesData>(DM->ADOConnection1, DM->ADOQuery1, fx->dbPath());
    QVERIFY(data->Connect());
}

void TestFavoritesData::cleanup()
{
    // The store is released before the fixture that holds its file. Both handlers are cleared so
    // no lambda writing to this test's notices stays installed.
    data.reset();
    fx.reset();
    SetInsertFailureNotice({});
    SetMessageHandler({});
}

void TestFavoritesData::emptyTable()
{
    QVERIFY(data->Folders().empty());
    QVERIFY(data->Children(0).empty());
    QCOMPARE(data->FirstIdByName("anything"), 0);
    // An empty table yields 1 as the first id, and no folders, children or tree.
    QCOMPARE(data->NextId(), 1);
    QVERIFY(BuildFolderTree(data->Folders()).empty());
}

void TestFavoritesData::idsAreHighestPlusOne()
{
    // Ids 3 and 9 give 9 + 1 = 10 as the next id.
    fx->seed({"3|a|0|1", "9|b|3|0|http://b/"});
    QCOMPARE(data->NextId(), 10);
    QVERIFY(data->DeleteByName("b"));
    QCOMPARE(data->NextId(), 4);  // the highest freed id is used again, as the rule gives
}

void TestFavoritesData::insertFailureIsReportedAndSurvived()
{
    // Row 1 goes in. The second insert reuses ClassId 1, so it must fail with exactly one notice,
    // and a later insert with id 2 must still succeed.
    QVERIFY(data->InsertRow(1, 0, 0, 1, 0, "a", "", "2020-01-01 00:00:00", ""));
    QVERIFY(!data->InsertRow(1, 0, 0, 0, 0, "b", "http://b/", "2020-01-01 00:00:00", ""));
    QCOMPARE(notices, QStringList{InsertFailed});
    QVERIFY(data->InsertRow(2, 1, 0, 0, 0, "c", "http://c/", "2020-01-01 00:00:00", ""));
    // Only rows a and c exist, and the folder's missing address is stored as empty text.
    QCOMPARE(
        fx->rows("select ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, AddDateTime, FavMd5 "
                 "from Fav order by ClassId"),
        (QStringList{"1|a|0|0|1||0|2020-01-01 00:00:00|", "2|c|1|0|0|http://c/|0|2020-01-01 00:00:00|"}));
    // Absent texts go in as empty texts, never as NULL.
    QCOMPARE(fx->rows("select count(*) from Fav where FavUrl is null or FavMd5 is null"), QStringList{"0"});
}

void TestFavoritesData::childrenOrderFoldersFirst()
{
    // Folders come before addresses, each group in ascending ClassId: dir2, dir7, then url1, url5.
    // The names happen to sort the same way.
    fx->seed({"5|url5|0|0|http://5/", "2|dir2|0|1", "7|dir7|0|1", "1|url1|0|0|http://1/",
              "3|inner|2|0|http://3/"});
    QStringList names;
    for (const FavRow& row : data->Children(0))
        names << row.ClassName;
    QCOMPARE(names, (QStringList{"dir2", "dir7", "url1", "url5"}));
    // Children(2) returns only the row under folder 2, with its address and the timestamp the
    // seeded rows carry.
    const std::vector<FavRow> inner = data->Children(2);
    QCOMPARE(int(inner.size()), 1);
    QCOMPARE(inner[0].FavUrl, QString("http://3/"));
    QCOMPARE(inner[0].AddDateTime, QString("2020-01-02 03:04:05"));
}

void TestFavoritesData::namesWithQuotesAndBlanks_data()
{
    // The names include one that would break quoted SQL, blanks a trim would lose, the LIKE
    // wildcards % and _, and non-ASCII text.
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << "O'Reilly";
    QTest::newRow("statement") << "x'; delete from Fav; --";
    QTest::newRow("blanks kept") << "  spaced  ";
    QTest::newRow("percent") << "50%_off";
    QTest::newRow("chinese") << "新闻 · 资讯";
}

// One name goes through insert, lookup, update of name and address, update back and folder delete.
// The two keep rows must outlive all of it, so a name read as SQL or as a pattern would show here.
void TestFavoritesData::namesWithQuotesAndBlanks()
{
    QFETCH(QString, name);
    fx->seed({"1|keep|0|1", "2|keep too|0|0|http://k/"});
    QVERIFY(data->InsertRow(3, 0, 0, 1, 0, name, "", "2020-01-01 00:00:00", ""));
    QCOMPARE(data->FirstIdByName(name), 3);
    // UpdateItem takes the old name, new name, old address and new address. The folder's empty
    // address matches, and a quoted address replaces it.
    QVERIFY(data->UpdateItem(name, name + "!", "", "http://it's/"));
    QCOMPARE(fx->rows("select ClassName, FavUrl from Fav where ClassId = 3"),
             QStringList{name + "!|http://it's/"});
    // Renamed back with an empty address, the row is again a folder named name, which DeleteFolder
    // then removes.
    QVERIFY(data->UpdateItem(name + "!", name, "http://it's/", ""));
    QVERIFY(data->DeleteFolder(name));
    QCOMPARE(fx->rows("select ClassName from Fav order by ClassId"), (QStringList{"keep", "keep too"}));
}

void TestFavoritesData::firstIdByNameTakesNoSpecialRoot()
{
    // FavRootName has no fixed id. It yields 0 only while no row holds it, and a row with that
    // name is found like any other.
    QCOMPARE(data->FirstIdByName(FavRootName), 0);
    fx->seed({"4|收藏夹|0|1"});
    QCOMPARE(data->FirstIdByName(FavRootName), 4);
}

void TestFavoritesData::updateItemChangesEveryMatchingRow()
{
    // Rows 1 and 2 match both name and address, row 3 matches only the name, and row 4 is a folder
    // with an empty address.
    fx->seed({"1|news|0|0|http://n/", "2|news|0|0|http://n/", "3|news|0|0|http://other/", "4|news|0|1"});
    QVERIFY(data->UpdateItem("news", "daily", "http://n/", "http://d/"));
    QCOMPARE(fx->rows("select ClassId, ClassName, FavUrl from Fav order by ClassId"),
             (QStringList{"1|daily|http://d/", "2|daily|http://d/", "3|news|http://other/", "4|news|"}));
    // A folder is matched by its empty address, also where an older file left it NULL.
    SqlConnection raw;
    // A second, raw connection sets row 4's address to NULL and closes before the store touches
    // the file again.
    QVERIFY(raw.open(fx->dbPath(), DatabasePassword));
    QVERIFY(raw.exec("update Fav set FavUrl = null where ClassId = 4"));
    raw.close();
    QVERIFY(data->UpdateItem("news", "folder", "", ""));
    QCOMPARE(fx->rows("select ClassName from Fav where ClassId = 4"), QStringList{"folder"});
}

void TestFavoritesData::deleteFolderRemovesWholeSubtree()
{
    // a(1) > b(2) > c(3) > url(4); a > url(5); b > url(6); sibling d(7) with url(8); root url(9)
    fx->seed({"1|a|0|1", "2|b|1|1", "3|c|2|1", "4|deep|3|0|http://4/", "5|u5|1|0|http://5/",
              "6|u6|2|0|http://6/", "7|d|0|1", "8|u8|7|0|http://8/", "9|u9|0|0|http://9/"});
    // Deleting b takes its whole subtree, rows 2, 3, 4 and 6; row 5, under a, stays.
    QVERIFY(data->DeleteFolder("b"));
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"1", "5", "7", "8", "9"}));
    // Deleting a then takes rows 1 and 5.
    QVERIFY(data->DeleteFolder("a"));
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"7", "8", "9"}));
}

void TestFavoritesData::deleteFolderOfUnknownNameDeletesNothing()
{
    fx->seed({"1|a|0|1", "2|u|1|0|http://u/"});
    // No match still counts as success and removes nothing.
    QVERIFY(data->DeleteFolder("missing"));
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"2"});
}

void TestFavoritesData::deleteByNameTakesFoldersToo()
{
    // A folder and an address share the name; the folder's content stays behind, unreachable.
    fx->seed({"1|same|0|1", "2|inside|1|0|http://i/", "3|same|0|0|http://s/", "4|other|0|0|http://o/"});
    // Rows 1 and 3 both go. Row 2 keeps RootId 1, which points at a folder that no longer exists.
    QVERIFY(data->DeleteByName("same"));
    QCOMPARE(fx->rows("select ClassId from Fav order by ClassId"), (QStringList{"2", "4"}));
    QVERIFY(BuildFolderTree(data->Folders()).empty());
}

void TestFavoritesData::reopensAfterAnotherStoreClosed()
{
    // A second store on the same connection closes it. The first store must reopen it for its next
    // insert without raising any notice.
    FavoritesData other(DM->ADOConnection1, DM->ADOQuery1, fx->dbPath());
    QVERIFY(other.Connect());
    other.Close();
    QVERIFY(!DM->ADOConnection1.isOpen());
    QVERIFY(data->InsertRow(1, 0, 0, 1, 0, "after", "", "2020-01-01 00:00:00", ""));
    QCOMPARE(data->FirstIdByName("after"), 1);
    QVERIFY(notices.isEmpty());
}

void TestFavoritesData::folderTree()
{
    // Children come in ascending ClassId under their parent, depth first; addresses never appear.
    fx->seed({"9|z|0|1", "2|b|0|1", "5|b1|2|1", "3|b0|2|1", "6|b00|3|1", "7|url|2|0|http://u/"});
    QStringList seen;
    const std::vector<FavFolderNode> tree = BuildFolderTree(data->Folders());
    // Parent indexes into the same vector and is negative for a top-level folder. Here b(2) holds
    // b0(3) and b1(5), b0 holds b00(6), and z(9) stands alone.
    for (const FavFolderNode& node : tree)
        seen << QString("%1<%2").arg(node.ClassName,
                                     node.Parent < 0 ? QString("root") : tree[size_t(node.Parent)].ClassName);
    QCOMPARE(seen, (QStringList{"b<root", "b0<b", "b00<b0", "b1<b", "z<root"}));
    // FolderPathText joins names with backslashes and ends with one.
    QCOMPARE(FolderPathText({FavRootName}), QString("收藏夹\\"));
    QCOMPARE(FolderPathText({FavRootName, "a", "b"}), QString("收藏夹\\a\\b\\"));
}

void TestFavoritesData::folderTreeSurvivesLoops()
{
    // A row with id 0, a self-parented row and a two-row loop must neither hang nor repeat nodes.
    std::vector<FavRow> rows;
    // Only chains that reach root id 0 are kept. zero shares the root's id, self points at itself,
    // and x and y point at each other, so just top and its child remain.
    rows.push_back({0, "zero", 0, 1, "", ""});
    rows.push_back({1, "top", 0, 1, "", ""});
    rows.push_back({2, "self", 2, 1, "", ""});
    rows.push_back({3, "x", 4, 1, "", ""});
    rows.push_back({4, "y", 3, 1, "", ""});
    rows.push_back({5, "under top", 1, 1, "", ""});
    QStringList names;
    for (const FavFolderNode& node : BuildFolderTree(rows))
        names << node.ClassName;
    QCOMPARE(names, (QStringList{"top", "under top"}));
}

void TestFavoritesData::shortcutName_data()
{
    // A name holding .url in any case loses its last extension, so list.url.txt keeps .url. Other
    // names keep theirs, only ASCII letters are lowercased, and .url alone leaves an empty name.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    QTest::newRow("upper extension") << "Sina.URL"
                                     << "sina";
    QTest::newRow("folder") << "Links"
                            << "links";
    QTest::newRow("mark inside") << "list.url.txt"
                                 << "list.url";
    QTest::newRow("no mark") << "readme.txt"
                             << "readme.txt";
    QTest::newRow("only ascii folded") << "ÄBC新闻.url"
                                       << "Äbc新闻";
    QTest::newRow("mark alone") << ".url"
                                << "";
}

void TestFavoritesData::shortcutName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QCOMPARE(ShortcutName(fileName), name);
}

void TestFavoritesData::readShortcutUrl_data()
{
    // The address is the URL key of the [InternetShortcut] section only, matched without case and
    // with blanks trimmed. Other sections, a missing key and binary bytes give an empty string.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("url");
    QTest::newRow("browser file")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://a/\r\n[InternetShortcut]\r\nURL=http://b/x?y=1\r\n")
        << "http://b/x?y=1";
    QTest::newRow("names without case, blanks")
        << QByteArray("[internetshortcut]\nurl = http://c/ \n") << "http://c/";
    QTest::newRow("other section only") << QByteArray("[DEFAULT]\r\nURL=http://d/\r\n") << "";
    QTest::newRow("no key") << QByteArray("[InternetShortcut]\r\nIconIndex=1\r\n") << "";
    // The explicit length keeps the leading zero byte, where a plain C-string constructor would
    // stop.
    QTest::newRow("garbage") << QByteArray("\x00\x01\xff binary", 11) << "";
    // A large file whose name merely holds ".url" (film.url.mkv) is not read into memory.
    QTest::newRow("larger than a shortcut")
        << QByteArray("[InternetShortcut]\r\nURL=http://big/\r\n") + QByteArray(70 * 1024, ' ') << "";
}

void TestFavoritesData::readShortcutUrl()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, url);
    QFile file(fx->path("x.url"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(ReadShortcutUrl(file.fileName()), url);
    // A missing file and a directory path both read as empty.
    QCOMPARE(ReadShortcutUrl(fx->path("missing.url")), QString());
    QCOMPARE(ReadShortcutUrl(fx->dir.path()), QString());
}

// Six files are laid out. notes.txt lacks the .url mark and .hidden.url is not imported, so five
// rows are written and progress reports 1 to 5.
void TestFavoritesData::importWalk()
{
    const QString fav = fx->path("fav/");
    QVERIFY(QDir().mkpath(fav + "Tech"));
    WriteShortcut(fav + "News.url", "http://news/");
    WriteShortcut(fav + "Sina.URL", "http://sina/");
    WriteShortcut(fav + "Tech/Blog.url", "http://blog/");
    WriteShortcut(fav + "list.url.txt", "http://list/");
    WriteShortcut(fav + "notes.txt", "http://no/");
    WriteShortcut(fav + ".hidden.url", "http://hidden/");
    int counter = 0;
    QList<int> progress;
    const QString before = NowTimestamp();
    FavoritesImport(*data, counter, [&progress](int n) { progress << n; }).Run(fav);
    QCOMPARE(counter, 5);
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5}));
    // Name order: list.url.txt, News.url, Sina.URL, Tech (then its content).
    QCOMPARE(
        fx->rows("select ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, FavMd5 from Fav order by "
                 "ClassId"),
        (QStringList{"1|list.url|0|0|0|http://list/|0|", "2|news|0|0|0|http://news/|0|",
                     "3|sina|0|0|0|http://sina/|0|", "4|tech|0|0|1||0|", "5|blog|4|0|0|http://blog/|0|"}));
    // An address row takes its shortcut file's creation time. A folder row takes the time of the
    // import, which must fall between the two timestamps taken around it.
    QCOMPARE(fx->rows("select AddDateTime from Fav where ClassId = 2"),
             QStringList{GetFileCreateTimeText(fav + "News.url")});
    const QString folderTime = fx->rows("select AddDateTime from Fav where ClassId = 4").value(0);
    QVERIFY2(folderTime >= before && folderTime <= NowTimestamp(), qPrintable(folderTime));
    QVERIFY(notices.isEmpty());
}

void TestFavoritesData::importSkipsHiddenReadOnlyAndLinkedFolders()
{
    const QString fav = fx->path("fav/");
    // Hidden, read-only and linked folders are skipped along with their content. Open is imported,
    // and Odd.url, a read-only folder whose name holds .url, still yields a row.
    QVERIFY(QDir().mkpath(fav + ".hidden"));
    QVERIFY(QDir().mkpath(fav + "Locked"));
    QVERIFY(QDir().mkpath(fav + "Open"));
    QVERIFY(QDir().mkpath(fav + "Odd.url"));
    WriteShortcut(fav + ".hidden/in.url", "http://h/");
    WriteShortcut(fav + "Locked/in.url", "http://l/");
    WriteShortcut(fav + "Open/in.url", "http://o/");
    QVERIFY(QFile::link(fav + "Open", fav + "Linked"));
    // Owner read and execute without write makes these two folders read-only.
    QVERIFY(QFile::setPermissions(fav + "Locked", QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(fav + "Odd.url", QFile::ReadOwner | QFile::ExeOwner));
    int counter = 0;
    FavoritesImport(*data, counter).Run(fav);
    // Write permission is given back after the walk so the folders can be changed or removed
    // afterwards.
    QFile::setPermissions(fav + "Locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(fav + "Odd.url", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A skipped folder whose name holds ".url" becomes an address row without an address.
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav order by ClassId"),
             (QStringList{"1|odd|0|0|", "2|open|0|1|", "3|in|2|0|http://o/"}));
}

void TestFavoritesData::importOfMissingOrEmptyFolder()
{
    // One counter runs through an empty folder, a missing one and an empty path. None of them adds
    // a row or moves the counter.
    int counter = 0;
    QVERIFY(QDir().mkpath(fx->path("empty")));
    FavoritesImport(*data, counter).Run(fx->path("empty/"));
    FavoritesImport(*data, counter).Run(fx->path("missing/"));
    FavoritesImport(*data, counter).Run(QString());
    QCOMPARE(counter, 0);
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"0"});
}

void TestFavoritesData::favoritesDatabaseCheck()
{
    QString why;
    // The fixture's own file passes. A block of text, a missing path, a keyed database without Fav
    // and a Fav table under another key are all refused, and the database without Fav gives the
    // exact reason no table Fav.
    QVERIFY(IsFavoritesDatabase(fx->dbPath(), &why));
    QFile garbage(fx->path("garbage.db"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    QVERIFY(!IsFavoritesDatabase(garbage.fileName(), &why));
    QVERIFY(!IsFavoritesDatabase(fx->path("missing.db"), &why));
    SqlConnection other;
    QVERIFY(other.create(fx->path("other.db"), DatabasePassword));
    QVERIFY(other.exec("create table Other (x integer)"));
    other.close();
    QVERIFY(!IsFavoritesDatabase(fx->path("other.db"), &why));
    QCOMPARE(why, QString("no table Fav"));
    SqlConnection wrongKey;
    QVERIFY(wrongKey.create(fx->path("wrongkey.db"), "another"));
    QVERIFY(wrongKey.exec("create table Fav (ClassId integer)"));
    wrongKey.close();
    QVERIFY(!IsFavoritesDatabase(fx->path("wrongkey.db"), &why));
}

void TestFavoritesData::copyReplacing()
{
    QFile source(fx->path("a.bin"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // 3 << 20 is 3145728 bytes of a's, which replace a three-byte target.
    source.write(QByteArray(3 << 20, 'a'));
    source.close();
    QFile old(fx->path("b.bin"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QString error;
    QVERIFY(CopyFileReplacing(source.fileName(), old.fileName(), &error));
    QCOMPARE(QFileInfo(old.fileName()).size(), qint64(3 << 20));
    // A missing source fails and leaves the target at its replaced size.
    QVERIFY(!CopyFileReplacing(fx->path("missing"), old.fileName(), &error));
    QCOMPARE(QFileInfo(old.fileName()).size(), qint64(3 << 20));
    // A target in a folder that does not exist fails with a message.
    QVERIFY(!CopyFileReplacing(source.fileName(), fx->path("no/such/folder/x"), &error));
    QVERIFY(!error.isEmpty());
    // Only the two files may remain, with no partial or temporary *.bin* copy from any of the
    // three calls.
    QCOMPARE(QDir(fx->dir.path()).entryList({"*.bin*"}, QDir::Files), (QStringList{"a.bin", "b.bin"}));
}

QTEST_GUILESS_MAIN(TestFavoritesData)
#include "tst_favorites_data.moc"
