#pragma once
// The hotkey as the desktop's shortcut service writes a trigger: modifier names and an xkb key name joined
// by "+", e.g. "CTRL+ALT+m" or "SHIFT+F12".
#include <QString>

namespace platform::detail {

// modifiers are platform::ModAlt/ModControl/ModShift; virtualKey a key of the hotkey table (letters, digits,
// F1-F12). "" for a key outside the table, which the service could not bind either.
QString PortalTrigger(int modifiers, int virtualKey);

}  // namespace platform::detail
