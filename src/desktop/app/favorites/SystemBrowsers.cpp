/*
 * Copies the platform layer's browser data folders and its favourites folder into BrowserRoots and
 * passes them to FindBookmarkSources. The default-browser lookup returns nothing without a default
 * browser name. Otherwise it searches without the favourites folder and lets DefaultBrowserSource
 * pick the source by that name.
 */
#include "app/favorites/SystemBrowsers.h"

#include "platform/Platform.h"

namespace {

BrowserRoots SystemRoots()
{
    const platform::BrowserFolders folders = platform::BrowserDataFolders();
    BrowserRoots roots;
    roots.home = folders.home;
    roots.configHome = folders.configHome;
    roots.localAppData = folders.localAppData;
    roots.appData = folders.appData;
    roots.favorites = platform::FavoritesFolder();
    return roots;
}

}  // namespace

std::vector<BookmarkSource> SystemBookmarkSources()
{
    return FindBookmarkSources(SystemRoots());
}

std::optional<BookmarkSource> SystemDefaultBrowserSource()
{
    const QString name = platform::DefaultBrowserName();
    if (name.isEmpty())
        return std::nullopt;
    BrowserRoots roots = SystemRoots();
    roots.favorites.clear();  // the caller has just found the favourites folder empty
    return DefaultBrowserSource(FindBookmarkSources(roots), name);
}
