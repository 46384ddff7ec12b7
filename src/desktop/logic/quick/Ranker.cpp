#include "logic/quick/Ranker.h"

#include "logic/quick/EntryStore.h"
#include "logic/quick/UseCounts.h"

#include <algorithm>

namespace quick {
namespace {

MatchClass OneBelow(MatchClass kind)
{
    return kind == MatchClass::Subsequence ? kind : static_cast<MatchClass>(static_cast<int>(kind) + 1);
}

// Entries as separate Entry values, read the way EntryStore is read, so that ranking has one implementation.
class EntryList final {
public:
    explicit EntryList(const std::vector<Entry>& entries) : m_entries(entries) {}
    size_t size() const { return m_entries.size(); }
    EntryKind kind(int index) const { return m_entries[index].kind; }
    int id(int index) const { return m_entries[index].id; }
    QStringView name(int index) const { return m_entries[index].name; }
    QStringView target(int index) const { return m_entries[index].target; }
    qsizetype nameSize(int index) const { return m_entries[index].name.size(); }
    QStringView foldedName(int index) const { return m_entries[index].foldedName; }
    const LetterSets& nameLetters(int index) const { return m_entries[index].nameLetters; }
    QStringView address(int index) const { return AddressView(m_entries[index]); }
    quint32 addressLetters(int index) const { return m_entries[index].addressLetters; }
    int addressOffset(int index) const { return m_entries[index].addressOffset; }
    bool addressIsAscii(int) const { return false; }
    QLatin1StringView asciiAddress(int) const { return {}; }
    void prefetchRecord(int) const {}
    void prefetchTexts(int) const {}

private:
    const std::vector<Entry>& m_entries;
};

// The entry's best match with its marks: by name, else by address (never as a loose subsequence: every
// address has most letters somewhere, so that would find nearly everything). A one-letter query does not
// look at addresses.
template <typename Entries>
bool MatchEntry(const Query& query, char32_t singleLetter, const Entries& entries, int index, Ranked& ranked)
{
    const LetterSets nameLetters = entries.nameLetters(index);
    Match byName;
    const QStringView name = entries.foldedName(index);
    if (query.mayMatch(name, nameLetters.all))
        byName = MatchText(query, name, true, true);
    // An address match ranks one class below its kind, so it only wins against a name match two classes
    // looser; the walk does not look for anything that could not win.
    const int worstWinning =
        byName.matched() ? static_cast<int>(byName.kind) - 2 : static_cast<int>(MatchClass::Substring);
    Match byAddress;
    const QStringView address = entries.address(index);
    if (singleLetter == 0 && worstWinning >= 0 && !address.isEmpty() &&
        query.mayMatch(address, entries.addressLetters(index)))
        byAddress = MatchTextUpTo(query, address, static_cast<MatchClass>(worstWinning), true);
    if (byAddress.matched() && (!byName.matched() || OneBelow(byAddress.kind) < byName.kind)) {
        ranked.kind = OneBelow(byAddress.kind);
        ranked.byAddress = true;
        ranked.marks = std::move(byAddress.marks);
        const int offset = entries.addressOffset(index);
        for (Mark& mark : ranked.marks)
            mark.from += offset;
        return true;
    }
    if (!byName.matched())
        return false;
    ranked.kind = byName.kind;
    ranked.marks = std::move(byName.marks);
    return true;
}

// MatchEntry's class alone, for ranking every candidate: no marks, nothing allocated. A one-letter query
// is classed from the name's letter sets.
template <typename Entries>
bool ClassifyEntry(const Query& query, char32_t singleLetter, const Entries& entries, int index,
                   MatchClass& kind, bool& byAddress)
{
    const LetterSets nameLetters = entries.nameLetters(index);
    if (singleLetter != 0) {
        kind = SingleLetterClass(singleLetter, nameLetters);
        return kind != MatchClass::None;
    }
    MatchClass byName = MatchClass::None;
    const QStringView name = entries.foldedName(index);
    if (query.mayMatch(name, nameLetters.all))
        byName = ClassOf(query, name, MatchClass::Subsequence);
    const int worstWinning =
        byName != MatchClass::None ? static_cast<int>(byName) - 2 : static_cast<int>(MatchClass::Substring);
    if (worstWinning >= 0) {
        const quint32 letters = entries.addressLetters(index);
        const MatchClass worst = static_cast<MatchClass>(worstWinning);
        MatchClass found = MatchClass::None;
        // Most addresses are kept one byte per character and read as they are kept.
        if (entries.addressIsAscii(index)) {
            const QLatin1StringView address = entries.asciiAddress(index);
            if (!address.isEmpty() && query.mayMatch(address, letters))
                found = ClassOf(query, address, worst);
        } else {
            const QStringView address = entries.address(index);
            if (!address.isEmpty() && query.mayMatch(address, letters))
                found = ClassOf(query, address, worst);
        }
        if (found != MatchClass::None && OneBelow(found) < byName) {
            kind = OneBelow(found);
            byAddress = true;
            return true;
        }
    }
    kind = byName;
    return byName != MatchClass::None;
}

template <typename Entries>
std::vector<double> WeightsOf(const Entries& entries, const UseCounts& uses, qint64 nowSeconds)
{
    std::vector<double> weights;
    weights.reserve(entries.size());
    for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
        weights.push_back(uses.size() == 0 ? 0.0
                                           : uses.weight(KeyOf(entries.kind(index), entries.id(index),
                                                               entries.name(index), entries.target(index)),
                                                         nowSeconds));
    }
    return weights;
}

template <typename Entries>
RankResult RankIn(const Query& query, const Entries& entries, const std::vector<double>& useWeights,
                  int limit, const std::vector<int>* candidates)
{
    RankResult result;
    struct Found {
        int entry;
        MatchClass kind;
        bool byAddress;
        double use;
    };
    const auto better = [&entries](const Found& a, const Found& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.use != b.use)
            return a.use > b.use;
        const EntryKind ka = entries.kind(a.entry);
        const EntryKind kb = entries.kind(b.entry);
        if (ka != kb)
            return ka < kb;
        const qsizetype na = entries.nameSize(a.entry);
        const qsizetype nb = entries.nameSize(b.entry);
        if (na != nb)
            return na < nb;
        return a.entry < b.entry;
    };
    // The best matches so far, the worst of them on top: the first keystrokes match tens of thousands of
    // entries, and only the few shown are kept, marked and returned.
    const size_t keep = static_cast<size_t>(std::max(0, limit));
    std::vector<Found> best;
    best.reserve(keep);
    const char32_t singleLetter = SingleLetter(query);
    const auto useOf = [&useWeights](int index) {
        return index < static_cast<int>(useWeights.size()) ? useWeights[index] : 0.0;
    };
    result.matching.reserve(candidates ? candidates->size() : entries.size());
    const auto consider = [&](int index) {
        MatchClass kind = MatchClass::Exact;
        bool byAddress = false;
        if (!query.isEmpty() && !ClassifyEntry(query, singleLetter, entries, index, kind, byAddress)) {
            // A one-letter query does not look at addresses, but the longer queries typed on from it do: an
            // entry whose address has the letter stays a candidate for them.
            if (singleLetter != 0 && (entries.addressLetters(index) & LetterBit(singleLetter)) != 0)
                result.matching.push_back(index);
            return;
        }
        const double use = useOf(index);
        if (query.isEmpty() && use <= 0)
            return;
        result.matching.push_back(index);
        const Found found{index, kind, byAddress, use};
        if (best.size() < keep) {
            best.push_back(found);
            std::push_heap(best.begin(), best.end(), better);
        } else if (keep > 0 && better(found, best.front())) {
            std::pop_heap(best.begin(), best.end(), better);
            best.back() = found;
            std::push_heap(best.begin(), best.end(), better);
        }
    };
    if (candidates) {
        // The matches of the shorter query lie scattered over the store: their records and texts are asked
        // for a few candidates ahead, so that matching one does not wait for memory.
        const int count = static_cast<int>(candidates->size());
        const int size = static_cast<int>(entries.size());
        const auto valid = [size](int index) { return index >= 0 && index < size; };
        for (int k = 0; k < count; ++k) {
            if (k + 16 < count && valid((*candidates)[k + 16]))
                entries.prefetchRecord((*candidates)[k + 16]);
            if (k + 8 < count && valid((*candidates)[k + 8])) {
                entries.prefetchTexts((*candidates)[k + 8]);
                if ((*candidates)[k + 8] < static_cast<int>(useWeights.size()))
                    __builtin_prefetch(&useWeights[(*candidates)[k + 8]]);
            }
            const int index = (*candidates)[k];
            if (valid(index))
                consider(index);
        }
    } else {
        for (int index = 0; index < static_cast<int>(entries.size()); ++index)
            consider(index);
    }
    std::sort_heap(best.begin(), best.end(), better);
    result.top.reserve(best.size());
    for (const Found& found : best) {
        Ranked ranked;
        ranked.entry = found.entry;
        ranked.kind = found.kind;
        ranked.byAddress = found.byAddress;
        ranked.use = found.use;
        // Only the results shown are marked: the first keystroke meets tens of thousands of candidates.
        if (!query.isEmpty())
            MatchEntry(query, singleLetter, entries, ranked.entry, ranked);
        result.top.push_back(std::move(ranked));
    }
    return result;
}

}  // namespace

std::vector<double> UseWeights(const std::vector<Entry>& entries, const UseCounts& uses, qint64 nowSeconds)
{
    return WeightsOf(EntryList(entries), uses, nowSeconds);
}

std::vector<double> UseWeights(const EntryStore& entries, const UseCounts& uses, qint64 nowSeconds)
{
    return WeightsOf(entries, uses, nowSeconds);
}

RankResult Rank(const Query& query, const std::vector<Entry>& entries, const std::vector<double>& useWeights,
                int limit, const std::vector<int>* candidates)
{
    return RankIn(query, EntryList(entries), useWeights, limit, candidates);
}

RankResult Rank(const Query& query, const EntryStore& entries, const std::vector<double>& useWeights,
                int limit, const std::vector<int>* candidates)
{
    return RankIn(query, entries, useWeights, limit, candidates);
}

}  // namespace quick
