#pragma once
#include "logic/quick/Entry.h"

#include <QHash>
#include <QStringView>

#include <iterator>
#include <vector>

namespace quick {

// Every entry of the quick launcher, held compactly: the texts of all entries in one UTF-16 arena and a small
// record of offsets and letter sets per entry, instead of half a dozen strings each. Fifty thousand
// favourites then cost the resident program a few megabytes, and a keystroke reads them in order from one
// block. Entries come out as Entry values, prepared; matching reads the forms it needs without copying.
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

    EntryKind kind(int index) const { return static_cast<EntryKind>(m_records[index].kind); }
    int id(int index) const { return m_records[index].id; }
    QStringView name(int index) const { return view(m_records[index].name); }
    QStringView target(int index) const { return view(m_records[index].target); }
    qsizetype nameSize(int index) const { return m_records[index].name.length; }
    QStringView foldedName(int index) const { return view(m_records[index].folded); }
    const LetterSets& nameLetters(int index) const { return m_records[index].nameLetters; }
    QStringView address(int index) const { return view(m_records[index].address); }
    quint32 addressLetters(int index) const { return m_records[index].addressLetters; }
    int addressOffset(int index) const { return static_cast<int>(m_records[index].addressOffset); }

    // Hints that an entry is wanted soon: its record, then the texts matching reads.
    void prefetchRecord(int index) const { __builtin_prefetch(&m_records[index]); }
    void prefetchTexts(int index) const
    {
        const Record& record = m_records[index];
        __builtin_prefetch(m_text.data() + record.folded.from);
        __builtin_prefetch(m_text.data() + record.address.from);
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
    struct Span {
        quint32 from = 0;
        quint32 length = 0;
    };
    struct Record {
        Span name;
        Span folded;  // the name's own span when folding changes nothing
        Span detail;  // the target's span when they are the same text
        Span target;
        Span address;  // usually inside the target's span
        quint32 addressOffset = 0;
        qint32 id = -1;
        LetterSets nameLetters;
        quint32 addressLetters = 0;
        quint8 kind = 0;
    };
    // What only tools, applications and categories have.
    struct Rare {
        QString icon;
        int tab = 0;
        int width = 0;
        int height = 0;
    };

    QStringView view(Span span) const { return QStringView(m_text.data() + span.from, span.length); }
    Span add(QStringView text);
    // The span of text when it lies inside within (compared as the same characters), else a new span.
    Span addOrFind(QStringView text, Span within);

    std::vector<Record> m_records;
    std::vector<char16_t> m_text;
    QHash<int, Rare> m_rare;
};

}  // namespace quick
