#pragma once
#include <QObject>
#include <QString>
#include <functional>

class FavoritesStore;
class ImportProgressDisplay;
class QTreeWidget;
class QTreeWidgetItem;

// Columns of a favourites list; the last two are hidden and carry the row's kind and identifier.
enum FavListColumn { ColName = 0, ColUrl = 1, ColDate = 2, ColIsDir = 3, ColClassId = 4 };

// The favourites store shown in a folder tree and a list: the page of the main window and the add dialog each
// make one over the program's one store. Everything goes by ClassId (a tree node and a list row carry
// theirs); whatever changes the store, from here or from anywhere else, shows in the tree and the list at
// once.
class TFavorite final {
public:
    // Opens the store; with ImportNow (and an open store) imports the browser favourites folder before
    // returning.
    TFavorite(FavoritesStore& store, bool ImportNow);
    ~TFavorite();
    TFavorite(const TFavorite&) = delete;
    TFavorite& operator=(const TFavorite&) = delete;

    void SetTreeView(QTreeWidget* tree);
    void SetListView(QTreeWidget* list);

    void FillTree();
    void ShowRoot();
    // The list shows the folder with this id (0: the root).
    void ShowFolderId(int id);
    // The folder the list shows; -1 before it shows one.
    int ShownFolderId() const { return shownFolder_; }
    // The tree's node of the folder with this id (0: the root); null when the tree does not show it.
    QTreeWidgetItem* NodeOfFolder(int id) const;
    // The list's row of this id; null when the list does not show it.
    QTreeWidgetItem* RowOf(int id) const;
    // The id a tree node or a list row stands for (0: the root node); -1 for none.
    static int NodeId(const QTreeWidgetItem* node);
    static int RowId(const QTreeWidgetItem* row);
    void OpenListItem(int Index);
    // A new folder under the node's folder, then the tree's click handler; its id, 0 when none was stored.
    int CreateFolder(const QString& Name, QTreeWidgetItem* ParentNode);
    static QString NodePath(QTreeWidgetItem* Node);

    void ImportFolder(const QString& Dir, int ParentId);
    QString ReadShortcutUrl(const QString& Path) const;

    FavoritesStore& Store() const { return *store_; }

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
    // The store's changes, shown.
    void ShowAdded(int id, int parentId);
    void ShowChanged(int id);
    void ShowMoved(int id, int fromParentId, int toParentId);
    void ShowRemoved(int id);
    void ShowReset();

    FavoritesStore* store_;
    QTreeWidget* tree_ = nullptr;
    QTreeWidget* list_ = nullptr;
    int shownFolder_ = -1;
    QObject changes_;  // the store's signals reach this view only while it exists
};
