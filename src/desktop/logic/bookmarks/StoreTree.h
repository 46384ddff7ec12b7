#pragma once
#include <QString>
#include <vector>

#include "logic/bookmarks/BookmarkNode.h"
#include "logic/favorites/FavRecords.h"

// The favourites of table Fav below the folder folderId (0: the root) as a bookmark tree, each folder's
// entries in the order the page lists them (folders first, then addresses, each by ClassId). With a folder
// other than the root, the result's only child is that folder with its content, so its name goes along.
// Rows that cannot be reached from the folder are left out; a table whose rows form a loop is walked once.
BookmarkNode StoreTree(const std::vector<FavRow>& rows, int folderId, const QString& folderName = QString());

// A stored time stamp text back as a local time; invalid when it is not one.
QDateTime ParseTimestamp(const QString& text);
