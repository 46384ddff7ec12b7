#include "app/shell/MainHotkey.h"

#include "core/UnitPublicDefine.h"
#include "core/settings/Settings.h"
#include "platform/Platform.h"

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
    if (hotkey_->isRegistered())
        UnRegHotKey();
    if (choice_.index == 0)
        return;
    int modifiers = 0;
    if (choice_.ctrl)
        modifiers |= platform::ModControl;
    if (choice_.shift)
        modifiers |= platform::ModShift;
    if (choice_.alt)
        modifiers |= platform::ModAlt;
    hotkey_->registerHotkey(modifiers, HotKeyCodes[choice_.index]);
}

void MainHotkey::UnRegHotKey()
{
    if (hotkey_->isRegistered())
        hotkey_->unregisterHotkey();
}
