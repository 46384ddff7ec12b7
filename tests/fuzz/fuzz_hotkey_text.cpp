// The hotkey text of the settings file, as a user may have edited it: the choice read is always one the
// table holds, letter case never matters, and what the hotkey dialog writes for a choice reads back as it.
#include "FuzzCheck.h"

#include "core/UnitPublicDefine.h"
#include "logic/HotKeyText.h"

namespace {

QString AsciiLower(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lower;
}

bool operator==(const HotKeyChoice& a, const HotKeyChoice& b)
{
    return a.alt == b.alt && a.ctrl == b.ctrl && a.shift == b.shift && a.index == b.index;
}

QString Describe(const HotKeyChoice& c)
{
    return QStringLiteral("ctrl=%1 shift=%2 alt=%3 index=%4")
        .arg(c.ctrl)
        .arg(c.shift)
        .arg(c.alt)
        .arg(c.index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    // The index kept when the text names no key varies with the input, so a reader that ignores it shows.
    const int kept = static_cast<int>(text.size() % (HotKeyCount + 1));
    const HotKeyChoice choice = ReadHotKey(text, kept);
    FUZZ_CHECK(choice.index >= 0 && choice.index <= HotKeyCount, text << Describe(choice));

    const HotKeyChoice lower = ReadHotKey(AsciiLower(text), kept);
    FUZZ_CHECK(lower == choice, text << Describe(choice) << Describe(lower));

    const QString written =
        HotKeyText(choice.ctrl, choice.shift, choice.alt, QString::fromLatin1(HotKeyNames[choice.index]));
    const HotKeyChoice back = ReadHotKey(written, 0);
    FUZZ_CHECK(back == choice, text << written << Describe(choice) << Describe(back));
    return 0;
}
