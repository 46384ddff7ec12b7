#pragma once
#include <QPixmap>

#include "app/dialogs/UnitTemp.h"

class Settings;

class QAction;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
struct InstalledApp;
}

// "Nimbo桌面-添加收藏": keeps a program of this computer in the tools row under a name of the user's, with
// the program's own icon on a 48 x 48 tile as its picture in "toolimgs". Its link "单击进入" leads to the
// application tab instead, whose runners add web applications themselves.
class TFrmAppAdd final : public TFrmTemp {
    Q_OBJECT
public:
    explicit TFrmAppAdd(Settings& settings, QWidget* parent = nullptr);

    // Read by the main window after the dialog has closed.
    bool Added = false;     // an entry was stored
    bool GotoApps = false;  // the user asked for the application tab

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLineEdit* EdtName;
    QLabel* Label6;
    QLineEdit* EdtExeFile;
    QPushButton* EdtExeFileButton;  // offers the two ways to choose a program:
    QAction* ActChooseFile;         // a program file
    QAction* ActChooseInstalled;    // an application installed on the desktop
    QLabel* ImgIco;
    QPixmap ImgTmp;       // the tile the program's icon is drawn on
    QPixmap IconPicture;  // the tile with the chosen program's icon: what OK stores
    QLabel* Label4;
    SkinButton* RzURLLabel1;

    void EdtExeFileButtonClick();
    void ChooseInstalledClick();
    // Takes the application's name, command and icon.
    void UseInstalledApp(const platform::InstalledApp& app);
    void BtnOkClick();
    void BtnCancelClick();
    void RzURLLabel1Click();

private:
    bool NameTaken(const QString& name) const;
    void ShowIconPicture(const QIcon& icon);

    Settings& settings_;
};
