#pragma once
#include "logic/quick/Matcher.h"

#include <QHash>
#include <QLatin1StringView>
#include <QStringView>

#include <array>
#include <string>
#include <vector>

namespace quick {

class SyllableVariants;

// Classes one query word against a text in a single pass over its characters, without marks. It runs the
// same rules as the walk that finds the marks (whole syllables, initials, zh/ch/sh, a syllable still being
// typed at the end, characters themselves), but as a set of query positions reached, one bit each, for every
// way a match may start at once: from the first character, from a later word start, from inside a word, by
// the initials of words, and skipping characters. Each character then costs a few bit operations instead of a
// walk per start and mode, which is what ranking tens of thousands of names on every keystroke needs.
//
// What a character does to the positions is worked out once per query and character and kept: names share
// few distinct characters. A classifier belongs to one query and is used by one thread at a time.
class TermClassifier final {
public:
    TermClassifier(const std::u32string& term, const SyllableVariants* variants);

    // Words longer than the bit sets hold are left to the walk.
    static constexpr int kLongestTerm = 63;
    bool fits() const { return m_length <= kLongestTerm; }

    // The class MatchTerm would give, or None for a class looser than worstWanted.
    MatchClass classify(QStringView folded, MatchClass worstWanted);
    MatchClass classify(QLatin1StringView folded, MatchClass worstWanted);

private:
    using Positions = quint64;

    // What one character does: the positions reached from each position (index into m_steps), or for a
    // character without readings only the positions where the query has that character.
    struct CharacterSteps {
        const Positions* from = nullptr;  // m_length entries, or none
        Positions literal = 0;
        bool hasReadings = false;
    };

    template <typename Text>
    MatchClass classifyText(Text folded, MatchClass worstWanted);
    CharacterSteps stepsOf(char32_t character);
    // The steps of a character with readings, worked out and kept; returns its first row.
    quint32 addReadingSteps(char32_t character);
    Positions literalPositions(char32_t character) const;
    Positions advance(Positions positions, const CharacterSteps& steps) const;

    std::u32string m_term;
    int m_length = 0;
    const SyllableVariants* m_variants;
    Positions m_live = 0;  // positions from which the query still goes on
    std::array<Positions, 128> m_ascii{};
    // Rows of m_length positions per character with readings, and where each character's rows start
    // (index + 1; 0 = not worked out yet, kNoReadings = none). Most characters are in the direct range.
    std::vector<Positions> m_steps;
    std::vector<quint32> m_direct;
    QHash<char32_t, quint32> m_other;
};

}  // namespace quick
