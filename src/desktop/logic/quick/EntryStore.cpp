/*
 * Packs entries compactly. Each Record holds the id, letter masks, kind and flag bits, and short
 * lengths; all texts go into one shared vector of 16-bit units, starting at record.text. The order
 * is the name, the folded name and detail when they differ from name and target, then target, then
 * an address of its own. A target that is all ASCII is stored as bytes, two per unit, without a
 * known scheme prefix, whose index goes in the bits; target() and address() widen these back into
 * thread-local buffers. Lengths too large for a record go to m_wide, and icon, tab and size go to
 * m_rare, both keyed by index.
 */
#include "logic/quick/EntryStore.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace quick {
namespace {

// What ASCII targets start with, dropped from the stored bytes: index 0 is none; the longer forms first.
const QLatin1StringView kPrefixes[] = {
    QLatin1StringView(),           QLatin1StringView("https://www."), QLatin1StringView("http://www."),
    QLatin1StringView("https://"), QLatin1StringView("http://"),
};

bool IsAscii(QStringView text)
{
    // Every unit below 0x80 fits in one byte and widens back unchanged.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

int PrefixIndex(QStringView target)
{
    for (int i = 1; i < static_cast<int>(std::size(kPrefixes)); ++i) {
        if (target.startsWith(kPrefixes[i]))
            return i;
    }
    return 0;
}

// The bytes of an ASCII text widened in a buffer of the calling thread, after the prefix the store left out.
// Callers read one such text at a time; ranking reads the bytes as they are and only the results shown are
// widened. The buffer only ever grows.
QStringView Widened(std::vector<char16_t>& buffer, QLatin1StringView prefix, QLatin1StringView text)
{
    const size_t size = static_cast<size_t>(prefix.size() + text.size());
    // The buffer grows to at least 256 units, so short texts do not resize it again and again.
    if (buffer.size() < size)
        buffer.resize(std::max<size_t>(size, 256));
    char16_t* out = buffer.data();
    for (const QLatin1StringView part : {prefix, text}) {
        for (const char c : part)
            *out++ = static_cast<unsigned char>(c);
    }
    return QStringView(buffer.data(), static_cast<qsizetype>(size));
}

}  // namespace

EntryStore::EntryStore(const std::vector<Entry>& entries)
{
    reserve(static_cast<int>(entries.size()));
    for (const Entry& entry : entries)
        append(entry);
}

QLatin1StringView EntryStore::PrefixOf(const Record& record)
{
    // The prefix table and the size table must have the same length. The prefix index is kept in
    // the bits at and above PrefixShift.
    static_assert(std::size(kPrefixes) == std::size(kPrefixSizes));
    return kPrefixes[record.bits >> PrefixShift];
}

EntryStore::Lengths EntryStore::wideLengths(int index) const
{
    return m_wide.value(index);
}

void EntryStore::append(const Entry& entry)
{
    Record record;
    record.id = entry.id;
    record.letters = entry.nameLetters.all;
    record.firstLetters = entry.nameLetters.first;
    record.wordStartLetters = entry.nameLetters.wordStarts;
    record.latinLetters = entry.nameLetters.latin;
    record.addressLetters = entry.addressLetters;
    // The offset of this entry's first text in m_text. truncate relies on the texts of later
    // entries coming after it.
    record.text = static_cast<quint32>(m_text.size());
    const auto addText = [this](QStringView text) {
        m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
        return static_cast<quint32>(text.size());
    };

    Lengths lengths;
    quint32 bits = static_cast<quint32>(entry.kind);
    if (entry.nameLetters.oneCharacter)
        bits |= OneCharacter;
    lengths.name = addText(entry.name);
    // The folded name is stored only when it differs; otherwise it has no text of its own.
    if (entry.foldedName != entry.name) {
        bits |= FoldedOwn;
        lengths.folded = addText(entry.foldedName);
    }
    // The detail is stored only when it differs from target; at() otherwise copies the target.
    if (entry.detail != entry.target) {
        bits |= DetailOwn;
        lengths.detail = addText(entry.detail);
    }
    const QStringView address = AddressView(entry);
    // Byte packing needs both the target and the address to be ASCII. An empty target is stored as
    // ordinary units.
    const bool ascii = !entry.target.isEmpty() && IsAscii(entry.target) && IsAscii(address);
    const int prefix = ascii ? PrefixIndex(entry.target) : 0;
    const qsizetype prefixSize = kPrefixSizes[prefix];
    Q_ASSERT(prefixSize == kPrefixes[prefix].size());
    // An address read out of the target's bytes must lie past the prefix they leave out.
    const bool ownAddress =
        !address.isEmpty() && (!entry.foldedAddress.isEmpty() || (ascii && entry.addressFrom < prefixSize));
    if (ascii) {
        bits |= TargetAscii | static_cast<quint32>(prefix) << PrefixShift;
        const QStringView body = QStringView(entry.target).mid(prefixSize);
        const QStringView own = ownAddress ? address : QStringView();
        const size_t from = m_text.size();
        // (n + 1) / 2 units hold n bytes: an 11-byte body takes 6 units, and half of the last one
        // is unused.
        m_text.resize(from + (static_cast<size_t>(body.size() + own.size()) + 1) / 2);
        char* out = reinterpret_cast<char*>(m_text.data() + from);
        for (const QStringView part : {body, own}) {
            for (const QChar c : part)
                *out++ = static_cast<char>(c.unicode());
        }
        lengths.target = static_cast<quint32>(entry.target.size() - prefixSize);
    } else {
        lengths.target = addText(entry.target);
        if (ownAddress)
            addText(address);
    }
    if (ownAddress)
        bits |= AddressOwn;
    else if (!address.isEmpty())
        lengths.addressFrom = static_cast<quint32>(entry.addressFrom);
    lengths.addressLength = static_cast<quint32>(address.size());
    lengths.addressOffset = static_cast<quint32>(entry.addressOffset);

    // These are 65535 and 255. Larger values, or a folded name whose length differs from the
    // name's (the record has no field for it), send the lengths to m_wide.
    constexpr quint32 wide = std::numeric_limits<quint16>::max();
    constexpr quint32 small = std::numeric_limits<quint8>::max();
    if (std::max({lengths.name, lengths.detail, lengths.target, lengths.addressLength}) > wide ||
        std::max(lengths.addressFrom, lengths.addressOffset) > small ||
        (lengths.folded != 0 && lengths.folded != lengths.name)) {
        // Rare (a bookmarklet, a data: address, a name that folds longer): kept aside rather than widening
        // every record.
        bits |= Wide;
        // Keyed by size() before push_back, which is the index this record will get.
        m_wide.insert(static_cast<int>(size()), lengths);
    } else {
        record.name = static_cast<quint16>(lengths.name);
        record.detail = static_cast<quint16>(lengths.detail);
        record.target = static_cast<quint16>(lengths.target);
        record.addressLength = static_cast<quint16>(lengths.addressLength);
        record.addressFrom = static_cast<quint8>(lengths.addressFrom);
        record.addressOffset = static_cast<quint8>(lengths.addressOffset);
    }
    record.bits = static_cast<quint16>(bits);
    // The rare values are stored only when at least one differs from its default.
    if (!entry.icon.isEmpty() || entry.tab != 0 || entry.width != 0 || entry.height != 0)
        m_rare.insert(static_cast<int>(size()), {entry.icon, entry.tab, entry.width, entry.height});
    m_records.push_back(record);
}

QStringView EntryStore::target(int index) const
{
    const Record& record = m_records[index];
    const Lengths lengths = lengthsOf(index);
    if (record.bits & TargetAscii) {
        // Each accessor has its own buffer, so a target and an address view can be held together.
        // A second target() call on the same thread overwrites the view from the first.
        thread_local std::vector<char16_t> buffer;
        return Widened(buffer, PrefixOf(record), bytesAt(TargetStart(record, lengths), 0, lengths.target));
    }
    return textView(TargetStart(record, lengths), lengths.target);
}

QStringView EntryStore::address(int index) const
{
    const Record& record = m_records[index];
    if (record.bits & TargetAscii) {
        thread_local std::vector<char16_t> buffer;
        return Widened(buffer, {}, asciiAddress(index));
    }
    const Lengths lengths = lengthsOf(index);
    const quint32 target = TargetStart(record, lengths);
    // An address with its own text follows the target; otherwise it lies inside the target at
    // addressFrom.
    return textView(record.bits & AddressOwn ? target + lengths.target : target + lengths.addressFrom,
                    lengths.addressLength);
}

void EntryStore::truncate(int count)
{
    // A negative count, or one not below size(), leaves the store unchanged.
    if (count < 0 || static_cast<size_t>(count) >= size())
        return;
    // An entry's texts come after those of the entries before it, so the texts of the entries dropped
    // start where the first of them starts.
    m_text.resize(m_records[count].text);
    // Entries in the side tables for removed indices are dropped, so an index appended again does
    // not find stale lengths or rare values.
    for (auto it = m_rare.begin(); it != m_rare.end();)
        it = it.key() >= count ? m_rare.erase(it) : std::next(it);
    for (auto it = m_wide.begin(); it != m_wide.end();)
        it = it.key() >= count ? m_wide.erase(it) : std::next(it);
    m_records.resize(count);
}

void EntryStore::reserve(int count)
{
    m_records.reserve(count);
}

void EntryStore::squeeze()
{
    m_records.shrink_to_fit();
    m_text.shrink_to_fit();
}

Entry EntryStore::at(int index) const
{
    const Record& record = m_records[index];
    Entry entry;
    entry.kind = kind(index);
    entry.id = record.id;
    entry.name = name(index).toString();
    entry.target = target(index).toString();
    if (record.bits & DetailOwn) {
        const Lengths lengths = lengthsOf(index);
        // The detail follows the name and, when one was stored, the folded name.
        entry.detail = textView(record.text + lengths.name + lengths.folded, lengths.detail).toString();
    } else {
        entry.detail = entry.target;
    }
    const auto rare = m_rare.constFind(index);
    if (rare != m_rare.cend()) {
        entry.icon = rare->icon;
        entry.tab = rare->tab;
        entry.width = rare->width;
        entry.height = rare->height;
    }
    // The matching forms are not kept whole, so they are computed again from the restored texts.
    Prepare(entry);
    return entry;
}

}  // namespace quick
