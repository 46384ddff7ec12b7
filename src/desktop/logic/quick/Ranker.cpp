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

private:
    const std::vector<Entry>& m_entries;
};

// The entry's best match: by name, else by address (never as a loose subsequence: every address has most
// letters somewhere, so that would find nearly everything). A one-letter query is classed from the name's
// letter sets alone and does not look at addresses.
template <typename Entries>
bool MatchEntry(const Query& query, char32_t singleLetter, const Entries& entries, int index, bool wantMarks,
                Ranked& ranked)
{
    const LetterSets& nameLetters = entries.nameLetters(index);
    if (singleLetter != 0 && !wantMarks) {
        ranked.kind = SingleLetterClass(singleLetter, nameLetters);
        return ranked.kind != MatchClass::None;
    }
    Match byName;
    const QStringView name = entries.foldedName(index);
    if (query.mayMatch(name, nameLetters.all))
        byName = MatchText(query, name, true, wantMarks);
    // An address match ranks one class below its kind, so it only wins against a name match two classes
    // looser; the walk does not look for anything that could not win.
    const int worstWinning =
        byName.matched() ? static_cast<int>(byName.kind) - 2 : static_cast<int>(MatchClass::Substring);
    Match byAddress;
    const QStringView address = entries.address(index);
    if (singleLetter == 0 && worstWinning >= 0 && !address.isEmpty() &&
        query.mayMatch(address, entries.addressLetters(index)))
        byAddress = MatchTextUpTo(query, address, static_cast<MatchClass>(worstWinning), wantMarks);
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
    // Every match of the first keystrokes passes through here: a small record each, the marks and the rest
    // of Ranked only for those shown.
    struct Found {
        int entry;
        MatchClass kind;
        bool byAddress;
        double use;
    };
    std::vector<Found> found;
    const char32_t singleLetter = SingleLetter(query);
    const auto useOf = [&useWeights](int index) {
        return index < static_cast<int>(useWeights.size()) ? useWeights[index] : 0.0;
    };
    const auto consider = [&](int index) {
        Ranked ranked;
        ranked.entry = index;
        ranked.use = useOf(index);
        if (query.isEmpty()) {
            if (ranked.use <= 0)
                return;
            ranked.kind = MatchClass::Exact;
        } else if (!MatchEntry(query, singleLetter, entries, index, false, ranked)) {
            return;
        }
        result.matching.push_back(index);
        found.push_back({index, ranked.kind, ranked.byAddress, ranked.use});
    };
    if (candidates) {
        for (const int index : *candidates) {
            if (index >= 0 && index < static_cast<int>(entries.size()))
                consider(index);
        }
    } else {
        for (int index = 0; index < static_cast<int>(entries.size()); ++index)
            consider(index);
    }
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
    const size_t keep = std::min(found.size(), static_cast<size_t>(std::max(0, limit)));
    std::partial_sort(found.begin(), found.begin() + keep, found.end(), better);
    result.top.reserve(keep);
    for (size_t i = 0; i < keep; ++i) {
        Ranked ranked;
        ranked.entry = found[i].entry;
        ranked.kind = found[i].kind;
        ranked.byAddress = found[i].byAddress;
        ranked.use = found[i].use;
        // Only the results shown are marked: the first keystroke meets tens of thousands of candidates.
        if (!query.isEmpty())
            MatchEntry(query, singleLetter, entries, ranked.entry, true, ranked);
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
