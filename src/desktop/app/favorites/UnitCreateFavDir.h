#pragma once
#include "app/dialogs/UnitTemp.h"

class QLineEdit;

// Asks for the name of a new favourites folder.
class TFrmCreateFavDir final : public TFrmTemp {
    Q_OBJECT
public:
    explicit TFrmCreateFavDir(QWidget* parent = nullptr);
    void SetLocation(const QString& Path);
    void BtnOkClick();

    QLabel* Label2;
    QLabel* LblInfo;
    QLabel* Label3;
    QLineEdit* EdtDir;
    bool Accepted = false;

protected:
    void showEvent(QShowEvent* event) override;
};
