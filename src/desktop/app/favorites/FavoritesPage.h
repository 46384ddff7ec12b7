#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class QSplitter;
class QPushButton;
class QTreeWidget;
class FavoritesStore;
class Settings;
class TFavorite;

// The favourites tab of the main window: tool bar, folder tree and list over Favorites.db.
class FavoritesPage final : public QWidget {
    Q_OBJECT
public:
    FavoritesPage(Settings& settings, FavoritesStore& store, QWidget* parent = nullptr);
    ~FavoritesPage() override;

    // First visit of the tab: creates the store, imports once, fills the tree and the list.
    void LoadFavorites();
    // The main window is shown again: when the store exists, read the tree and the root again.
    void RefreshOnShow();

    void TreeView1Click();
    // Selects, opens and lists the folder of this ClassId; the root when there is none. Nothing before
    // the page has been loaded.
    void openFolder(int folderId);
    void ListView1Click();
    void ListView1DblClick();
    void BtnCreateFavDirClick();
    void BtnAddFavUrlClick();
    void BtnFavEdtClick();
    void BtnFavDelClick();
    void BtnBackFavClick();
    void SpeedButton1Click();
    void BtnImportFavClick();
    void BtnExportFavClick();

    TFavorite* FavMain() const { return favMain_.get(); }

    QWidget* Panel3;
    QPushButton* BtnCreateFavDir;
    QPushButton* BtnAddFavUrl;
    QPushButton* BtnFavEdt;
    QPushButton* BtnFavDel;
    QPushButton* SpeedButton1;
    QPushButton* BtnBackFav;
    QPushButton* BtnImportFav;
    QPushButton* BtnExportFav;
    QSplitter* Splitter1;
    QTreeWidget* TreeView1;
    QTreeWidget* ListView1;

    // The favourite the user last clicked: 0 before any click, 1 in the tree, 2 in the list. The commands act
    // on SelectedId; the name and address are what the edit dialog starts with.
    QString SelectedName;
    QString SelectedUrl;
    int SelectedSource = 0;
    int SelectedId = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* MakeToolButton(const char* name, const QString& caption);
    void SelectFirstNode();
    // After an import: the folder that took it in, selected, expanded and listed.
    void ShowImportedFolder(int folderId);
    // The folder a command works on: the selected tree node's, the root when none or the root is selected.
    int SelectedFolderId() const;
    void Select(int source, int id, const QString& name, const QString& url);

    Settings& settings_;
    FavoritesStore& store_;
    std::unique_ptr<TFavorite> favMain_;
};
