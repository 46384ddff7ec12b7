#pragma once
#include <QString>

// The global hotkey as the settings text "Ctrl+Shift+Alt+<key>" describes it.
struct HotKeyChoice {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    int index = 0;  // into HotKeyNames, 1..48; 0 = no key, so no hotkey
};

// The lenient reading of the settings text: case does not matter, the modifier words count wherever they
// stand, and the key is the text after the last "+" (the whole text when there is none). A key that is not in
// the table leaves the index at keptIndex.
HotKeyChoice ReadHotKey(const QString& text, int keptIndex = 0);

// The text the hotkey dialog writes: "Ctrl+", "Shift+", "Alt+" in this order, then the key's name (empty when
// no key is chosen).
QString HotKeyText(bool ctrl, bool shift, bool alt, const QString& keyName);

// The quick launcher's hotkey, [Options] QuickKey: the same text, with "Space" as one more key name. A
// missing (empty) value means QuickKeyDefault.
inline constexpr int SpaceKeyIndex = 49;  // after the 48 keys of HotKeyNames
inline const QString QuickKeyDefault = QStringLiteral("Ctrl+Alt+Space");
HotKeyChoice ReadQuickKey(const QString& text);

// The virtual key code of a key index (HotKeyCodes, or VK_SPACE for SpaceKeyIndex); 0 for none.
int HotKeyVirtualKey(int index);
// The name of a key index as the settings text writes it ("M", "F12", "Space"); empty for none.
QString HotKeyKeyName(int index);
