#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "logic/bookmarks/BookmarkNode.h"

// Where browsers keep their profiles for the current user; an empty entry is not searched.
struct BrowserRoots {
    QString home;          // snap and flatpak installs, Firefox on Linux
    QString configHome;    // ~/.config on Linux
    QString localAppData;  // %LOCALAPPDATA% on Windows: the Chromium family
    QString appData;       // %APPDATA% on Windows: the Firefox family
    QString favorites;     // the favourites folder of shortcut files
};

// One place bookmarks can be read from: a browser profile or the favourites folder.
struct BookmarkSource {
    QString browser;    // "Chrome", "Firefox (Snap)", ...
    QString profile;    // the browser's name for the profile; "" for the favourites folder
    QString kind;       // "chrome", "chromium", "edge", "brave", "vivaldi", "firefox", ..., "favorites"
    QString packaging;  // "", "snap" or "flatpak"
    QString path;       // the profile's folder or the favourites folder
    bool isDefaultProfile = false;
    std::function<BookmarkRead()> read;

    // The name of the folder the source is imported into: "Chrome - Default".
    QString Label() const;
};

// Every source found under the roots: the browsers in a fixed order, each browser's profiles in its own
// order, the favourites folder last when it holds anything.
std::vector<BookmarkSource> FindBookmarkSources(const BrowserRoots& roots);

// The browser kind (as in BookmarkSource::kind) and packaging of the system's name for the default browser:
// a desktop entry on Linux ("google-chrome.desktop", "firefox_firefox.desktop",
// "org.mozilla.firefox.desktop") or a program id on Windows ("ChromeHTML", "FirefoxURL-308046B0AF4A39CB").
// An empty kind when the browser is not one we read.
struct BrowserKind {
    QString kind;
    QString packaging;
};
BrowserKind BrowserKindOf(const QString& systemName);

// The default profile of the default browser among the sources; a matching packaging is preferred.
std::optional<BookmarkSource> DefaultBrowserSource(const std::vector<BookmarkSource>& sources,
                                                   const QString& systemName);
