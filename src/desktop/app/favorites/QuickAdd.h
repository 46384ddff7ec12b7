#pragma once
#include <QString>

class QWidget;

// The floating window's "收藏网址": offers the page last seen under the mouse as a new favourite.
// ieUrl and ieTitle are the page probe's strings; the quick add may clear them.
void QuickAddFavorite(QWidget* parent, QString& ieUrl, QString& ieTitle);

// The one-time import of the browser favourites, run at the floating window's first show.
void RunFirstFavoritesImport();
