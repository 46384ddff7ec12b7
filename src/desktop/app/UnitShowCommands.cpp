#include "app/UnitAbout.h"
#include "app/UnitSet.h"
#include "app/UnitShow.h"
#include "app/UnitUpdate.h"
#include "app/WebModule.h"
#include "app/favorites/QuickAdd.h"
#include "core/UnitPublicDefine.h"
#include "core/settings/ServerUrls.h"
#include "core/settings/Settings.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"
#include "widgets/SkinButton.h"

// What the floating window's buttons, menus, tray icon, hotkey and wake run.

void TFrmShow::MenuShowMainClick()
{
    if (!FrmMain) {
        WebWindowFactory* module = WebModule();
        if (!module)
            return;  // the loader has said why on standard error
        FrmMain.reset(module->createMainWindow(model_));
        if (!FrmMain)
            return;
        // Should the window ever free itself, it must not be freed a second time here.
        connect(FrmMain.get(), &QObject::destroyed, this, [this] { (void)FrmMain.release(); });
    }
    // Several wakes in a row only show and raise the one main window again.
    FrmMain->setWindowState(FrmMain->windowState() & ~Qt::WindowMinimized);
    FrmMain->show();
    FrmMain->raise();
    FrmMain->activateWindow();
}

void TFrmShow::MenuAppClick(int tag)
{
    MenuShowMainClick();
    if (!FrmMain)
        return;
    if (auto* tabButton =
            FrmMain->findChild<SkinButton*>(QStringLiteral("RzTabBtn") + QString::number(tag))) {
        tabButton->click();
        tabButton->setSelected(true);
    }
}

void TFrmShow::N2Click()
{
    if (FloatHandle)
        FloatHandle->hide();
    FloatHidden = true;
}

void TFrmShow::N7Click()
{
    TFrmSet dialog(model_, this);
    dialog.exec();
}

void TFrmShow::N8Click()
{
    TFrmAbout dialog(model_.settings.installedVersion(), this);
    dialog.exec();
}

void TFrmShow::N18Click()
{
    if (WebWindowFactory* module = WebModule())
        module->showQuestionDialog(this);
}

void TFrmShow::N17Click()
{
    StartUpdateCheck(true, model_.settings.installedVersion());
}

void TFrmShow::N10Click()
{
    RunProgram(PortalUrl());
}

void TFrmShow::N12Click()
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
    QuickAddFavorite(this, IeUrl, IeTitle, probe_.get());
}
