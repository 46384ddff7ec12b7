#include "app/favorites/QuickAdd.h"

void QuickAddFavorite(QWidget*, QString&, QString&) {}

void RunFirstFavoritesImport() {}
