// One write into a settings file of any content. The input's first three lines are the section, key and
// value of the write (as text, turned into GBK as the programs do), the rest is the file as it was.
// After the write, the key reads back the value as a read returns it, every other key that could be read
// before reads back unchanged, and writing the same value again changes nothing.
#include "FuzzCheck.h"

#include <QList>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/settings/IniFile.h"
#include "core/settings/IniText.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView Trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && IsBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && IsBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// A line of the input: up to its LF, without one CR before it.
QByteArray TakeLine(QByteArrayView& input)
{
    const qsizetype end = input.indexOf('\n');
    QByteArrayView line = end < 0 ? input : input.first(end);
    input = end < 0 ? QByteArrayView() : input.sliced(end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line.toByteArray();
}

// A name or value as a write stores it: GBK, with line breaks as blanks.
QByteArray Stored(const QByteArray& utf8)
{
    QByteArray bytes = ToGbk(QString::fromUtf8(utf8));
    bytes.replace('\r', ' ').replace('\n', ' ');
    return bytes;
}

// Names the file format cannot hold are never written by the programs: a section or key with blanks
// around it, a key holding "=" or starting like a section line.
bool CanHold(const QByteArray& section, const QByteArray& key)
{
    if (Trimmed(section).size() != section.size() || Trimmed(key).size() != key.size())
        return false;
    return !key.contains('=') && !key.startsWith('[');
}

// The value as a read returns it: blanks around it dropped, one pair of matching quotes dropped, cut to
// IniValueLimit bytes without half of a double-byte character.
QByteArray AsRead(const QByteArray& stored)
{
    QByteArrayView value = Trimmed(stored);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    qsizetype cut = 0;
    while (cut < value.size()) {
        const qsizetype step = static_cast<unsigned char>(value[cut]) >= 0x81 ? 2 : 1;
        if (cut + step > IniValueLimit)
            break;
        cut += step;
    }
    return value.first(std::min(cut, value.size())).toByteArray();
}

std::optional<QByteArray> Read(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    const IniSpot spot = FindIniKey(text, section, key);
    if (!spot.keyFound)
        return std::nullopt;
    return IniValueAt(text, spot).toByteArray();
}

QByteArray Write(QByteArrayView text, QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    return IniTextWithValue(text, FindIniKey(text, section, key), section, key, value);
}

// Section and key names of the lines of a file, each key with the section line above it: every key a read
// can find is among them.
QList<std::pair<QByteArray, QByteArray>> NamedKeys(QByteArrayView text)
{
    constexpr qsizetype MaxKeys = 64;
    QList<std::pair<QByteArray, QByteArray>> keys;
    QByteArray section;
    bool inSection = false;
    while (!text.isEmpty() && keys.size() < MaxKeys) {
        const QByteArray whole = TakeLine(text);
        const QByteArrayView line = Trimmed(whole);
        if (line.startsWith('[')) {
            const qsizetype close = line.lastIndexOf(']');
            section = Trimmed(line.sliced(1, (close > 0 ? close : line.size()) - 1)).toByteArray();
            inSection = true;
        } else if (inSection && line.contains('=')) {
            keys.append({section, Trimmed(line.first(line.indexOf('='))).toByteArray()});
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray section = Stored(TakeLine(input));
    const QByteArray key = Stored(TakeLine(input));
    const QByteArray value = Stored(TakeLine(input));
    const QByteArrayView before = input;
    if (!CanHold(section, key))
        return 0;

    const QByteArray after = Write(before, section, key, value);
    const std::optional<QByteArray> written = Read(after, section, key);
    FUZZ_CHECK(written == AsRead(value), "[" << section << "]" << key << "=" << value << "read"
                                             << written.value_or("(missing)") << "from" << after);

    const IniSpot writtenSpot = FindIniKey(after, section, key);
    for (const auto& [otherSection, otherKey] : NamedKeys(before)) {
        const std::optional<QByteArray> old = Read(before, otherSection, otherKey);
        if (!old)
            continue;
        const IniSpot spot = FindIniKey(after, otherSection, otherKey);
        if (spot.keyFound && spot.lineBegin == writtenSpot.lineBegin)
            continue;  // another spelling of the key written
        const std::optional<QByteArray> now = Read(after, otherSection, otherKey);
        FUZZ_CHECK(now == old, "writing [" << section << "]" << key << "changed [" << otherSection << "]"
                                           << otherKey << "from" << *old << "to" << now.value_or("(missing)")
                                           << "in" << QByteArray(before.data(), before.size()) << "->"
                                           << after);
    }

    FUZZ_CHECK(Write(after, section, key, value) == after, "a second write changed" << after);
    return 0;
}
