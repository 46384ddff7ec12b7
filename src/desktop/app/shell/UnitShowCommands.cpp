#include "app/dialogs/UnitAbout.h"
#include "app/dialogs/UnitSet.h"
#include "app/favorites/QuickAdd.h"
#include "app/probe/PageWatch.h"
#include "app/shell/FloatRule.h"
#include "app/shell/MainHotkey.h"
#include "app/shell/QuickLaunch.h"
#include "app/shell/UnitShow.h"
#include "app/shell/WebModule.h"
#include "app/update/UnitUpdate.h"
#include "core/settings/ServerUrls.h"
#include "core/settings/Settings.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"

// What the floating window's buttons, menus, tray icon, hotkey and wake run.

void TFrmShow::showMainWindow()
{
    if (!FrmMain) {
        WebWindowFactory* module = WebModule();
        if (!module)
            return;  // the loader has said why on standard error
        MainWindowHost host;
        host.closed = [this] { MainWindowClosed(); };
        host.showSettings = [this](QWidget* parent) { openSettings(parent); };
        host.launcher = quick_->launcher();
        FrmMain.reset(module->createMainWindow(model_, std::move(host)));
        if (!FrmMain)
            return;
        // Should the window ever free itself, it must not be freed a second time here.
        connect(FrmMain->widget(), &QObject::destroyed, this, [this] { (void)FrmMain.release(); });
    }
    // Several wakes in a row only show and raise the one main window again.
    QWidget* window = FrmMain->widget();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void TFrmShow::openTab(int tag)
{
    showMainWindow();
    if (FrmMain)
        FrmMain->openTab(tag);
}

void TFrmShow::MainWindowClosed()
{
    ApplyFloatingWindowRule(model_.settings.showFloatOnClose(), FloatHidden, this);
}

void TFrmShow::hideFloatingWindow()
{
    hide();
    FloatHidden = true;
}

void TFrmShow::openSettings(QWidget* parent)
{
    // The hotkey dialog starts from the hotkey in use, as parsed at start, not from the file.
    TFrmSet dialog(model_, hotKeyInUse(), parent ? parent : this);
    dialog.exec();
}

void TFrmShow::openAbout()
{
    TFrmAbout dialog(model_.settings.installedVersion(), this);
    dialog.exec();
}

void TFrmShow::openFeedback()
{
    if (WebWindowFactory* module = WebModule())
        module->showQuestionDialog(this);
}

void TFrmShow::checkForUpdate()
{
    StartUpdateCheck(true, model_.settings.installedVersion());
}

void TFrmShow::openHomePage()
{
    RunProgram(PortalUrl());
}

void TFrmShow::quit()
{
    CloseAndQuit();
}

void TFrmShow::BtnIeClick()
{
    // Where that browser exists it is started by its path, the address right after the quoted path;
    // elsewhere the default browser stands in.
    const QString browser = platform::InternetExplorerPath();
    if (!browser.isEmpty())
        platform::StartCommandLine(QLatin1Char('"') + browser + QLatin1String(" \"") + ShopUrl());
    else
        RunProgram(ShopUrl());
}

void TFrmShow::BtnTaobaoClick()
{
    RunProgram(ShopUrl() + QLatin1String("taobao1.html"));
}

void TFrmShow::BtnFavClick()
{
    QuickAddFavorite(model_.favorites, this, pageWatch_->IeUrl, pageWatch_->IeTitle, pageWatch_->probe());
}
