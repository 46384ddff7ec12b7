#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

#include "logic/bookmarks/BookmarkNode.h"

// A browser profile: its folder and the name the browser shows for it.
struct BrowserProfile {
    QString folder;  // absolute path
    QString name;
    bool isDefault = false;  // the one the browser opens when started without a choice
};

// The profiles of a Chromium-family user data folder (the folder holding "Local State"), in the order the
// browser lists them with "Default" first. Without a readable Local State, every sub-folder that holds a
// Bookmarks file counts as a profile.
std::vector<BrowserProfile> ChromiumProfiles(const QString& userDataFolder);

// The bookmark bar, the other bookmarks and the synced (mobile) bookmarks of a profile's Bookmarks file,
// each as a folder of the root; a root without content is left out.
BookmarkRead ReadChromiumBookmarks(const QString& bookmarksFile);
BookmarkRead ParseChromiumBookmarks(const QByteArray& json);

// Chromium's time text, microseconds since 1601-01-01 UTC; invalid for 0 or anything unreadable.
QDateTime ChromiumTime(const QString& microsecondsSince1601);
