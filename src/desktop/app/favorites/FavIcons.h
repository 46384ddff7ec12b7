#pragma once
#include <QIcon>

// The four pictures of the favourites tree and list.
enum class FavPicture { Folder = 0, OpenFolder = 1, Page = 2, Root = 3 };

QIcon FavIcon(FavPicture picture);
// A folder node: the folder picture, the opened folder while selected.
QIcon FavFolderNodeIcon();
