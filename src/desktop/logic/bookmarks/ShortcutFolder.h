#pragma once
#include <QString>

#include "logic/bookmarks/BookmarkNode.h"

// A favourites folder of Internet-shortcut files, read with the same rules as the first-run import: every
// plain sub-folder is a folder, every file whose name holds ".url" a web address, both named by
// ShortcutName ("Qt 6.5.url" gives "qt 6.5": only the ending goes, never the text after a first dot).
BookmarkRead ReadShortcutFolder(const QString& folder);
