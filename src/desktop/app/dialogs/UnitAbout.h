#pragma once
#include "app/dialogs/UnitTemp.h"

class LinkLabel;

// The about dialog: the icon, the product name, the installed version and the portal's home page.
// Created, shown modally and freed by whoever opens it.
class TFrmAbout final : public TFrmTemp {
    Q_OBJECT
public:
    // installedVersion: [Update] Ver, shown as it is stored.
    explicit TFrmAbout(const QString& installedVersion, QWidget* parent = nullptr);

    QLabel* ImgIco;
    QLabel* Label3;  // the product name's light shadow
    QLabel* Label2;  // the product name
    QLabel* RzLabel1;
    QLabel* Label4;
    QLabel* LblVersion;
    QLabel* Label5;
    LinkLabel* LblUrl;
    QLabel* Label6;

private:
    void FormCreate(const QString& installedVersion);
    void LblUrlClick();
};
