/*
 * Builds a bookmark tree from a folder of shortcut files. ReadShortcutFolder rejects a path that
 * is not a folder, then ReadEntries walks it recursively. Sub-folders become folder nodes and
 * ".url" files become address nodes.
 */
#include "logic/bookmarks/ShortcutFolder.h"

#include <QDir>
#include <QFileInfo>

#include "logic/favorites/FavoritesImport.h"

namespace {

void ReadEntries(const QString& dir, BookmarkNode& into, int depth)
{
    for (const QFileInfo& entry : FavoritesFolderEntries(dir)) {
        const QString name = entry.fileName();
        if (IsPlainFolder(entry)) {
            // Past the depth limit, a sub-folder's entries are merged into the current folder
            // instead of being nested. Nothing is lost, but the deepest levels come out flattened.
            if (depth >= MaxBookmarkDepth) {
                ReadEntries(entry.filePath(), into, depth);
                continue;
            }
            BookmarkNode folder = BookmarkNode::Folder(ShortcutName(name));
            ReadEntries(entry.filePath(), folder, depth + 1);
            into.children.push_back(std::move(folder));
        } else if (name.contains(QLatin1String(".url"), Qt::CaseInsensitive)) {
            // The creation time is used when the file system reports one, else the last
            // modification time.
            into.children.push_back(BookmarkNode::Address(
                ShortcutName(name), ReadShortcutUrl(entry.filePath()),
                entry.birthTime().isValid() ? entry.birthTime() : entry.lastModified()));
        }
    }
}

}  // namespace

BookmarkRead ReadShortcutFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return BookmarkRead::Failure(QStringLiteral("no such folder: %1").arg(folder));
    BookmarkRead read;
    ReadEntries(folder, read.root, 1);
    return read;
}
