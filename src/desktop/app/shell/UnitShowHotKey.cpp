#include "app/shell/UnitShow.h"
#include "core/UnitPublicDefine.h"
#include "core/settings/Settings.h"
#include "logic/HotKeyText.h"
#include "platform/Platform.h"

// The global hotkey of [Options] HotKey, parsed and registered once at start.

void TFrmShow::ReadHotKey()
{
    const HotKeyChoice choice = ::ReadHotKey(model_.settings.hotKey(), HotKeyIndex);
    HotAlt = choice.alt;
    HotCtrl = choice.ctrl;
    HotShift = choice.shift;
    HotKeyIndex = choice.index;
}

void TFrmShow::RegHotKey()
{
    if (hotkey_->isRegistered())
        UnRegHotKey();
    if (HotKeyIndex == 0)
        return;
    int modifiers = 0;
    if (HotCtrl)
        modifiers |= platform::ModControl;
    if (HotShift)
        modifiers |= platform::ModShift;
    if (HotAlt)
        modifiers |= platform::ModAlt;
    // A combination another program holds is refused; the program then runs without a hotkey, silently.
    hotkey_->registerHotkey(modifiers, HotKeyCodes[HotKeyIndex]);
}

void TFrmShow::UnRegHotKey()
{
    if (hotkey_ && hotkey_->isRegistered())
        hotkey_->unregisterHotkey();
}

void TFrmShow::WMHotKey()
{
    showMainWindow();
}
