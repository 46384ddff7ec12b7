#pragma once
#include <memory>

#include "app/dialogs/UnitTemp.h"

class FavoritesStore;
class QLineEdit;
class QTreeWidget;
class TFavorite;

// Asks for the name and address of a new favourite and, when tall enough to show its own folder tree,
// where to put it. With SaveOnOk it stores the entry itself, into the folder chosen in its tree.
class TFrmAddFavUrl final : public TFrmTemp {
    Q_OBJECT
public:
    explicit TFrmAddFavUrl(FavoritesStore& store, QWidget* parent = nullptr);
    ~TFrmAddFavUrl() override;

    void SetLocation(const QString& Path);
    void TreeView1Click();
    void BtnAddDirClick();
    void BtnOkClick();
    TFavorite* FavDialog() const { return favDialog_.get(); }

    QLabel* Image5;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* LblInfo;
    QLabel* Label3;
    QLineEdit* EdtName;
    QLabel* Label4;
    QLineEdit* EdtUrl;
    QLabel* Label6;
    QTreeWidget* TreeView1;
    SkinButton* BtnAddDir;
    bool Accepted = false;
    bool SaveOnOk = false;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTreeWhenItFits();

    std::unique_ptr<TFavorite> favDialog_;
};
