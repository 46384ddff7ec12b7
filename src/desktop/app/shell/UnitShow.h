#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/AppModel.h"
#include "app/MainWindowCommands.h"
#include "logic/HotKeyText.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class MainHotkey;
class PageWatch;
class QuickLaunch;
class SkinButton;
class ShowBackground;
class UpdateTimer;

// The floating window: a small always-on-top picture window with five buttons, the tray icon and two menus;
// every other window is opened from here, and closing it ends the program. The hotkeys, the page probe, the
// update timer and the quick launcher are objects of their own that it owns.
class TFrmShow final : public QWidget {
    Q_OBJECT
public:
    // startedWithArguments: the program got a command-line argument, so the main window opens by itself.
    TFrmShow(AppModel model, bool startedWithArguments, QWidget* parent = nullptr);
    ~TFrmShow() override;

    // The main window's hotkey as read at start; the settings dialog starts its hotkey dialog from it.
    HotKeyChoice hotKeyInUse() const;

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
    void CloseRunners();
    // UnitShowQuick.cpp
    void CreateQuickLauncher();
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
    MainHotkey* hotkey_ = nullptr;
    QuickLaunch* quick_ = nullptr;
    PageWatch* pageWatch_ = nullptr;
    UpdateTimer* updateTimer_ = nullptr;
    std::unique_ptr<MainWindowCommands> FrmMain;  // created on first use, kept for the rest of the run
    bool FloatHidden = false;
};
