#pragma once
#include <QObject>
#include <QString>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;
class QuickLauncher;
class SearchEngines;
class SkinButton;

// The web search box of the header: engine button with its menu, text field with a clear button, and the
// search button. Engines come from Search.db; a search opens the engine's result page in the default browser.
class SearchBar final : public QObject {
    Q_OBJECT
public:
    // Creates PnlSearch (with RzMenuBtn, EdtSearch, BtnCloseKey) at topLeft and BtnSearch right of it.
    // launcher: the quick launcher whose matches drop down below the field; none without one.
    SearchBar(const SearchEngines& engines, QuickLauncher* launcher, QWidget* header, QPoint topLeft);

    int searchIndex() const { return searchIndex_; }

    void BuildSearchMenu();
    void N1Click(QAction* entry);
    void BtnSearchClick();
    void EdtSearchChange(const QString& text);
    void BtnCloseKeyClick();

    QMenu* menu() const { return PopupMenu1; }

private:
    void showEngine(int index);

    QWidget* PnlSearch;
    SkinButton* RzMenuBtn;
    QLineEdit* EdtSearch;
    SkinButton* BtnCloseKey;
    SkinButton* BtnSearch;
    QMenu* PopupMenu1;
    const SearchEngines& engines_;
    int searchIndex_ = 0;
};
