/*
 * Joins the quick launcher to a global hotkey of its own: each activation toggles the launcher.
 * The hotkey holds keyboard input until the palette takes the focus, then hands it to the
 * palette's window, and hands it to nobody once the palette is dismissed. RegQuickKey reads the
 * setting on every call.
 */
#include "app/shell/QuickLaunch.h"

#include "app/quick/QuickPalette.h"
#include "app/shell/MainHotkey.h"
#include "core/settings/Settings.h"
#include "logic/HotKeyText.h"
#include "platform/Platform.h"
#include "widgets/Guarded.h"

QuickLaunch::QuickLaunch(AppModel model, QuickHost host, QObject* parent)
    : QObject(parent),
      settings_(model.settings),
      launcher_(std::make_unique<QuickLauncher>(model, std::move(host))),
      hotkey_(new platform::GlobalHotkey(platform::QuickLaunchHotkey(), this))
{
    connect(hotkey_, &platform::GlobalHotkey::activated, this, Guarded([this] { launcher_->toggle(); }));
    // Letters typed right after the hotkey, before the palette has the focus, are kept for it.
    hotkey_->setHoldsKeyboard(true);
    QuickPalette* palette = launcher_->palette();
    connect(palette, &QuickPalette::focusTaken, this,
            [this, palette] { hotkey_->handKeyboardTo(palette->windowHandle()); });
    connect(palette, &QuickPalette::dismissed, this, [this] { hotkey_->handKeyboardTo(nullptr); });
}

QuickLaunch::~QuickLaunch() = default;

void QuickLaunch::RegQuickKey()
{
    const HotKeyChoice choice = ReadQuickKey(settings_.quickKey());
    const int virtualKey = HotKeyVirtualKey(choice.index);
    // A choice whose key maps to virtual key 0 names no key, so nothing is registered.
    if (virtualKey == 0)
        return;
    hotkey_->registerHotkey(HotkeyModifiers(choice), virtualKey);
}
