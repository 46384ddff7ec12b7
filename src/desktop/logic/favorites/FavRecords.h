#pragma once
#include <QString>
#include <vector>

// The root folder has no row of its own: it is the id 0 and always shows under this name.
inline const QString FavRootName = QStringLiteral("收藏夹");

// One row of table Fav as the windows show it.
struct FavRow {
    int ClassId = 0;
    QString ClassName;
    int RootId = 0;
    int IsDir = 0;
    QString FavUrl;
    QString AddDateTime;
};

// A folder of the tree with the index of its parent in the same list (-1 for the children of the root).
// The list is in depth-first order, each folder before its contents, siblings in ascending ClassId.
struct FavFolderNode {
    int ClassId = 0;
    QString ClassName;
    int Parent = -1;
};
