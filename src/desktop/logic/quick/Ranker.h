#pragma once
#include "logic/quick/Entry.h"
#include "logic/quick/Matcher.h"

#include <vector>

namespace quick {

class EntryStore;
class UseCounts;

struct Ranked {
    int entry = -1;  // index into the entries ranked
    MatchClass kind = MatchClass::None;
    bool byAddress = false;   // matched by its address rather than its name
    std::vector<Mark> marks;  // on the name, or on the detail line when byAddress
    double use = 0;
};

// Each entry's decayed use at a moment, in entry order: looked up once when the launcher opens rather than
// once per candidate and keystroke.
std::vector<double> UseWeights(const std::vector<Entry>& entries, const UseCounts& uses, qint64 nowSeconds);
std::vector<double> UseWeights(const EntryStore& entries, const UseCounts& uses, qint64 nowSeconds);

struct RankResult {
    std::vector<Ranked> top;    // best first, at most the limit asked
    std::vector<int> matching;  // every entry matched, in entry order: the candidates for longer queries
};

// Orders entries for a query: match class, then use (decayed), then kind, then the shorter name.
// A match by address alone ranks one class below the same match by name. With an empty query the entries
// that have been used come, most used first. candidates, when given, limits the entries looked at (the
// matches of a shorter query the user is still extending).
// useWeights is UseWeights() for the same entries (or empty: nothing used).
RankResult Rank(const Query& query, const std::vector<Entry>& entries, const std::vector<double>& useWeights,
                int limit, const std::vector<int>* candidates = nullptr);
RankResult Rank(const Query& query, const EntryStore& entries, const std::vector<double>& useWeights,
                int limit, const std::vector<int>* candidates = nullptr);

}  // namespace quick
