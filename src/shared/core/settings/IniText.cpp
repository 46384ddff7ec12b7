#include "core/settings/IniText.h"

#include "core/settings/IniFile.h"

#include <QString>

#include <cstring>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// A section or key name to look for. ASCII names (every name the programs use) are compared byte by byte;
// other names fall back to comparing decoded text, and only against candidates that are not ASCII either.
class IniName final {
public:
    explicit IniName(QByteArrayView name)
        : name_(name),
          ascii_(IsAscii(name)),
          direct_(ascii_ && !name.isEmpty() && !name.contains('=') && !IsBlank(name.front()) &&
                  !IsBlank(name.back()))
    {
        if (direct_) {
            folded_ = name.toByteArray();
            for (char& c : folded_)
                c = FoldAscii(c);
        }
    }

    // Position of the "=" when the line whose first non-blank byte is at 'first' holds this key, else -1.
    // Most lines of a section are other keys; an ASCII name rejects them on their first bytes, without
    // looking for the "=" first.
    qsizetype keyLineEquals(const char* data, qsizetype first, qsizetype lineEnd) const
    {
        if (direct_) {
            const qsizetype size = folded_.size();
            if (lineEnd - first <= size)
                return -1;
            for (qsizetype i = 0; i < size; ++i) {
                if (FoldAscii(data[first + i]) != folded_[i])
                    return -1;
            }
            qsizetype pos = first + size;
            while (pos < lineEnd && IsBlank(data[pos]))
                ++pos;
            return (pos < lineEnd && data[pos] == '=') ? pos : -1;
        }
        const auto* equals = static_cast<const char*>(std::memchr(data + first, '=', lineEnd - first));
        if (!equals)
            return -1;
        qsizetype keyEnd = equals - data;
        while (keyEnd > first && IsBlank(data[keyEnd - 1]))
            --keyEnd;
        return matches(QByteArrayView(data + first, keyEnd - first)) ? equals - data : -1;
    }

    bool matches(QByteArrayView candidate) const
    {
        if (candidate.size() == name_.size() && EqualFolded(candidate))
            return true;
        if (ascii_ || IsAscii(candidate))
            return false;
        if (decoded_.isNull())
            decoded_ = FromGbk(name_.toByteArray());
        return FromGbk(candidate.toByteArray()).compare(decoded_, Qt::CaseInsensitive) == 0;
    }

private:
    // ASCII letters fold; the two bytes of a GBK character must be equal as they are, since a trail byte
    // can look like an ASCII letter.
    bool EqualFolded(QByteArrayView candidate) const
    {
        const qsizetype size = candidate.size();
        for (qsizetype i = 0; i < size; ++i) {
            const char a = candidate[i];
            const char b = name_[i];
            if (static_cast<unsigned char>(a) >= 0x81) {
                if (a != b)
                    return false;
                if (i + 1 < size) {
                    if (candidate[i + 1] != name_[i + 1])
                        return false;
                    ++i;
                }
            } else if (FoldAscii(a) != FoldAscii(b)) {
                return false;
            }
        }
        return true;
    }

    QByteArrayView name_;
    bool ascii_;
    bool direct_;
    QByteArray folded_;
    mutable QString decoded_;
};

// Size of the line end that follows a line ending at lineEnd (as FindIniKey reports it): its CRs and the LF
// after them, or only CRs, or nothing, at the end of the text.
qsizetype LineEndSize(QByteArrayView text, qsizetype lineEnd)
{
    qsizetype end = lineEnd;
    while (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    return end - lineEnd;
}

// Ends the text's last line with CR LF before a line is added after it. A last line that ends in a lone CR
// or in nothing is a line of its own only because the text ends there; a line added after "k=1\r" without
// more would leave the CR where it reads as a byte of k's value.
void FinishLastLine(QByteArray& text)
{
    if (text.isEmpty() || text.endsWith('\n'))
        return;
    while (text.endsWith('\r'))
        text.chop(1);
    text += "\r\n";
}

}  // namespace

IniSpot FindIniKey(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    const IniName sectionName(section);
    const IniName keyName(key);
    const char* data = text.data();
    const qsizetype size = text.size();

    IniSpot spot;
    qsizetype pos = 0;
    while (pos < size) {
        const qsizetype lineBegin = pos;
        const auto* lineBreak = static_cast<const char*>(std::memchr(data + pos, '\n', size - pos));
        qsizetype lineEnd = lineBreak ? lineBreak - data : size;
        pos = lineBreak ? lineEnd + 1 : size;
        // CRs right before the line end are part of it: a CR never ends a value we write, and earlier
        // writes left "k=1\r\r\n" behind where a file ended in a lone CR.
        while (lineEnd > lineBegin && data[lineEnd - 1] == '\r')
            --lineEnd;

        qsizetype first = lineBegin;
        while (first < lineEnd && IsBlank(data[first]))
            ++first;
        if (first == lineEnd)
            continue;  // blank lines belong to no section's content

        if (data[first] == '[') {
            if (spot.sectionFound)
                break;  // the section ended without the key
            qsizetype nameEnd = lineEnd;
            while (nameEnd > first + 1 && data[nameEnd - 1] != ']')
                --nameEnd;
            if (nameEnd == first + 1)
                nameEnd = lineEnd + 1;  // no closing bracket: the rest of the line is the name
            qsizetype nameBegin = first + 1;
            --nameEnd;
            while (nameBegin < nameEnd && IsBlank(data[nameBegin]))
                ++nameBegin;
            while (nameEnd > nameBegin && IsBlank(data[nameEnd - 1]))
                --nameEnd;
            if (sectionName.matches(QByteArrayView(data + nameBegin, nameEnd - nameBegin))) {
                spot.sectionFound = true;
                spot.sectionBegin = pos;
                spot.sectionEnd = lineEnd;
            }
            continue;
        }
        if (!spot.sectionFound)
            continue;

        spot.sectionEnd = lineEnd;
        const qsizetype equals = keyName.keyLineEquals(data, first, lineEnd);
        if (equals < 0)
            continue;

        qsizetype valueBegin = equals + 1;
        qsizetype valueEnd = lineEnd;
        while (valueBegin < valueEnd && IsBlank(data[valueBegin]))
            ++valueBegin;
        while (valueEnd > valueBegin && IsBlank(data[valueEnd - 1]))
            --valueEnd;
        spot.keyFound = true;
        spot.lineBegin = lineBegin;
        spot.lineEnd = lineEnd;
        spot.valueBegin = valueBegin;
        spot.valueEnd = valueEnd;
        return spot;
    }
    return spot;
}

QByteArrayView IniValueAt(QByteArrayView text, const IniSpot& spot)
{
    if (!spot.keyFound)
        return {};
    QByteArrayView value = text.sliced(spot.valueBegin, spot.valueEnd - spot.valueBegin);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > IniValueLimit) {
        // Walk whole characters so that the cut never keeps a lone lead byte.
        qsizetype cut = 0;
        while (cut < IniValueLimit) {
            const qsizetype step = static_cast<unsigned char>(value[cut]) >= 0x81 ? 2 : 1;
            if (cut + step > IniValueLimit)
                break;
            cut += step;
        }
        value.truncate(cut);
    }
    return value;
}

QByteArray IniValueIn(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    const IniSpot spot = FindIniKey(text, section, key);
    return spot.keyFound ? IniValueAt(text, spot).toByteArray() : QByteArray();
}

QByteArrayView IniSectionIn(QByteArrayView text, QByteArrayView section)
{
    // No line holds a line break, so looking for one walks the section whole, in one pass.
    const IniSpot spot = FindIniKey(text, section, "\n");
    if (!spot.sectionFound || spot.sectionEnd <= spot.sectionBegin)
        return {};
    return text.sliced(spot.sectionBegin, spot.sectionEnd - spot.sectionBegin);
}

QByteArray IniTextWithValue(QByteArrayView text, const IniSpot& spot, QByteArrayView section,
                            QByteArrayView key, QByteArrayView value)
{
    const QByteArray line = key.toByteArray() + '=' + value.toByteArray();
    QByteArray result;
    result.reserve(text.size() + line.size() + section.size() + 8);
    if (spot.keyFound) {
        // The key's old line end goes with it: a lone CR or a missing end would otherwise stay on our line.
        result += text.first(spot.lineBegin);
        result += line;
        result += "\r\n";
        result += text.sliced(spot.lineEnd + LineEndSize(text, spot.lineEnd));
    } else if (spot.sectionFound) {
        const qsizetype next = spot.sectionEnd + LineEndSize(text, spot.sectionEnd);
        result += text.first(next);
        FinishLastLine(result);
        result += line;
        result += "\r\n";
        result += text.sliced(next);
    } else {
        result += text;
        FinishLastLine(result);
        result += '[';
        result += section;
        result += "]\r\n";
        result += line;
        result += "\r\n";
    }
    return result;
}
