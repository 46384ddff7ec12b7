/*
 * Turns the flat Fav rows into a bookmark tree. StoreTree indexes row pointers by RootId, so the
 * rows vector must outlive the call. AddChildren then descends from the requested folder, and each
 * folder keeps its rows in the order they appear in the vector. A shared set of placed ClassIds
 * makes every row appear at most once.
 */
#include "logic/bookmarks/StoreTree.h"

#include <QHash>
#include <QSet>

namespace {

using Children = QHash<int, std::vector<const FavRow*>>;

void AddChildren(int folderId, const Children& children, BookmarkNode& into, int depth, QSet<int>& placed)
{
    const auto it = children.constFind(folderId);
    if (it == children.cend())
        return;
    for (const FavRow* row : *it) {
        // A ClassId already placed is skipped. This stops both duplicate rows and loops, for
        // example row 3 under 5 and row 5 under 3.
        if (placed.contains(row->ClassId))
            continue;
        placed.insert(row->ClassId);
        if (row->IsDir != 1) {
            into.children.push_back(
                BookmarkNode::Address(row->ClassName, row->FavUrl, ParseTimestamp(row->AddDateTime)));
            continue;
        }
        // At the depth limit, a folder's content is added to the current folder rather than
        // nested.
        if (depth >= MaxBookmarkDepth) {
            AddChildren(row->ClassId, children, into, depth, placed);
            continue;
        }
        BookmarkNode folder = BookmarkNode::Folder(row->ClassName, ParseTimestamp(row->AddDateTime));
        AddChildren(row->ClassId, children, folder, depth + 1, placed);
        into.children.push_back(std::move(folder));
    }
}

}  // namespace

QDateTime ParseTimestamp(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

BookmarkNode StoreTree(const std::vector<FavRow>& rows, int folderId, const QString& folderName)
{
    Children children;
    for (const FavRow& row : rows)
        children[row.RootId].push_back(&row);
    BookmarkNode root = BookmarkNode::Folder(QString());
    // ClassId 0 starts as placed, so a row claiming id 0 is never added, and the root never lists
    // itself.
    QSet<int> placed{0};
    if (folderId == 0) {
        AddChildren(0, children, root, 1, placed);
        return root;
    }
    QDateTime added;
    for (const FavRow& row : rows) {
        if (row.ClassId == folderId) {
            added = ParseTimestamp(row.AddDateTime);
            break;
        }
    }
    // The chosen folder is marked placed, so a row pointing back to it cannot nest a second copy.
    placed.insert(folderId);
    BookmarkNode folder = BookmarkNode::Folder(folderName, added);
    AddChildren(folderId, children, folder, 2, placed);
    root.children.push_back(std::move(folder));
    return root;
}
