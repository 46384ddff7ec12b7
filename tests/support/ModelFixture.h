#pragma once
// The program's model objects over a test's application folder, as the program's entry makes them.
#include <QString>

#include "app/AppModel.h"
#include "core/settings/AppPath.h"
#include "core/settings/Settings.h"
#include "logic/SearchEngines.h"
#include "logic/favorites/FavoritesStore.h"

namespace testing {

class ModelFixture final {
public:
    // folder: the application folder with its trailing "/"; by default the one GetAppPath() gives now.
    explicit ModelFixture(const QString& folder = GetAppPath())
        : settings_(folder + QStringLiteral("config.ini")),
          searchEngines_(folder + QStringLiteral("Search.db")),
          favorites_(folder + QStringLiteral("Favorites.db"))
    {
    }

    AppModel model() { return {settings_, searchEngines_, favorites_}; }
    Settings& settings() { return settings_; }
    SearchEngines& searchEngines() { return searchEngines_; }
    FavoritesStore& favorites() { return favorites_; }

private:
    Settings settings_;
    SearchEngines searchEngines_;
    FavoritesStore favorites_;
};

}  // namespace testing
