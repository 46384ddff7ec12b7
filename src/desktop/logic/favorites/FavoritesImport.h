#pragma once
#include <QFileInfo>
#include <QString>
#include <functional>

class FavoritesStore;

// The entry name for a folder or file name: lower-cased (A-Z only); a name holding ".url" loses its last
// four characters. "Sina.URL" gives "sina", "list.url.txt" gives "list.url".
QString ShortcutName(const QString& fileName);

// The address of an Internet-shortcut file: the value of URL in section [InternetShortcut], read as any
// profile file is read. "" when the file cannot be read or holds no address.
QString ReadShortcutUrl(const QString& path);

// Whether the walk enters a folder: one that carries the directory attribute alone, as the system here maps
// the attributes.
class QFileInfo;
bool IsPlainFolder(const QFileInfo& entry);
// The entries of a favourites folder in the order both readers walk it: by name without regard to case (so
// the ids do not depend on the order in which the file system keeps its entries), names beginning with "."
// left out.
QFileInfoList FavoritesFolderEntries(const QString& dir);

// Called after each stored row with the number of rows stored so far.
using ImportProgress = std::function<void(int imported)>;

// The one-time copy of the browser favourites folder into table Fav: folders become folder rows, files whose
// name holds ".url" web-address rows, keeping the structure. The ids come from a counter, not from the table.
class FavoritesImport final {
public:
    FavoritesImport(FavoritesStore& store, int& counter, ImportProgress progress = {});

    // Imports the whole folder in one transaction, as children of the root.
    void Run(const QString& favoritesPath);
    // The entries of dir (ending in a separator) as children of the row parentId, depth first.
    void ImportFolder(const QString& dir, int parentId);
    // Rows stored so far.
    int Imported() const { return imported_; }

private:
    FavoritesStore* store_;
    int* counter_;
    ImportProgress progress_;
    int imported_ = 0;
};
