#pragma once
#include "logic/quick/Entry.h"

#include <QHash>
#include <QLatin1StringView>
#include <QStringView>

#include <iterator>
#include <vector>

namespace quick {

// Every entry of the quick launcher, held compactly: the texts of all entries in one arena and a small record
// per entry, instead of half a dozen strings each. An entry's texts lie one after another, so one start and
// 16-bit lengths find them. Web addresses, nearly always ASCII, are kept one byte per character and without
// their "https://www." (a dozen bytes instead of fifty, fifty thousand times). Entries come out as Entry
// values, prepared; matching reads the forms it needs without copying.
class EntryStore final {
public:
    EntryStore() = default;
    explicit EntryStore(const std::vector<Entry>& entries);

    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

    // Adds an entry prepared for matching (see Prepare).
    void append(const Entry& entry);
    // Keeps the first count entries: the favourites, when only the small sources after them changed.
    void truncate(int count);
    void reserve(int count);
    // Gives back what growing left unused.
    void squeeze();

    Entry at(int index) const;
    Entry operator[](int index) const { return at(index); }

    EntryKind kind(int index) const { return static_cast<EntryKind>(m_records[index].bits & KindMask); }
    int id(int index) const { return m_records[index].id; }
    QStringView name(int index) const { return textView(m_records[index].text, lengthsOf(index).name); }
    // A target kept one byte per character is given back widened in a buffer of the calling thread, valid
    // until its next target() call.
    QStringView target(int index) const;
    qsizetype nameSize(int index) const { return lengthsOf(index).name; }
    QStringView foldedName(int index) const
    {
        const Record& record = m_records[index];
        const Lengths lengths = lengthsOf(index);
        return record.bits & FoldedOwn ? textView(record.text + lengths.name, lengths.folded)
                                       : textView(record.text, lengths.name);
    }
    // Made from the record: a copy, not a reference into the store.
    LetterSets nameLetters(int index) const
    {
        const Record& record = m_records[index];
        LetterSets sets;
        sets.all = record.letters;
        sets.first = record.firstLetters;
        sets.wordStarts = record.wordStartLetters;
        sets.latin = record.latinLetters;
        sets.oneCharacter = (record.bits & OneCharacter) != 0;
        return sets;
    }
    // An address kept one byte per character is given back widened in a buffer of the calling thread, valid
    // until its next address() call; matching that reads Latin-1 can take asciiAddress() as it is.
    QStringView address(int index) const;
    // Whether the address is kept one byte per character, and those bytes (empty when it is not).
    bool addressIsAscii(int index) const { return (m_records[index].bits & TargetAscii) != 0; }
    QLatin1StringView asciiAddress(int index) const
    {
        const Record& record = m_records[index];
        if (!(record.bits & TargetAscii))
            return {};
        const Lengths lengths = lengthsOf(index);
        const quint32 from = record.bits & AddressOwn
                                 ? lengths.target
                                 : lengths.addressFrom - kPrefixSizes[record.bits >> PrefixShift];
        return bytesAt(TargetStart(record, lengths), from, lengths.addressLength);
    }
    quint32 addressLetters(int index) const { return m_records[index].addressLetters; }
    int addressOffset(int index) const { return static_cast<int>(lengthsOf(index).addressOffset); }

    // Hints that an entry is wanted soon: its record, then the texts matching reads.
    void prefetchRecord(int index) const { __builtin_prefetch(&m_records[index]); }
    void prefetchTexts(int index) const
    {
        // An entry's texts lie together: its name and the bytes of its address fill a line or two.
        const char16_t* texts = m_text.data() + m_records[index].text;
        __builtin_prefetch(texts);
        __builtin_prefetch(texts + 32);
    }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;
        const_iterator(const EntryStore* store, int index) : m_store(store), m_index(index) {}
        Entry operator*() const { return m_store->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const EntryStore* m_store;
        int m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<int>(size())}; }

private:
    // An entry's texts, from its start in the arena, each only where it has its own:
    //   name; folded name (FoldedOwn, as long as the name); detail (DetailOwn, else it is the target);
    //   target: UTF-16, or (TargetAscii) bytes packed two to a unit, without its prefix (see PrefixOf);
    //   address (AddressOwn), after the target and in the target's form.
    // An address not of its own lies in the target, addressFrom characters after the target's full start.
    enum Bits : quint16 {
        KindMask = 0x7,
        FoldedOwn = 1u << 3,
        DetailOwn = 1u << 4,
        TargetAscii = 1u << 5,
        AddressOwn = 1u << 6,
        Wide = 1u << 7,  // a length does not fit its field: the lengths are in m_wide
        OneCharacter = 1u << 8,
        PrefixShift = 9,  // three bits
    };
    struct Lengths {
        quint32 name = 0;
        quint32 folded = 0;
        quint32 detail = 0;
        quint32 target = 0;  // as stored: without its prefix when TargetAscii
        quint32 addressFrom = 0;
        quint32 addressLength = 0;
        quint32 addressOffset = 0;
    };
    struct Record {
        quint32 text = 0;  // start in m_text
        qint32 id = -1;
        quint32 letters = 0;  // the name's LetterSets
        quint32 firstLetters = 0;
        quint32 wordStartLetters = 0;
        quint32 latinLetters = 0;
        quint32 addressLetters = 0;
        quint16 name = 0;
        quint16 detail = 0;
        quint16 target = 0;
        quint16 addressLength = 0;
        quint8 addressFrom = 0;
        quint8 addressOffset = 0;
        quint16 bits = 0;  // the kind, Bits, the prefix
    };
    // What only tools, applications and categories have.
    struct Rare {
        QString icon;
        int tab = 0;
        int width = 0;
        int height = 0;
    };

    Lengths lengthsOf(int index) const
    {
        const Record& record = m_records[index];
        if (record.bits & Wide)
            return wideLengths(index);
        Lengths lengths;
        lengths.name = record.name;
        lengths.folded = record.bits & FoldedOwn ? record.name : 0;
        lengths.detail = record.detail;
        lengths.target = record.target;
        lengths.addressFrom = record.addressFrom;
        lengths.addressLength = record.addressLength;
        lengths.addressOffset = record.addressOffset;
        return lengths;
    }
    // Out of line, so that the usual case above stays small enough to be inlined.
    Lengths wideLengths(int index) const;
    QStringView textView(quint32 from, quint32 length) const
    {
        return QStringView(m_text.data() + from, static_cast<qsizetype>(length));
    }
    static quint32 TargetStart(const Record& record, const Lengths& lengths)
    {
        return record.text + lengths.name + lengths.folded + lengths.detail;
    }
    // length bytes, byteOffset bytes into the units from unit on.
    QLatin1StringView bytesAt(quint32 unit, quint32 byteOffset, quint32 length) const
    {
        const char* bytes = reinterpret_cast<const char*>(m_text.data() + unit);
        return QLatin1StringView(bytes + byteOffset, static_cast<qsizetype>(length));
    }
    // The sizes of the prefixes ASCII targets leave out (see PrefixOf), by their index in the record's bits.
    static constexpr quint8 kPrefixSizes[] = {0, 12, 11, 8, 7};
    // What an ASCII target starts with and does not keep.
    static QLatin1StringView PrefixOf(const Record& record);

    std::vector<Record> m_records;
    std::vector<char16_t> m_text;
    QHash<int, Lengths> m_wide;
    QHash<int, Rare> m_rare;
};

}  // namespace quick
