#pragma once
#include <QString>
#include <vector>

#include "logic/bookmarks/BookmarkNode.h"
#include "logic/bookmarks/ChromiumBookmarks.h"

// The profiles listed in profiles.ini of a Firefox-family folder (the folder holding profiles.ini), in the
// file's order; only those whose folder holds places.sqlite. The default is the one the installation names,
// else the one marked Default=1, else the first.
std::vector<BrowserProfile> FirefoxProfiles(const QString& browserFolder);

// The bookmarks of a profile: the toolbar, the menu, the other and the mobile bookmarks, each as a folder of
// the root (left out when empty); tags and saved queries are not bookmarks and stay out.
// Reads a copy of places.sqlite and its write-ahead log made in a temporary folder, so a running browser is
// neither locked nor disturbed and its latest changes, not yet written back to the file, are seen.
BookmarkRead ReadFirefoxPlaces(const QString& profileFolder);
