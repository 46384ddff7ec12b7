#pragma once
#include <QString>
#include <functional>

#include "logic/favorites/FavoritesData.h"

class ImportProgressDisplay;
class QTreeWidget;
class QTreeWidgetItem;

// Columns of a favourites list; the last two are hidden and carry the row's kind and identifier.
enum FavListColumn { ColName = 0, ColUrl = 1, ColDate = 2, ColIsDir = 3, ColClassId = 4 };

// The favourites store bound to a folder tree and a list: the page of the main window, the add dialog and the
// first-run import each create one. All stores share the favourites connection of the data module, which
// must exist; destroying any store closes it, and the next statement of any store opens it again.
class TFavorite final {
public:
    // Opens Favorites.db of the application folder; with ImportNow (and an open database) imports the browser
    // favourites folder before returning.
    explicit TFavorite(bool ImportNow);
    ~TFavorite();
    TFavorite(const TFavorite&) = delete;
    TFavorite& operator=(const TFavorite&) = delete;

    void SetTreeView(QTreeWidget* tree);
    void SetListView(QTreeWidget* list);

    void FillTree();
    void ShowRoot();
    void ShowFolder(const QString& Name);
    // The list shows the folder with this id (0: the root), whatever its name.
    void ShowFolderId(int id);
    // The tree's node of the folder with this id (0: the root); null when the tree does not show it.
    QTreeWidgetItem* NodeOfFolder(int id) const;
    void OpenListItem(int Index);
    void CreateFolder(const QString& Name, QTreeWidgetItem* ParentNode);
    static QString NodePath(QTreeWidgetItem* Node);
    int FolderIdByName(const QString& Name);
    void AddUrl(int ParentId, const QString& Name, const QString& Url);
    void AppendListRow(const QString& Name, const QString& Url, const QString& AddDateTime,
                       const QString& IsDirText, const QString& IdText);
    void UpdateItem(const QString& OldName, const QString& NewName, const QString& OldUrl,
                    const QString& NewUrl);
    void DeleteFolder(const QString& Name);
    void DeleteByName(const QString& Name);
    void InsertRow(int ClassId, int RootId, int Depth, int IsDir, int IcoId, const QString& ClassName,
                   const QString& FavUrl, const QString& AddDateTime, const QString& FavMd5);

    void ImportFolder(const QString& Dir, int ParentId);
    QString ReadShortcutUrl(const QString& Path) const;

    // The store's rows, for the bookmark import and export.
    FavoritesData& Data() { return data_; }

    // The tree's click handler, run at the end of CreateFolder so the owner of the tree refreshes as after a
    // click.
    std::function<void()> OnTreeClick;

    QString FavoritesPath;  // the browser favourites folder with a trailing separator, "" when there is none
    bool Connected = false;
    bool ImportOnCreate = false;
    int ImportCounter = 0;

private:
    void FillList(int folderId);
    // The first-run import from the default browser, at the root, numbered on from ImportCounter.
    void ImportDefaultBrowser(ImportProgressDisplay& progress);

    FavoritesData data_;
    QTreeWidget* tree_ = nullptr;
    QTreeWidget* list_ = nullptr;
};
