#include "platform/linux/X11Keys.h"

#include <cstdlib>
#include <memory>

namespace platform::detail {

namespace {
constexpr uint32_t KeysymF1 = 0xffbe;  // XK_F1; F2 … F12 follow it
}

uint32_t KeysymForVirtualKey(int virtualKey)
{
    if (virtualKey == 0x20)  // VK_SPACE and XK_space
        return 0x20;
    if (virtualKey >= 0x30 && virtualKey <= 0x39)  // '0' … '9': the keysyms have the same values
        return static_cast<uint32_t>(virtualKey);
    if (virtualKey >= 0x41 && virtualKey <= 0x5A)  // 'A' … 'Z': the unshifted keysyms are the small letters
        return static_cast<uint32_t>(virtualKey + 0x20);
    if (virtualKey >= 0x70 && virtualKey <= 0x7B)  // VK_F1 … VK_F12
        return KeysymF1 + static_cast<uint32_t>(virtualKey - 0x70);
    return 0;
}

xcb_keycode_t KeycodeForKeysym(xcb_connection_t* connection, uint32_t keysym)
{
    if (!connection || keysym == 0)
        return 0;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_keycode_t first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto cookie = xcb_get_keyboard_mapping(connection, first, static_cast<uint8_t>(count));
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKeycode = reply->keysyms_per_keycode;
    // Prefer the key that gives the symbol without any shift level, then any level.
    for (int level = 0; level < perKeycode; ++level) {
        for (int key = 0; key < count; ++key) {
            if (keysyms[key * perKeycode + level] == keysym)
                return static_cast<xcb_keycode_t>(first + key);
        }
    }
    return 0;
}

}  // namespace platform::detail
