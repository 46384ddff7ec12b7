/*
 * Decides how one query word matches a folded text without finding marks, by running several match
 * modes at once as 64-bit sets of reached query positions. For a character with readings, the
 * constructor and addReadingSteps build a row per query position saying where that character can
 * lead. stepsOf caches these rows per character, and a character without readings steps only where
 * the query has it literally. classifyText walks the text once. It feeds each character's steps to
 * advance for the prefix, word-start, inner, initials and skipping runs, and stops as soon as no
 * better class is reachable. Lower MatchClass values are better, as std::min and the comparisons
 * show.
 */
#include "logic/quick/TermClassifier.h"

#include "logic/quick/PinyinTable.h"
#include "logic/quick/SyllableVariants.h"

#include <algorithm>

namespace quick {
namespace {

constexpr char32_t kDirectFirst = 0x3400;
constexpr char32_t kDirectLast = 0x9fff;
// Slot values: kNotWorkedOut is not yet looked up, kNoReadings is a character with no readings,
// and anything else is the first row + 1.
constexpr quint32 kNotWorkedOut = 0;
constexpr quint32 kNoReadings = 0xffffffffu;

char16_t UnitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t UnitAt(QLatin1StringView text, qsizetype i)
{
    return static_cast<unsigned char>(text.data()[i]);
}

bool IsLatinAlnum(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

}  // namespace

TermClassifier::TermClassifier(const std::u32string& term, const SyllableVariants* variants)
    : m_term(term), m_length(static_cast<int>(term.size())), m_variants(variants)
{
    if (!fits())
        return;
    // Bits 0 to m_length-1 are set, and bit m_length (the end) is left out, so a finished match is
    // never stepped further. Characters below 128 get their literal positions in a table, so the
    // walk needs no search for them.
    m_live = (Positions(1) << m_length) - 1;
    for (int q = 0; q < m_length; ++q) {
        if (m_term[q] < m_ascii.size())
            m_ascii[m_term[q]] |= Positions(1) << q;
    }
}

// Bit q is set where the query has the character at q. For example, "aba" gives 0b101 for 'a'.
TermClassifier::Positions TermClassifier::literalPositions(char32_t character) const
{
    if (character < m_ascii.size())
        return m_ascii[character];
    Positions positions = 0;
    for (int q = 0; q < m_length; ++q) {
        if (m_term[q] == character)
            positions |= Positions(1) << q;
    }
    return positions;
}

// Appends m_length rows, one per query position q, each the set of positions one occurrence of the
// character can lead to from q. The rows are the union of a literal match, and for every reading
// and every allowed spelling: the whole syllable, the syllable started at the end of the query,
// its first letter alone, and a zh/ch/sh initial.
quint32 TermClassifier::addReadingSteps(char32_t character)
{
    const Readings readings = ReadingsOf(character);
    if (readings.count == 0)
        return kNoReadings;
    const quint32 first = static_cast<quint32>(m_steps.size());
    const Positions literal = literalPositions(character);
    const Positions end = Positions(1) << m_length;
    const auto startsWithAt = [this](int q, std::string_view text) {
        if (static_cast<size_t>(m_length - q) < text.size())
            return false;
        for (size_t k = 0; k < text.size(); ++k) {
            if (m_term[q + k] != static_cast<char32_t>(text[k]))
                return false;
        }
        return true;
    };
    // Example: query "zhs", reading "zhang", q=0. The whole syllable does not fit and "zhs" does
    // not start it. The first letter gives bit 1 and the initial "zh" gives bit 2, so the row is
    // {1, 2}.
    const auto stepsBySpelling = [&](int q, std::string_view syllable) {
        Positions to = 0;
        if (startsWithAt(q, syllable))
            to |= Positions(1) << (q + static_cast<int>(syllable.size()));
        // The rest of the query is a proper start of the syllable: the user is still typing it.
        const size_t rest = static_cast<size_t>(m_length - q);
        // The end bit is reached when the query ends inside the syllable. For example, "zha" at
        // q=0 against "zhang" is complete.
        if (rest < syllable.size() && startsWithAt(q, syllable.substr(0, rest)))
            to |= end;
        // Single-letter syllables are left out here because the whole-syllable test above already
        // covers them.
        if (syllable.size() > 1 && m_term[q] == static_cast<char32_t>(syllable[0]))
            to |= Positions(1) << (q + 1);
        const bool twoLetterInitial = syllable.size() > 2 && syllable[1] == 'h' &&
                                      (syllable[0] == 'z' || syllable[0] == 'c' || syllable[0] == 's');
        if (twoLetterInitial && startsWithAt(q, syllable.substr(0, 2)))
            to |= Positions(1) << (q + 2);
        return to;
    };
    for (int q = 0; q < m_length; ++q) {
        Positions to = (literal >> q) & 1 ? Positions(1) << (q + 1) : 0;
        for (int r = 0; r < readings.count; ++r) {
            const unsigned short syllable = readings.first[r];
            if (m_variants) {
                for (const std::string& spelling : m_variants->of(syllable))
                    to |= stepsBySpelling(q, spelling);
            } else {
                to |= stepsBySpelling(q, SyllableText(syllable));
            }
        }
        m_steps.push_back(to);
    }
    // The returned index points into m_steps, which grows with each new character. A
    // CharacterSteps pointer is therefore only good until the next stepsOf call that adds rows.
    return first;
}

TermClassifier::CharacterSteps TermClassifier::stepsOf(char32_t character)
{
    CharacterSteps steps;
    // Characters below this value are never looked up for readings and match only themselves.
    if (character < 0x3007) {
        steps.literal = literalPositions(character);
        return steps;
    }
    quint32* slot = nullptr;
    // The direct table is allocated on the first character in its range. Other characters go to
    // the hash, where operator[] makes a zero slot, meaning not worked out.
    if (character >= kDirectFirst && character <= kDirectLast) {
        if (m_direct.empty())
            m_direct.assign(kDirectLast - kDirectFirst + 1, kNotWorkedOut);
        slot = &m_direct[character - kDirectFirst];
    } else {
        slot = &m_other[character];
    }
    // The +1 keeps a first row of 0 apart from kNotWorkedOut.
    if (*slot == kNotWorkedOut) {
        const quint32 first = addReadingSteps(character);
        *slot = first == kNoReadings ? kNoReadings : first + 1;
    }
    if (*slot == kNoReadings) {
        steps.literal = literalPositions(character);
        return steps;
    }
    steps.from = m_steps.data() + (*slot - 1);
    steps.hasReadings = true;
    return steps;
}

// The end bit is masked off first. A literal step shifts each matching position up one, so query
// "ab" at {0} with 'a' reaches {1}. With rows, the result is the union of the row of each set bit,
// taken lowest first through the count of trailing zeros.
TermClassifier::Positions TermClassifier::advance(Positions positions, const CharacterSteps& steps) const
{
    positions &= m_live;
    if (!steps.from)
        return (positions & steps.literal) << 1;
    Positions reached = 0;
    while (positions) {
        const int q = __builtin_ctzll(positions);
        reached |= steps.from[q];
        positions &= positions - 1;
    }
    return reached;
}

MatchClass TermClassifier::classify(QStringView folded, MatchClass worstWanted)
{
    return classifyText(folded, worstWanted);
}

MatchClass TermClassifier::classify(QLatin1StringView folded, MatchClass worstWanted)
{
    return classifyText(folded, worstWanted);
}

template <typename Text>
MatchClass TermClassifier::classifyText(Text folded, MatchClass worstWanted)
{
    // Empty and overlong words, and callers that want nothing, get None without reading the text.
    if (!fits() || m_length == 0 || worstWanted == MatchClass::None)
        return MatchClass::None;
    const Positions end = Positions(1) << m_length;
    // Positions reached by a match that started at the first character (prefix), at a later word start
    // (word), inside a word (inner), by initials of words, or skipping characters anywhere.
    Positions prefix = 1;
    // Bit 0 means nothing of the query is matched yet. prefix and skipping start there, while the
    // other runs gain bit 0 only at a character where they may begin.
    Positions word = 0;
    Positions inner = 0;
    Positions initials = 0;
    Positions skipping = 1;
    // True only when the prefix run completes at the text's last character.
    bool exact = false;
    MatchClass best = MatchClass::None;
    const auto reach = [&best](MatchClass kind) { best = std::min(best, kind); };
    char32_t before = 0;
    const qsizetype size = folded.size();
    for (qsizetype i = 0; i < size;) {
        // The fast skip stops at any unit of 128 or more, and at an ASCII character the query has
        // at position 0 or at a position the skipping run holds. before takes the last skipped
        // unit, so the word-start test below still sees its neighbour.
        if (i > 0 && !prefix && !word && !inner && !initials) {
            // No run is under way: until a character could start one or take the skipping match further,
            // characters change nothing, and most of an address is such characters.
            const Positions wanted = skipping | 1;
            const qsizetype from = i;
            while (i < size && UnitAt(folded, i) < m_ascii.size() && !(m_ascii[UnitAt(folded, i)] & wanted))
                ++i;
            if (i == size)
                break;
            if (i > from)
                before = UnitAt(folded, i - 1);
        }
        const bool first = i == 0;
        char32_t character = UnitAt(folded, i);
        // A lone surrogate stays one unit and is treated as a character.
        if (QChar::isHighSurrogate(character) && i + 1 < size &&
            QChar::isLowSurrogate(UnitAt(folded, i + 1))) {
            character = QChar::surrogateToUcs4(static_cast<char16_t>(character), UnitAt(folded, i + 1));
            i += 2;
        } else {
            ++i;
        }
        const bool last = i >= size;
        // ASCII characters take their literal set straight from the table, with no cache lookup.
        const CharacterSteps steps = character < m_ascii.size()
                                         ? CharacterSteps{nullptr, m_ascii[character], false}
                                         : stepsOf(character);
        // Every character with readings starts a word. Otherwise a Latin letter or digit starts
        // one after a non-alphanumeric character, or where letters change to digits or back. For
        // example, '1' in "win10" starts a word.
        bool wordStart = first || steps.hasReadings;
        if (!wordStart) {
            const bool wordChar = IsLatinAlnum(character);
            const bool wordBefore = IsLatinAlnum(before);
            const bool digitChange = wordChar && wordBefore && ((character <= U'9') != (before <= U'9'));
            wordStart = wordChar && (!wordBefore || digitChange);
        }
        before = character;
        // A word-start character the query lacks resets initials. One inside a word keeps them, so
        // in "google search" the initials "gs" still reach the end at 's'.
        if (!steps.from && steps.literal == 0) {
            // A character the query does not have (most of an address): every match running through it
            // ends here, and initials wait only across the inside of a word.
            prefix = 0;
            word = 0;
            inner = 0;
            if (wordStart)
                initials = 0;
            // Only Prefix or Exact can beat what was found, and the prefix run has just died.
            if (best <= MatchClass::WordStart)
                break;
            if (worstWanted < MatchClass::WordStart)
                return MatchClass::None;
            continue;
        }

        if (prefix) {
            prefix = advance(prefix, steps);
            if (prefix & end) {
                reach(MatchClass::Prefix);
                exact = exact || last;
            }
        }
        // Looser ways are only followed while they could still give a better class than one found.
        if (worstWanted >= MatchClass::WordStart && best > MatchClass::WordStart) {
            // A word-start run may begin at any later word start. The initials take one query step
            // per word start and drop any position that cannot use it.
            if (!first && wordStart)
                word |= 1;
            word = advance(word, steps);
            // Initials must use every word start they pass and skip everything else.
            if (wordStart)
                initials = advance(initials | 1, steps);
            if ((word | initials) & end)
                reach(MatchClass::WordStart);
        }
        if (worstWanted >= MatchClass::Substring && best > MatchClass::Substring) {
            // A substring run may begin at any character inside a word.
            if (!first && !wordStart)
                inner |= 1;
            inner = advance(inner, steps);
            if (inner & end)
                reach(MatchClass::Substring);
        }
        if (worstWanted >= MatchClass::Subsequence && best > MatchClass::Subsequence) {
            // skipping only ever gains positions: a character it cannot use is passed over.
            skipping |= advance(skipping, steps);
            if (skipping & end)
                reach(MatchClass::Subsequence);
        }
        // Without a run from the first character nothing can beat a word start any more.
        if (!prefix && best <= MatchClass::WordStart)
            break;
        // When only Prefix or Exact is wanted, losing the prefix run settles the answer.
        if (!prefix && worstWanted < MatchClass::WordStart)
            return MatchClass::None;
    }
    if (exact)
        return MatchClass::Exact;
    // best beyond worstWanted counts as no match.
    return best <= worstWanted ? best : MatchClass::None;
}

}  // namespace quick
