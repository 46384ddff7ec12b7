#pragma once
#include <optional>
#include <vector>

#include "logic/bookmarks/BrowserSources.h"

// The bookmark sources of this user on this system: the browsers' profile folders and the favourites folder
// as the platform layer names them.
std::vector<BookmarkSource> SystemBookmarkSources();

// The default profile of the user's default browser, when it is one we read.
std::optional<BookmarkSource> SystemDefaultBrowserSource();
