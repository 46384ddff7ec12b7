#pragma once
#include "logic/quick/Entry.h"
#include "logic/quick/EntryStore.h"

#include <QByteArray>
#include <QString>

#include <vector>

class SearchEngines;
class ToolsList;

namespace quick {

// The databases the quick launcher's entries come from; the tools and the search engines come from their
// models.
struct SourceFiles {
    QString favorites;  // Favorites.db
    QString apps;       // App.db

    static SourceFiles InAppFolder();
};

// A search engine of Search.db, in its order.
struct Engine {
    int index = 0;
    QString title;
    QString urlTemplate;
};

// Every favourite, web addresses and folders, prepared for matching. A database that cannot be opened gives
// no entries and says why in error; nothing is shown to the user, who only opened the launcher.
// Appended to into, row by row: the favourites are most of the resident index.
void ReadFavoriteEntries(const QString& databasePath, EntryStore& into, QString* error);

// One favourite or folder as an entry, prepared: a folder's second line is the name of the folder it lies in
// (parentName), a web address's is the address.
Entry FavoriteEntry(int classId, const QString& name, bool folder, const QString& url,
                    const QString& parentName);

// The tools of the list.
std::vector<Entry> ReadToolEntries(const ToolsList& tools);

// The web applications (DAApp) and categories (DBClass) of App.db; icons[i] is application i's AppIco.
struct AppCatalog {
    std::vector<Entry> entries;
    std::vector<QByteArray> icons;
};
AppCatalog ReadAppCatalog(const QString& databasePath, QString* error);

// The six tabs of the main window and the commands, prepared.
std::vector<Entry> FixedEntries();

// The engines of Search.db; none when it is missing or its count is not a number.
std::vector<Engine> ReadEngines(const SearchEngines& engines);

}  // namespace quick
