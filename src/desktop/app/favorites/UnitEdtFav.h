#pragma once
#include "app/dialogs/UnitTemp.h"

class QLineEdit;

// Changes the name and address of a favourite; a folder shows the name only.
class TFrmEdtFav final : public TFrmTemp {
    Q_OBJECT
public:
    explicit TFrmEdtFav(QWidget* parent = nullptr);
    void SetValues(const QString& Name, const QString& Url);
    void BtnOkClick();

    QLabel* LblName;
    QLineEdit* EdtName;
    QLabel* LblUrl;
    QLineEdit* EdtUrl;
    bool Accepted = false;
    QString EditName;
    QString EditUrl;

protected:
    void showEvent(QShowEvent* event) override;
};
