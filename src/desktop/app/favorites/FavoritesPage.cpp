#include "app/favorites/FavoritesPage.h"

FavoritesPage::FavoritesPage(QWidget* parent) : QWidget(parent) {}

void FavoritesPage::LoadFavorites() {}

void FavoritesPage::RefreshOnShow() {}
