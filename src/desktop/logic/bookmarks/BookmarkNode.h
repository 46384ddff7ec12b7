#pragma once
#include <QDateTime>
#include <QString>
#include <vector>

// One bookmark or folder as every browser knows it, apart from where it came from or goes to. The readers
// of each browser's files produce a tree of these; the writer puts it into table Fav, the exporter into a
// bookmark file.
struct BookmarkNode {
    bool isFolder = false;
    QString title;
    QString url;      // empty for a folder
    QDateTime added;  // invalid when the source does not say
    std::vector<BookmarkNode> children;

    static BookmarkNode Folder(const QString& title, const QDateTime& added = {});
    static BookmarkNode Address(const QString& title, const QString& url, const QDateTime& added = {});

    // Web addresses at any depth below this node.
    int AddressCount() const;
    // Folders and web addresses at any depth below this node (the rows a write may add).
    int NodeCount() const;
};

// Folders nested deeper than this are not opened further: what they hold goes into the deepest folder kept,
// so a hostile or broken file cannot exhaust the stack of the code that walks the tree.
constexpr int MaxBookmarkDepth = 100;

// What a reader got from its source. The root is a folder whose children are the source's top level.
struct BookmarkRead {
    BookmarkNode root = BookmarkNode::Folder(QString());
    QString error;  // why the source could not be read; empty on success
    bool ok() const { return error.isEmpty(); }

    static BookmarkRead Failure(const QString& why);
};
