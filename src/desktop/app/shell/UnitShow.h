#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/AppModel.h"
#include "app/MainWindowCommands.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class SkinButton;
class ShowBackground;
class IePageProbe;
class QuickLauncher;

namespace platform {
class GlobalHotkey;
class PointerMotion;
}  // namespace platform

// The floating window: the program's hub. A small always-on-top picture window with five buttons, the tray
// icon and two menus; every other window is opened from here, and closing it ends the program.
class TFrmShow final : public QWidget {
    Q_OBJECT
public:
    // startedWithArguments: the program got a command-line argument, so the main window opens by itself.
    TFrmShow(AppModel model, bool startedWithArguments, QWidget* parent = nullptr);
    ~TFrmShow() override;

    // The hotkey as parsed at start; the settings dialog starts its hotkey dialog from these.
    bool HotAlt = false;
    bool HotCtrl = false;
    bool HotShift = false;
    int HotKeyIndex = 0;

    // Commands.
    void showMainWindow();
    // The main window on tab 1 to 6.
    void openTab(int tag);
    void hideFloatingWindow();
    // The settings dialog, modal over parent (this window when none).
    void openSettings(QWidget* parent = nullptr);
    void openAbout();
    void openHomePage();
    void quit();
    void checkForUpdate();
    void openFeedback();
    void BtnIeClick();
    void BtnTaobaoClick();
    void BtnFavClick();
    void showQuickLauncher();

    // The close step as "退出" runs it, for the system's and the session's requests to end. Runs once.
    void CloseAndQuit();
    // How long the close step waits for the runners to go; one that is hung is left behind.
    static constexpr int RunnerCloseWaitMs = 3000;

    QWidget* mainWindow() const;
    // True once the user hid this window from its own menu; nothing sets it back in a run.
    bool hiddenByUser() const { return FloatHidden; }

signals:
    // The close step begins: the program is ending.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // UnitShow.cpp
    void CreateComponents();
    SkinButton* CreatePictureButton(const QString& name, const QString& hint, const QString& picture,
                                    const QRect& place);
    void ApplyWindowShape();
    // UnitShowMenus.cpp
    void CreateMenus();
    QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, int tag);
    void AddSeparator(QMenu* menu, const QString& name);
    void ShowPopupMenu1(QWidget* source, const QPoint& position);
    // UnitShowTray.cpp
    void CreateTrayIcon();
    // UnitShowSteps.cpp
    void FormCreate();
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void TimerUpdateTimer();
    void CloseRunners();
    // UnitShowHotKey.cpp
    void ReadHotKey();
    void RegHotKey();
    void UnRegHotKey();
    void WMHotKey();
    // UnitShow.cpp
    void StartPageWatch();
    void WatchPage();
    // UnitShowQuick.cpp
    void CreateQuickLauncher();
    void RegQuickKey();
    void OpenCategory(int tab, int classId);
    void OpenFavoriteFolder(int folderId);
    // The main window was closed: show this window again or hide it, as [Options] IsShowFu says.
    void MainWindowClosed();

    const AppModel model_;
    const bool startedWithArguments_;
    bool shown_ = false;
    bool closed_ = false;

    ShowBackground* Image1 = nullptr;
    SkinButton* BtnIe = nullptr;
    SkinButton* BtnTaobao = nullptr;
    SkinButton* BtnFav = nullptr;
    SkinButton* BtnDesk = nullptr;
    SkinButton* BtnArrow = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* pMenuTrayIco = nullptr;
    QSystemTrayIcon* RzTrayIcon1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* TimerUpdate = nullptr;
    QTimer* TimerPageWatch = nullptr;  // looks ten times a second where no motion events come; else asks a
                                       // page under the resting pointer again
    QTimer* pageSettle_ = nullptr;     // the pointer moved: look once the motion events of a moment are in
    platform::PointerMotion* pointerMotion_ = nullptr;
    platform::GlobalHotkey* hotkey_ = nullptr;
    platform::GlobalHotkey* quickHotkey_ = nullptr;
    std::unique_ptr<QuickLauncher> quick_;
    std::unique_ptr<IePageProbe> probe_;
    std::unique_ptr<MainWindowCommands> FrmMain;  // created on first use, kept for the rest of the run
    // The address and title of the web page last seen under the mouse pointer; set by the page probe, read
    // by the quick add of "收藏网址".
    QString IeUrl;
    QString IeTitle;
    bool FloatHidden = false;
};
