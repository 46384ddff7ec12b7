#pragma once

class FavoritesStore;
class Settings;
class SearchEngines;

// The program's model objects: made once by the program's entry, which owns them for the whole run, and
// handed to each window that needs them. Nothing else reads or writes the files behind them.
struct AppModel {
    Settings& settings;            // config.ini
    SearchEngines& searchEngines;  // Search.db
    FavoritesStore& favorites;     // Favorites.db
};
