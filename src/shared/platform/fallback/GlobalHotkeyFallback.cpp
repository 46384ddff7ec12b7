#include "platform/Platform.h"

// No global hotkey on these systems; the program runs on without one, as when a combination is taken.

namespace platform {

struct GlobalHotkey::Impl {};

GlobalHotkey::GlobalHotkey(QObject* parent) : GlobalHotkey(MainWindowHotkey(), parent) {}

GlobalHotkey::GlobalHotkey(HotkeyName, QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

GlobalHotkey::~GlobalHotkey() = default;

bool GlobalHotkey::registerHotkey(int, int)
{
    return false;
}

void GlobalHotkey::unregisterHotkey() {}

bool GlobalHotkey::isRegistered() const
{
    return false;
}

void GlobalHotkey::setHoldsKeyboard(bool, int) {}

void GlobalHotkey::handKeyboardTo(QWindow*) {}

}  // namespace platform
