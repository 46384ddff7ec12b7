// The bookmark import at scale: 10,000 bookmarks (in 500 folders) from a Chromium Bookmarks file and from a
// bookmark HTML file, each read and written into an empty Favorites.db in one transaction.
// Run by hand: build/bench/bookmarks_bench [rounds]
// The shipped empty Favorites.db is taken from the application folder next to bench/ (build/app/).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/db/Database.h"
#include "logic/bookmarks/BookmarkWriter.h"
#include "logic/bookmarks/ChromiumBookmarks.h"
#include "logic/bookmarks/NetscapeHtml.h"
#include "logic/favorites/FavoritesStore.h"

namespace {

// Dividing 10,000 by 500 gives 20 addresses per folder. The inner loop uses that integer quotient,
// so a count that is not a multiple of Folders would drop the remainder.
constexpr int Folders = 500;
constexpr int Bookmarks = 10000;

// Takes its own copy and returns the element at size / 2 after sorting. With 5 rounds that is the
// third value; with 4 it is the upper of the two middle ones. The vector must not be empty, which
// main's rounds of at least 1 ensures.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same tree for both formats: folders of 20 addresses, every tenth folder inside the one before.
BookmarkNode SampleTree()
{
    BookmarkNode root = BookmarkNode::Folder(QString());
    BookmarkNode* last = nullptr;
    for (int f = 0; f < Folders; ++f) {
        BookmarkNode folder = BookmarkNode::Folder(QStringLiteral("文件夹 %1").arg(f));
        for (int i = 0; i < Bookmarks / Folders; ++i) {
            // n numbers the addresses across the whole tree, so folder 3, item 5 gives 65. Every
            // title, address and added time (1600000000 + n seconds) is therefore distinct.
            const int n = f * (Bookmarks / Folders) + i;
            folder.children.push_back(
                BookmarkNode::Address(QStringLiteral("网页 %1 & more").arg(n),
                                      QStringLiteral("https://example.com/page/%1?q=%1").arg(n),
                                      QDateTime::fromSecsSinceEpoch(1600000000 + n)));
        }
        // f = 0 goes to the root because last is still null. Folders 10, 20, ..., 490 (49 of them)
        // go inside the folder just before, and the other 451 sit at the top. last only ever
        // points at a top-level folder, so nesting is one level deep.
        if (last && f % 10 == 0) {
            last->children.push_back(std::move(folder));
        } else {
            root.children.push_back(std::move(folder));
            // last is taken again after every push onto root.children, since that push can move
            // the elements. It is only dereferenced before the next such push.
            last = &root.children.back();
        }
    }
    return root;
}

QJsonArray ChromiumChildren(const BookmarkNode& node)
{
    QJsonArray children;
    for (const BookmarkNode& child : node.children) {
        // Address dates are written as a decimal string: the seconds are shifted by 11644473600
        // and scaled by 1,000,000, so n = 0 gives 13244473600000000.
        if (child.isFolder)
            children.append(QJsonObject{
                {"type", "folder"}, {"name", child.title}, {"children", ChromiumChildren(child)}});
        else
            children.append(QJsonObject{
                {"type", "url"},
                {"name", child.title},
                {"url", child.url},
                {"date_added", QString::number((child.added.toSecsSinceEpoch() + 11644473600LL) * 1000000)}});
    }
    return children;
}

QByteArray ChromiumJson(const BookmarkNode& root)
{
    const QJsonObject bar{
        {"type", "folder"}, {"name", "Bookmarks bar"}, {"children", ChromiumChildren(root)}};
    // The tree's root becomes the bookmark_bar folder under roots, so its own empty title is not
    // written.
    return QJsonDocument(QJsonObject{{"roots", QJsonObject{{"bookmark_bar", bar}}}, {"version", 1}}).toJson();
}

// Reads the file and writes it into a fresh copy of the shipped database; milliseconds.
template <class Read>
double ImportOnce(const QString& folder, Read read, int* written)
{
    const QString db = folder + "/Favorites.db";
    // The earlier round's file is removed first, since QFile::copy does not overwrite an existing
    // file. A failed copy or open returns -1 with nothing timed.
    QFile::remove(db);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + "/../app/Favorites.db", db))
        return -1;
    FavoritesStore data(db);
    if (!data.open())
        return -1;
    // The clock starts after the copy and open and stops before close, so only the read and the
    // write into the database are counted.
    QElapsedTimer timer;
    timer.start();
    const BookmarkRead tree = read();
    int counter = data.nextId() - 1;
    BookmarkWriter writer(data, counter);
    writer.Write({{&tree.root, QStringLiteral("Chrome - Default")}}, 0);
    const double ms = timer.nsecsElapsed() / 1e6;
    *written = writer.Added();
    data.close();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric or zero argument becomes 1 through atoi and max.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const BookmarkNode tree = SampleTree();
    const QString json = dir.filePath("Bookmarks");
    const QString html = dir.filePath("bookmarks.html");
    {
        QFile file(json);
        file.open(QIODevice::WriteOnly);
        file.write(ChromiumJson(tree));
        QFile page(html);
        page.open(QIODevice::WriteOnly);
        page.write(WriteNetscapeHtml(tree));
    }
    std::vector<double> chromium;
    std::vector<double> netscape;
    int writtenJson = 0;
    int writtenHtml = 0;
    for (int r = 0; r < rounds; ++r) {
        // Each round times the Chromium file and then the HTML file, each against its own fresh
        // database.
        chromium.push_back(ImportOnce(
            dir.path(), [&] { return ReadChromiumBookmarks(json); }, &writtenJson));
        netscape.push_back(ImportOnce(
            dir.path(), [&] { return ReadNetscapeHtml(html); }, &writtenHtml));
    }
    std::printf("Chromium Bookmarks file, %d bookmarks: %d rows written, median %.1f ms over %d rounds\n",
                tree.AddressCount(), writtenJson, Median(chromium), rounds);
    std::printf("Bookmark HTML file, %d bookmarks: %d rows written, median %.1f ms over %d rounds\n",
                tree.AddressCount(), writtenHtml, Median(netscape), rounds);
    return 0;
}
