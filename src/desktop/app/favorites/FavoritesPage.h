#pragma once
#include <QWidget>

// The favourites tab of the main window: tool bar, folder tree and list over Favorites.db.
class FavoritesPage final : public QWidget {
    Q_OBJECT
public:
    explicit FavoritesPage(QWidget* parent = nullptr);
    // First visit of the tab: creates the store, imports once, fills the tree and the list.
    void LoadFavorites();
    // The main window is shown again: when the store exists, read the tree and the root again.
    void RefreshOnShow();
};
