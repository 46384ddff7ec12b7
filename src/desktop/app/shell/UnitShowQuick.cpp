/*
 * Builds a QuickHost whose callbacks carry the quick launcher's results back into the floating
 * window, and hands it, with the model, to a QuickLaunch parented to this window. Tab, category
 * and folder requests are acted on at once, while commands are deferred to the event loop.
 * Category and folder requests first bring up the main window, then pass the request on to it.
 * CreateQuickLauncher must run before showQuickLauncher, which dereferences quick_ without a
 * check.
 */
#include "app/quick/QuickLauncher.h"
#include "app/shell/QuickLaunch.h"
#include "app/shell/UnitShow.h"
#include "widgets/Guarded.h"

#include <QTimer>

// The quick launcher and what its results ask of the floating window.

void TFrmShow::CreateQuickLauncher()
{
    QuickHost host;
    host.openTab = [this](int tab) { openTab(tab); };
    host.openCategory = [this](int tab, int classId) { OpenCategory(tab, classId); };
    // The folder's name is not needed here; the main window finds the folder by its id alone.
    host.openFolder = [this](int folderId, const QString&) { OpenFavoriteFolder(folderId); };
    host.runCommand = [this](quick::Command command) {
        // After the palette's key press is over: a dialog runs its own loop, and "退出" ends ours.
        QTimer::singleShot(0, this, Guarded([this, command] {
                               switch (command) {
                                   case quick::Command::Settings:
                                       openSettings();
                                       break;
                                   case quick::Command::About:
                                       openAbout();
                                       break;
                                   case quick::Command::Update:
                                       checkForUpdate();
                                       break;
                                   case quick::Command::Quit:
                                       quit();
                                       break;
                               }
                           }));
    };
    // The host is moved in, so the callbacks live in QuickLaunch from here on.
    quick_ = new QuickLaunch(model_, std::move(host), this);
}

void TFrmShow::showQuickLauncher()
{
    quick_->launcher()->show();
}

void TFrmShow::OpenCategory(int tab, int classId)
{
    showMainWindow();
    // When showMainWindow leaves FrmMain null, the category request is simply dropped.
    if (FrmMain)
        FrmMain->openCategory(tab, classId);
}

void TFrmShow::OpenFavoriteFolder(int folderId)
{
    showMainWindow();
    if (FrmMain)
        FrmMain->openFolder(folderId);
}
