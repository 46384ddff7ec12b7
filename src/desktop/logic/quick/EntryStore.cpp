#include "logic/quick/EntryStore.h"

#include <algorithm>

namespace quick {

EntryStore::EntryStore(const std::vector<Entry>& entries)
{
    reserve(static_cast<int>(entries.size()));
    for (const Entry& entry : entries)
        append(entry);
}

EntryStore::Span EntryStore::add(QStringView text)
{
    const Span span{static_cast<quint32>(m_text.size()), static_cast<quint32>(text.size())};
    m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
    return span;
}

EntryStore::Span EntryStore::addOrFind(QStringView text, Span within)
{
    const qsizetype at = view(within).indexOf(text);
    if (at >= 0)
        return {within.from + static_cast<quint32>(at), static_cast<quint32>(text.size())};
    return add(text);
}

void EntryStore::append(const Entry& entry)
{
    Record record;
    record.kind = static_cast<quint8>(entry.kind);
    record.id = entry.id;
    record.name = add(entry.name);
    record.folded = entry.foldedName == entry.name ? record.name : add(entry.foldedName);
    record.target = add(entry.target);
    record.detail = entry.detail == entry.target ? record.target : add(entry.detail);
    const QStringView address = AddressView(entry);
    record.address = address.isEmpty() ? Span{} : addOrFind(address, record.target);
    record.addressOffset = static_cast<quint32>(entry.addressOffset);
    record.nameLetters = entry.nameLetters;
    record.addressLetters = entry.addressLetters;
    if (!entry.icon.isEmpty() || entry.tab != 0 || entry.width != 0 || entry.height != 0)
        m_rare.insert(static_cast<int>(size()), {entry.icon, entry.tab, entry.width, entry.height});
    m_records.push_back(record);
}

void EntryStore::truncate(int count)
{
    if (count < 0 || static_cast<size_t>(count) >= size())
        return;
    // An entry's name is the first text it adds, so the texts of the entries dropped start there.
    m_text.resize(m_records[count].name.from);
    for (auto it = m_rare.begin(); it != m_rare.end();) {
        if (it.key() >= count)
            it = m_rare.erase(it);
        else
            ++it;
    }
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
    entry.kind = static_cast<EntryKind>(record.kind);
    entry.id = record.id;
    entry.name = view(record.name).toString();
    entry.target = view(record.target).toString();
    entry.detail = record.detail.from == record.target.from && record.detail.length == record.target.length
                       ? entry.target
                       : view(record.detail).toString();
    const auto rare = m_rare.constFind(index);
    if (rare != m_rare.cend()) {
        entry.icon = rare->icon;
        entry.tab = rare->tab;
        entry.width = rare->width;
        entry.height = rare->height;
    }
    Prepare(entry);
    return entry;
}

}  // namespace quick
