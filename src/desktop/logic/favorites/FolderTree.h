#pragma once
#include <QStringList>
#include <vector>

#include "logic/favorites/FavRecords.h"

// Builds the folder tree under the root (id 0) from the folder rows in one pass over memory.
// Rows that cannot be reached from the root (their parent is gone, or their parents form a loop) are left
// out, and a folder is placed once even if the table makes it its own ancestor.
std::vector<FavFolderNode> BuildFolderTree(const std::vector<FavRow>& folders);

// The path shown for a folder: each name from the root down, each followed by a backslash.
QString FolderPathText(const QStringList& namesFromRoot);
