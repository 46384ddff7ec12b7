#include "logic/quick/Ranker.h"

#include "logic/quick/UseCounts.h"

#include <algorithm>

namespace quick {
namespace {

MatchClass OneBelow(MatchClass kind)
{
    return kind == MatchClass::Subsequence ? kind : static_cast<MatchClass>(static_cast<int>(kind) + 1);
}

// The entry's best match: by name, else by address (never as a loose subsequence: every address has most
// letters somewhere, so that would find nearly everything). A one-letter query is classed from the name's
// letter sets alone and does not look at addresses.
bool MatchEntry(const Query& query, char32_t singleLetter, const Entry& entry, bool wantMarks, Ranked& ranked)
{
    if (singleLetter != 0 && !wantMarks) {
        ranked.kind = SingleLetterClass(singleLetter, entry.nameLetters);
        return ranked.kind != MatchClass::None;
    }
    Match byName;
    if (query.mayMatch(entry.foldedName, entry.nameLetters.all))
        byName = MatchText(query, entry.foldedName, true, wantMarks);
    // An address match ranks one class below its kind, so it only wins against a name match two classes
    // looser; the walk does not look for anything that could not win.
    const int worstWinning = byName.matched() ? static_cast<int>(byName.kind) - 2
                                              : static_cast<int>(MatchClass::Substring);
    Match byAddress;
    const QStringView address = AddressView(entry);
    if (singleLetter == 0 && worstWinning >= 0 && !address.isEmpty() &&
        query.mayMatch(address, entry.addressLetters))
        byAddress = MatchTextUpTo(query, address, static_cast<MatchClass>(worstWinning), wantMarks);
    if (byAddress.matched() && (!byName.matched() || OneBelow(byAddress.kind) < byName.kind)) {
        ranked.kind = OneBelow(byAddress.kind);
        ranked.byAddress = true;
        ranked.marks = std::move(byAddress.marks);
        for (Mark& mark : ranked.marks)
            mark.from += entry.addressOffset;
        return true;
    }
    if (!byName.matched())
        return false;
    ranked.kind = byName.kind;
    ranked.marks = std::move(byName.marks);
    return true;
}

}  // namespace

std::vector<double> UseWeights(const std::vector<Entry>& entries, const UseCounts& uses, qint64 nowSeconds)
{
    std::vector<double> weights;
    weights.reserve(entries.size());
    for (const Entry& entry : entries)
        weights.push_back(uses.size() == 0 ? 0.0 : uses.weight(KeyOf(entry), nowSeconds));
    return weights;
}

RankResult Rank(const Query& query, const std::vector<Entry>& entries, const std::vector<double>& useWeights,
                int limit, const std::vector<int>* candidates)
{
    RankResult result;
    std::vector<Ranked> found;
    found.reserve(candidates ? candidates->size() : entries.size());
    result.matching.reserve(found.capacity());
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
        } else if (!MatchEntry(query, singleLetter, entries[index], false, ranked)) {
            return;
        }
        result.matching.push_back(index);
        found.push_back(std::move(ranked));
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
    const auto better = [&entries](const Ranked& a, const Ranked& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.use != b.use)
            return a.use > b.use;
        const Entry& ea = entries[a.entry];
        const Entry& eb = entries[b.entry];
        if (ea.kind != eb.kind)
            return ea.kind < eb.kind;
        if (ea.name.size() != eb.name.size())
            return ea.name.size() < eb.name.size();
        return a.entry < b.entry;
    };
    const size_t keep = std::min(found.size(), static_cast<size_t>(std::max(0, limit)));
    std::partial_sort(found.begin(), found.begin() + keep, found.end(), better);
    found.resize(keep);
    // Only the results shown are marked: the first keystroke meets tens of thousands of candidates.
    if (!query.isEmpty()) {
        for (Ranked& ranked : found)
            MatchEntry(query, singleLetter, entries[ranked.entry], true, ranked);
    }
    result.top = std::move(found);
    return result;
}

}  // namespace quick
