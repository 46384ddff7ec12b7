#pragma once
// Windows virtual-key codes of the hotkey table, as X keysyms and keycodes.
#include <xcb/xcb.h>

#include <cstdint>

namespace platform::detail {

// The keysym for a virtual key of the table (letters, digits, F1-F12), 0 for anything else.
uint32_t KeysymForVirtualKey(int virtualKey);

// The keycode that produces keysym on this display's keyboard, 0 when no key does.
xcb_keycode_t KeycodeForKeysym(xcb_connection_t* connection, uint32_t keysym);

}  // namespace platform::detail
