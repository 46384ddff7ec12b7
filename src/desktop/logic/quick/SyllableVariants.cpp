/*
 * Works out, for each syllable of the table, the spellings that the enabled fuzzy rules let stand
 * for it. A syllable may have its initial swapped by kInitials, then its final swapped by kFinals,
 * at most once each. Every combination is kept once, with the syllable itself first.
 * SyllableVariants does this once for the whole table and also gathers the letters that any
 * spelling adds to its syllable.
 */
#include "logic/quick/SyllableVariants.h"

#include "logic/quick/Matcher.h"
#include "logic/quick/PinyinTable.h"

#include <algorithm>

namespace quick {
namespace {

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct Swap {
    unsigned rule;
    const char* one;
    const char* other;
};

// Two-letter initials come first so that "zh" is not taken for "z" + "h".
const Swap kInitials[] = {
    {FuzzyZZh, "zh", "z"}, {FuzzyCCh, "ch", "c"}, {FuzzySSh, "sh", "s"},
    {FuzzyLN, "l", "n"},   {FuzzyFH, "f", "h"},
};

const Swap kFinals[] = {
    {FuzzyAnAng, "ang", "an"},
    {FuzzyEnEng, "eng", "en"},
    {FuzzyInIng, "ing", "in"},
};

// Only the first swap whose side begins the syllable decides, so at most one alternative comes
// back, and a disabled rule ends the search. For example, "nan" passes zh/z, ch/c and sh/s and
// gives {nan, lan} under l/n.
std::vector<std::string> InitialSpellings(const std::string& syllable, unsigned rules)
{
    for (const Swap& swap : kInitials) {
        const std::string one = swap.one;
        const std::string other = swap.other;
        if (StartsWith(syllable, one)) {
            if (!(rules & swap.rule))
                return {syllable};
            return {syllable, other + syllable.substr(one.size())};
        }
        // A one-letter side followed by 'h' is left alone, so a syllable with a two-letter initial
        // is never taken for the one-letter form.
        if (StartsWith(syllable, other) && !(other.size() == 1 && StartsWith(syllable, other + "h"))) {
            if (!(rules & swap.rule))
                return {syllable};
            return {syllable, one + syllable.substr(other.size())};
        }
    }
    return {syllable};
}

// Only the trailing g changes: ang, eng and ing lose it, and an, en and in gain it. So "zhang"
// gives {zhang, zhan} and "tian" gives {tian, tiang}.
std::vector<std::string> FinalSpellings(const std::string& syllable, unsigned rules)
{
    for (const Swap& swap : kFinals) {
        const std::string longer = swap.one;
        const std::string shorter = swap.other;
        if (EndsWith(syllable, longer)) {
            if (!(rules & swap.rule))
                return {syllable};
            return {syllable, syllable.substr(0, syllable.size() - 1)};
        }
        if (EndsWith(syllable, shorter)) {
            if (!(rules & swap.rule))
                return {syllable};
            return {syllable, syllable + "g"};
        }
    }
    return {syllable};
}

}  // namespace

std::vector<std::string> FuzzySpellings(const std::string& syllable, unsigned fuzzyRules)
{
    std::vector<std::string> spellings;
    // Each initial spelling goes through the final swaps, so "zhang" under z/zh and an/ang yields
    // zhang, zhan, zang, zan in that order.
    for (const std::string& start : InitialSpellings(syllable, fuzzyRules)) {
        for (const std::string& spelling : FinalSpellings(start, fuzzyRules)) {
            if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end())
                spellings.push_back(spelling);
        }
    }
    return spellings;
}

SyllableVariants::SyllableVariants(unsigned fuzzyRules)
{
    const int count = SyllableCount();
    m_variants.reserve(count);
    for (int s = 0; s < count; ++s) {
        const std::string syllable(SyllableText(static_cast<unsigned short>(s)));
        m_variants.push_back(FuzzySpellings(syllable, fuzzyRules));
        for (const std::string& spelling : m_variants.back()) {
            for (const char letter : spelling) {
                // Bit 0 stands for 'a', so spellings must be lowercase a–z. Under z/zh, "zang"
                // adds 'h' from "zhang".
                if (syllable.find(letter) == std::string::npos)
                    m_added |= 1u << (letter - 'a');
            }
        }
    }
}

}  // namespace quick
