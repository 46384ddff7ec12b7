/*
 * Reads the main window's hotkey from the settings and registers it through a platform global
 * hotkey, whose activations come out as this object's activated signal. RegHotKey registers
 * whatever ReadHotKey last parsed, and the destructor gives back any registration.
 */
#include "app/shell/MainHotkey.h"

#include "core/UnitPublicDefine.h"
#include "core/settings/Settings.h"
#include "platform/Platform.h"

int HotkeyModifiers(const HotKeyChoice& choice)
{
    int modifiers = 0;
    if (choice.ctrl)
        modifiers |= platform::ModControl;
    if (choice.shift)
        modifiers |= platform::ModShift;
    if (choice.alt)
        modifiers |= platform::ModAlt;
    return modifiers;
}

MainHotkey::MainHotkey(Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings), hotkey_(new platform::GlobalHotkey(this))
{
    connect(hotkey_, &platform::GlobalHotkey::activated, this, &MainHotkey::activated);
}

MainHotkey::~MainHotkey()
{
    UnRegHotKey();
}

void MainHotkey::ReadHotKey()
{
    choice_ = ::ReadHotKey(settings_.hotKey(), choice_.index);
}

void MainHotkey::RegHotKey()
{
    // Dropping the old registration first means calling this twice leaves one combination, not
    // two.
    if (hotkey_->isRegistered())
        UnRegHotKey();
    // Index 0 means the text named no key, so nothing is registered.
    if (choice_.index == 0)
        return;
    hotkey_->registerHotkey(HotkeyModifiers(choice_), HotKeyCodes[choice_.index]);
}

void MainHotkey::UnRegHotKey()
{
    if (hotkey_->isRegistered())
        hotkey_->unregisterHotkey();
}
