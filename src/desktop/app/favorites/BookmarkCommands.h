#pragma once
#include <QString>

class QWidget;
class TFavorite;

// "导入收藏": lists the bookmark sources found on this system in the import dialog and writes each chosen one
// as a folder named after it into the folder targetId, in one transaction the user can cancel. True when
// the favourites changed.
bool ImportBookmarks(QWidget* parent, TFavorite& store, int targetId);

// "导出收藏": writes the whole store (folderId 0) or one folder with its content as a bookmark HTML file that
// browsers import.
void ExportBookmarks(QWidget* parent, TFavorite& store, int folderId, const QString& folderName);
