/*
 * Converts between the hotkey settings text and a key index into HotKeyNames and HotKeyCodes, with
 * Space as one extra index past the table. Reading upper-cases ASCII letters, finds modifiers
 * anywhere in the text and matches the text after the last plus sign; writing builds the text in
 * Ctrl, Shift, Alt order.
 */
#include "logic/HotKeyText.h"

#include "core/UnitPublicDefine.h"

namespace {

// Only a-z change: the settings text is compared with the table's ASCII names, and other letters (accented
// or full-width ones) must not turn into something that matches by accident.
QString AsciiUpper(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

}  // namespace

HotKeyChoice ReadHotKey(const QString& text, int keptIndex)
{
    const QString s = AsciiUpper(text);
    HotKeyChoice choice;
    choice.alt = s.contains(QLatin1String("ALT"));
    choice.ctrl = s.contains(QLatin1String("CTRL"));
    choice.shift = s.contains(QLatin1String("SHIFT"));
    choice.index = keptIndex;
    // Without a plus, lastIndexOf gives -1 and the whole text is taken; for example, ctrl+alt+f12
    // gives key F12 with Ctrl and Alt.
    const QString key = s.mid(s.lastIndexOf(u'+') + 1);
    for (int i = 1; i <= HotKeyCount; ++i) {
        if (key == QLatin1String(HotKeyNames[i])) {
            choice.index = i;
            break;
        }
    }
    return choice;
}

QString HotKeyText(bool ctrl, bool shift, bool alt, const QString& keyName)
{
    QString text;
    if (ctrl)
        text += QLatin1String("Ctrl+");
    if (shift)
        text += QLatin1String("Shift+");
    if (alt)
        text += QLatin1String("Alt+");
    return text + keyName;
}

HotKeyChoice ReadQuickKey(const QString& text)
{
    // A blank value reads as the default; Space is checked after ReadHotKey because the table
    // lacks it.
    const QString stored = text.trimmed().isEmpty() ? QuickKeyDefault : text;
    HotKeyChoice choice = ReadHotKey(stored);
    const QString upper = AsciiUpper(stored);
    if (upper.mid(upper.lastIndexOf(u'+') + 1) == QLatin1String("SPACE"))
        choice.index = SpaceKeyIndex;
    return choice;
}

int HotKeyVirtualKey(int index)
{
    constexpr int VirtualKeySpace = 0x20;
    if (index == SpaceKeyIndex)
        return VirtualKeySpace;
    return index > 0 && index <= HotKeyCount ? HotKeyCodes[index] : 0;
}

QString HotKeyKeyName(int index)
{
    if (index == SpaceKeyIndex)
        return QStringLiteral("Space");
    return index > 0 && index <= HotKeyCount ? QLatin1String(HotKeyNames[index]) : QString();
}
