#pragma once
#include <QString>
#include <array>

class QWidget;

// Hotkey key tables: index 1..48 ("A".."Z", "1".."9", "0", "F1".."F12"); index 0 is unused.
// Codes are the Windows virtual-key codes the settings text stands for; each backend maps them to its own
// keys.
constexpr int HotKeyCount = 48;
extern const std::array<const char*, HotKeyCount + 1> HotKeyNames;
extern const std::array<int, HotKeyCount + 1> HotKeyCodes;

// The floating window, set when it is created; the main window shows or hides it on close.
extern QWidget* FloatHandle;
// True once the user hid the floating window from its own menu; nothing sets it back in a run.
extern bool FloatHidden;
