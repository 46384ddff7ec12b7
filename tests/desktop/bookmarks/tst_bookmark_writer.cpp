// Bookmark trees written into table Fav, and the favourites exported as a bookmark file and read back.
#include <QtTest>

#include "core/system/FileTimes.h"
#include "core/system/Messages.h"
#include "desktop/bookmarks/BrowserFixtures.h"
#include "desktop/favorites/FavFixture.h"
#include "logic/bookmarks/BookmarkWriter.h"
#include "logic/bookmarks/ChromiumBookmarks.h"
#include "logic/bookmarks/NetscapeHtml.h"
#include "logic/bookmarks/StoreTree.h"
#include "logic/favorites/FavoritesStore.h"

namespace {

// The children are moved into the folder, so the caller's vector is not kept.
BookmarkNode Folder(const QString& title, std::vector<BookmarkNode> children)
{
    BookmarkNode folder = BookmarkNode::Folder(title);
    folder.children = std::move(children);
    return folder;
}

// With no time given, added is an invalid QDateTime.
BookmarkNode Url(const QString& title, const QString& url, const QDateTime& added = {})
{
    return BookmarkNode::Address(title, url, added);
}

}  // namespace

// init gives each test a fresh fixture and an open store, and cleanup drops them. rows() prints
// Fav rows as "ClassId|ClassName|RootId|IsDir|FavUrl", the same form seed() takes.
class TestBookmarkWriter final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sourceBecomesAFolderNumberedOn();
    void addressesAlreadyThereAreSkipped();
    void importingAgainAddsOnlyWhatIsNew();
    void namelessEntriesGetNames();
    void cancelLeavesNoTrace();
    void exportThenImportGivesTheSameTree();
    void exportOfOneFolderKeepsItsName();

private:
    // where is pasted into the SQL as it stands.
    QStringList rows(const QString& where = "1=1") const
    {
        return fx->rows("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav where " + where +
                        " order by ClassId");
    }
    // The single source is written as a folder named asFolder under target. The writer's counts
    // are copied into fields so they can be checked after the writer is gone. counter holds the
    // last id used, and the writer moves it on.
    BookmarkWriter::Result write(const BookmarkNode& root, int target, const QString& asFolder, int* counter)
    {
        BookmarkWriter writer(*data, *counter);
        const BookmarkWriter::Result result = writer.Write({{&root, asFolder}}, target);
        added = writer.Added();
        addresses = writer.AddedAddresses();
        folders = writer.AddedFolders();
        skipped = writer.Skipped();
        batchFolders = writer.BatchFolders();
        return result;
    }

    // data points into the fixture and is cleared before the fixture is destroyed.
    std::unique_ptr<FavFixture> fx;
    FavoritesStore* data = nullptr;
    int added = 0;
    int addresses = 0;
    int folders = 0;
    int skipped = 0;
    std::vector<int> batchFolders;
};

void TestBookmarkWriter::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    data = fx->store;
    QVERIFY(data->open());
}

void TestBookmarkWriter::cleanup()
{
    data = nullptr;
    fx.reset();
}

void TestBookmarkWriter::sourceBecomesAFolderNumberedOn()
{
    fx->seed({"7|已有|0|1|"});
    const BookmarkRead read = ParseChromiumBookmarks(
        ChromiumBookmarksJson({ChromiumUrl("新浪", "https://sina.com.cn/"),
                               ChromiumFolder("Qt 6.5", {ChromiumUrl("文档", "https://doc.qt.io/")})},
                              {ChromiumUrl("O'Reilly", "https://oreilly.com/", "13242473600000000")}));
    // nextId() - 1 is the last id in use, so after seed id 7 new rows start at 8.
    int counter = data->nextId() - 1;
    // The source folder goes under 7, and each non-empty root becomes a subfolder of it. The empty
    // mobile root adds no row.
    QCOMPARE(write(read.root, 7, "Chrome - Default", &counter), BookmarkWriter::Result::Done);
    QCOMPARE(rows("ClassId > 7"), QStringList({
                                      "8|Chrome - Default|7|1|",
                                      "9|书签栏|8|1|",
                                      "10|新浪|9|0|https://sina.com.cn/",
                                      "11|Qt 6.5|9|1|",
                                      "12|文档|11|0|https://doc.qt.io/",
                                      "13|其他书签|8|1|",
                                      "14|O'Reilly|13|0|https://oreilly.com/",
                                  }));
    QCOMPARE(counter, 14);
    // The seven rows are three addresses and four folders: the source folder, two roots and Qt
    // 6.5.
    QCOMPARE(added, 7);
    QCOMPARE(addresses, 3);
    QCOMPARE(folders, 4);
    // Only the top folder of the batch, 8, is reported.
    QCOMPARE(batchFolders, std::vector<int>{8});
    // The source's own time, as a local time stamp.
    QCOMPARE(fx->rows("select AddDateTime from Fav where ClassId = 14"),
             QStringList{FormatTimestamp(ChromiumTime("13242473600000000").toLocalTime())});
    QVERIFY(fx->app.messages.isEmpty());
}

void TestBookmarkWriter::addressesAlreadyThereAreSkipped()
{
    fx->seed({"1|目标|0|1|", "2|旧的|1|0|https://a.example/", "3|别处|0|0|https://b.example/"});
    const BookmarkNode tree =
        Folder({}, {Url("A again", "https://a.example/"), Url("B", "https://b.example/"),
                    Url("B twice", "https://b.example/"), Url("C", " https://c.example/ ")});
    int counter = data->nextId() - 1;
    // With no asFolder name, the entries go straight into folder 1 with no wrapping folder.
    QCOMPARE(write(tree, 1, {}, &counter), BookmarkWriter::Result::Done);
    // Only the target folder counts: b is elsewhere, so it comes in, once.
    QCOMPARE(rows("RootId = 1"), QStringList({"2|旧的|1|0|https://a.example/", "4|B|1|0|https://b.example/",
                                              "5|C|1|0|https://c.example/"}));
    // A again is already in folder 1, and B twice repeats an address from this same run. Those two
    // are skipped; B and C, trimmed of spaces, are added.
    QCOMPARE(added, 2);
    QCOMPARE(skipped, 2);
}

void TestBookmarkWriter::importingAgainAddsOnlyWhatIsNew()
{
    BookmarkNode tree = Folder({}, {Folder("工作", {Url("a", "http://a/")}), Url("b", "http://b/")});
    int counter = data->nextId() - 1;
    QCOMPARE(write(tree, 0, "Chrome - Default", &counter), BookmarkWriter::Result::Done);
    const QStringList first = rows();

    QCOMPARE(write(tree, 0, "Chrome - Default", &counter), BookmarkWriter::Result::Done);
    QCOMPARE(rows(), first);
    QCOMPARE(added, 0);
    QCOMPARE(skipped, 2);
    // The second run finds the first "Chrome - Default" folder and 工作 inside it, so it adds no
    // folder and skips a and b.
    QCOMPARE(batchFolders, std::vector<int>{1});  // the folder of the first import, filled again

    tree.children[0].children.push_back(Url("new", "http://new/"));
    counter = data->nextId() - 1;
    QCOMPARE(write(tree, 0, "Chrome - Default", &counter), BookmarkWriter::Result::Done);
    // The new address joins the existing 工作 folder, ClassId 2, as row 5 after the four rows of the
    // first import.
    QCOMPARE(rows(), first + QStringList{"5|new|2|0|http://new/"});

    // Two folders of one name in the same source stay two folders.
    counter = data->nextId() - 1;
    QCOMPARE(write(Folder({}, {Folder("x", {Url("1", "http://1/")}), Folder("x", {Url("2", "http://2/")})}),
                   0, "Twins", &counter),
             BookmarkWriter::Result::Done);
    QCOMPARE(fx->rows("select count(*) from Fav where ClassName = 'x'"), QStringList{"2"});
}

void TestBookmarkWriter::namelessEntriesGetNames()
{
    int counter = 0;
    // On an empty store, a counter of 0 makes the first id 1.
    QCOMPARE(write(Folder({}, {Url("  ", "http://untitled/"), Folder("", {})}), 0, {}, &counter),
             BookmarkWriter::Result::Done);
    // A blank title takes the address as its name, an empty folder name becomes 未命名文件夹, and an
    // empty folder is still written.
    QCOMPARE(rows(), QStringList({"1|http://untitled/|0|0|http://untitled/", "2|未命名文件夹|0|1|"}));
}

void TestBookmarkWriter::cancelLeavesNoTrace()
{
    fx->seed({"1|保留|0|0|http://keep/"});
    const QStringList before = rows();
    std::vector<BookmarkNode> many;
    for (int i = 0; i < 50; ++i)
        many.push_back(Url(QString::number(i), QString("http://%1/").arg(i)));
    const BookmarkNode tree = Folder({}, {Folder("大", std::move(many))});
    int counter = data->nextId() - 1;
    BookmarkWriter writer(*data, counter);
    // The callback gets the running count of rows written, and returning false stops the write,
    // here after 20 rows.
    writer.SetProgress([](int written) { return written < 20; });
    QCOMPARE(writer.Write({{&tree, "Chrome - Default"}}, 0), BookmarkWriter::Result::Cancelled);
    QCOMPARE(rows(), before);
    // The rollback also returns the counter to the seed's id 1 and zeroes the counts.
    QCOMPARE(counter, 1);
    QCOMPARE(writer.Added(), 0);
    QCOMPARE(writer.AddedAddresses(), 0);
    QVERIFY(writer.BatchFolders().empty());  // nothing to show: the folder is gone again
    // The store goes on working after the rollback.
    QVERIFY(data->insertRow(2, 0, 0, 0, 0, "next", "http://next/", NowTimestamp(), {}));
}

void TestBookmarkWriter::exportThenImportGivesTheSameTree()
{
    // The names hold &, quotes, < and >, a ".url" inside a title, and doubled and leading spaces,
    // all of which must survive HTML export and reading back unchanged.
    fx->seed({
        "1|工作 & 学习|0|1|",
        "2|Qt 6.5.url 文档|1|0|https://doc.qt.io/qt-6.5/?a=1&b=<2>",
        "3|深 \"层\"|1|1|",
        "4|O'Reilly|3|0|https://www.oreilly.com/",
        "5|新浪|0|0|https://www.sina.com.cn/",
        "6|空文件夹|0|1|",
        "7|  spaces  kept|0|0|http://x/",
    });
    const BookmarkNode stored = StoreTree(data->allRows(), 0);
    const QByteArray html = WriteNetscapeHtml(stored);
    const BookmarkRead back = ParseNetscapeHtml(html);
    QVERIFY(back.ok());
    QCOMPARE(Outline(back.root), Outline(stored));
    // At each level folders come before addresses: 工作 & 学习, then 空文件夹, then 新浪.
    QCOMPARE(Outline(stored),
             QStringList({"工作 & 学习/", "  深 \"层\"/", "    O'Reilly <https://www.oreilly.com/>",
                          "  Qt 6.5.url 文档 <https://doc.qt.io/qt-6.5/?a=1&b=<2>>", "空文件夹/",
                          "新浪 <https://www.sina.com.cn/>", "  spaces  kept <http://x/>"}));
    // The third top-level entry, 新浪, reads back with exactly the fixed stamp the test compares
    // against, so the stored time survives the round trip.
    QCOMPARE(back.root.children.at(2).added, ParseTimestamp("2020-01-02 03:04:05"));

    // Into the store again, in a folder of its own: the same rows below it.
    int counter = data->nextId() - 1;
    QCOMPARE(write(back.root, 0, "HTML - export", &counter), BookmarkWriter::Result::Done);
    QCOMPARE(int(batchFolders.size()), 1);
    const int folder = batchFolders.front();
    // Given a name, StoreTree puts the subtree in one folder of that name under the returned root,
    // as the next test shows. children[0] is that folder, so its outline is the rows below the
    // batch folder.
    BookmarkNode reimported = StoreTree(data->allRows(), folder, "x");
    QCOMPARE(Outline(reimported.children[0]), Outline(stored));
}

void TestBookmarkWriter::exportOfOneFolderKeepsItsName()
{
    // Row 5 is its own parent. Starting from 0 it must neither appear nor loop, and starting from
    // 2 only b's own subtree comes back.
    fx->seed({"1|a|0|1|", "2|b|1|1|", "3|in b|2|0|http://b/", "4|out|0|0|http://out/", "5|loop|5|1|"});
    QCOMPARE(Outline(StoreTree(data->allRows(), 2, "b")), QStringList({"b/", "  in b <http://b/>"}));
    QCOMPARE(Outline(StoreTree(data->allRows(), 0)),
             QStringList({"a/", "  b/", "    in b <http://b/>", "out <http://out/>"}));
}

QTEST_GUILESS_MAIN(TestBookmarkWriter)
#include "tst_bookmark_writer.moc"
