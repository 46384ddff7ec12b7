#pragma once
#include <QPixmap>

#include "app/UnitTemp.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Nimbo桌面-添加收藏": keeps a program of this computer in the tools row under a name of the user's, with
// the program's own icon on a 48 x 48 tile as its picture in "toolimgs". Its link "单击进入" leads to the
// application tab instead, whose runners add web applications themselves.
class TFrmAppAdd final : public TFrmTemp {
    Q_OBJECT
public:
    explicit TFrmAppAdd(QWidget* parent = nullptr);

    // Read by the main window after the dialog has closed.
    bool Added = false;     // an entry was stored
    bool GotoApps = false;  // the user asked for the application tab

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLineEdit* EdtName;
    QLabel* Label6;
    QLineEdit* EdtExeFile;
    QPushButton* EdtExeFileButton;
    QLabel* ImgIco;
    QPixmap ImgTmp;       // the tile the program's icon is drawn on
    QPixmap IconPicture;  // the tile with the chosen program's icon: what OK stores
    QLabel* Label4;
    SkinButton* RzURLLabel1;

    void EdtExeFileButtonClick();
    void BtnOkClick();
    void BtnCancelClick();
    void RzURLLabel1Click();

private:
    bool NameTaken(const QString& name) const;
};
