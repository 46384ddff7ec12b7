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
