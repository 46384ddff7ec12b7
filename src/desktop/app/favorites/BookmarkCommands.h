#pragma once
#include <QString>
#include <optional>

class QWidget;
class FavoritesStore;

// "导入收藏": lists the bookmark sources found on this system in the import dialog and writes each chosen one
// as a folder named after it into the folder targetId, in one transaction the user can cancel. When the
// favourites changed, the folder to show the user: the one source's folder, or the target when several
// sources went in.
std::optional<int> ImportBookmarks(QWidget* parent, FavoritesStore& store, int targetId);

// "导出收藏": writes the whole store (folderId 0) or one folder with its content as a bookmark HTML file that
// browsers import. The file dialog's title and the closing message say which of the two was written, so
// nobody takes one folder's export for a backup of everything.
void ExportBookmarks(QWidget* parent, FavoritesStore& store, int folderId, const QString& folderName);

// The page's "导出收藏" with the folder selected in the tree (0 or the root: none). The whole store is
// exported unless the user explicitly picks the selected folder instead; "取消" exports nothing.
void ExportFromSelection(QWidget* parent, FavoritesStore& store, int selectedFolderId,
                         const QString& folderName);
