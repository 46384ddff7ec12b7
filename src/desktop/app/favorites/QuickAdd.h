#pragma once
#include <QString>

class FavoritesStore;
class QWidget;
class IePageProbe;

// The floating window's "收藏网址": offers the page last seen under the mouse as a new favourite.
// ieUrl and ieTitle are the page probe's strings; the quick add may clear them. An address the probe
// completes while the dialog is open replaces the one offered for that page, unless the user changed it.
void QuickAddFavorite(FavoritesStore& store, QWidget* parent, QString& ieUrl, QString& ieTitle,
                      const IePageProbe* probe = nullptr);

// The one-time import of the browser favourites, run at the floating window's first show.
void RunFirstFavoritesImport(FavoritesStore& store);
