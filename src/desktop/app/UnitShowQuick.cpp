#include "app/UnitShow.h"
#include "app/favorites/FavoritesPage.h"
#include "app/quick/QuickLauncher.h"
#include "app/quick/QuickPalette.h"
#include "core/settings/Settings.h"
#include "logic/HotKeyText.h"
#include "platform/Platform.h"
#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// The quick launcher's hotkey ([Options] QuickKey) and what its results ask of the floating window.

void TFrmShow::CreateQuickLauncher()
{
    QuickHost host;
    host.openTab = [this](int tab) { MenuAppClick(tab); };
    host.openCategory = [this](int tab, int classId) { OpenCategory(tab, classId); };
    host.openFolder = [this](int, const QString& name) { OpenFavoriteFolder(name); };
    host.runCommand = [this](quick::Command command) {
        // After the palette's key press is over: a dialog runs its own loop, and "退出" ends ours.
        QTimer::singleShot(0, this, Guarded([this, command] {
                               switch (command) {
                                   case quick::Command::Settings:
                                       N7Click();
                                       break;
                                   case quick::Command::About:
                                       N8Click();
                                       break;
                                   case quick::Command::Update:
                                       N17Click();
                                       break;
                                   case quick::Command::Quit:
                                       N12Click();
                                       break;
                               }
                           }));
    };
    quick_ = std::make_unique<QuickLauncher>(model_, std::move(host));
    QuickLauncher::SetResident(quick_.get());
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

void TFrmShow::QuickLaunchClick()
{
    quick_->show();
}

void TFrmShow::OpenCategory(int tab, int classId)
{
    MenuAppClick(tab);  // the tab's first visit builds its bar
    if (!mainWindow())
        return;
    const QString prefix = tab == 1   ? QStringLiteral("SiteRzBtn")
                           : tab == 5 ? QStringLiteral("SoftRzBtn")
                                      : QStringLiteral("AppRzBtn");
    for (SkinButton* button : mainWindow()->findChildren<SkinButton*>()) {
        if (button->objectName().startsWith(prefix) && button->tag() == classId) {
            button->click();
            button->setSelected(true);
            return;
        }
    }
}

void TFrmShow::OpenFavoriteFolder(const QString& name)
{
    MenuAppClick(2);
    auto* page = mainWindow() ? mainWindow()->findChild<FavoritesPage*>() : nullptr;
    if (!page)
        return;
    // As a folder opens from the favourites list: the first tree node of that caption.
    for (QTreeWidgetItemIterator it(page->TreeView1); *it; ++it) {
        if ((*it)->text(0) == name) {
            page->TreeView1->setCurrentItem(*it);
            page->TreeView1Click();
            return;
        }
    }
}
