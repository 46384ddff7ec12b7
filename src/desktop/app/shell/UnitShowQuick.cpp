#include "app/quick/QuickLauncher.h"
#include "app/quick/QuickPalette.h"
#include "app/shell/UnitShow.h"
#include "core/settings/Settings.h"
#include "logic/HotKeyText.h"
#include "platform/Platform.h"
#include "widgets/Guarded.h"

#include <QTimer>

// The quick launcher's hotkey ([Options] QuickKey) and what its results ask of the floating window.

void TFrmShow::CreateQuickLauncher()
{
    QuickHost host;
    host.openTab = [this](int tab) { openTab(tab); };
    host.openCategory = [this](int tab, int classId) { OpenCategory(tab, classId); };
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
    quick_ = std::make_unique<QuickLauncher>(model_, std::move(host));
    quickHotkey_ = new platform::GlobalHotkey(platform::QuickLaunchHotkey(), this);
    connect(quickHotkey_, &platform::GlobalHotkey::activated, this, Guarded([this] { quick_->toggle(); }));
    // Letters typed right after the hotkey, before the palette has the focus, are kept for it.
    quickHotkey_->setHoldsKeyboard(true);
    QuickPalette* palette = quick_->palette();
    connect(palette, &QuickPalette::focusTaken, this,
            [this, palette] { quickHotkey_->handKeyboardTo(palette->windowHandle()); });
    connect(palette, &QuickPalette::dismissed, this, [this] { quickHotkey_->handKeyboardTo(nullptr); });
}

void TFrmShow::RegQuickKey()
{
    const HotKeyChoice choice = ReadQuickKey(model_.settings.quickKey());
    const int virtualKey = HotKeyVirtualKey(choice.index);
    if (virtualKey == 0)
        return;
    int modifiers = 0;
    if (choice.ctrl)
        modifiers |= platform::ModControl;
    if (choice.shift)
        modifiers |= platform::ModShift;
    if (choice.alt)
        modifiers |= platform::ModAlt;
    // As with the main hotkey, a combination another program holds leaves the launcher to the menus.
    quickHotkey_->registerHotkey(modifiers, virtualKey);
}

void TFrmShow::showQuickLauncher()
{
    quick_->show();
}

void TFrmShow::OpenCategory(int tab, int classId)
{
    showMainWindow();
    if (FrmMain)
        FrmMain->openCategory(tab, classId);
}

void TFrmShow::OpenFavoriteFolder(int folderId)
{
    showMainWindow();
    if (FrmMain)
        FrmMain->openFolder(folderId);
}
