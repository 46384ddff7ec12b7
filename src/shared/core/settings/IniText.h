#pragma once
#include <QByteArray>
#include <QByteArrayView>

// The profile-file format on the raw GBK bytes of a file. Lines end in CR LF or LF, and the last line may
// also end in a lone CR or in nothing; CRs right before a line end belong to it, a CR anywhere else belongs
// to its line. "[name]" opens a section; "key=value" gives a value; blanks around names and values do not
// count; names match without regard to case.
// Only the first section of a name is consulted, and in it the first line of a key.

// Longest value a read returns, in bytes.
inline constexpr qsizetype IniValueLimit = 2047;

// Where a key stands in the text; found in one pass, without copying.
struct IniSpot {
    bool sectionFound = false;
    bool keyFound = false;
    qsizetype sectionBegin = 0;  // just after the section's heading line
    qsizetype sectionEnd = 0;    // end of the section's last non-blank line, before its line break
    qsizetype lineBegin = 0;     // the key's line, without its line break
    qsizetype lineEnd = 0;
    qsizetype valueBegin = 0;  // the value after "=", blanks trimmed
    qsizetype valueEnd = 0;
};

IniSpot FindIniKey(QByteArrayView text, QByteArrayView section, QByteArrayView key);

// The value as a read returns it: without one pair of matching quotes, cut to IniValueLimit bytes
// without leaving half of a double-byte character at the end.
QByteArrayView IniValueAt(QByteArrayView text, const IniSpot& spot);

// FindIniKey and IniValueAt in one: the value of key as a read gives it (GBK bytes); empty when missing.
QByteArray IniValueIn(QByteArrayView text, QByteArrayView section, QByteArrayView key);
// The lines of the first section of the name, up to its last non-blank line; empty when missing.
QByteArrayView IniSectionIn(QByteArrayView text, QByteArrayView section);

// The text with key=value stored: the key's line replaced in place, or a new line at the end of its section,
// or a new section at the end of the text. Every line written ends in CR LF, whatever the file's own line
// ends; a last line ending in CRs or in nothing gets CR LF in their place before a line added after it.
// Every other byte stays as it was.
QByteArray IniTextWithValue(QByteArrayView text, const IniSpot& spot, QByteArrayView section,
                            QByteArrayView key, QByteArrayView value);
