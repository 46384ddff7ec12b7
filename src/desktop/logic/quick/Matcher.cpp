#include "logic/quick/Matcher.h"

#include "logic/quick/PinyinTable.h"
#include "logic/quick/SyllableVariants.h"
#include "logic/quick/TermClassifier.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace quick {
namespace {

bool IsLatinAlnum(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

// The syllables as matching reads them, looked up once per text: SyllableText and the letter of each
// reading are wanted for every character of every candidate, and a call into the table for each was a large
// part of a keystroke.
struct Syllables {
    std::vector<std::string_view> text;
    std::vector<quint32> initial;
    Syllables()
    {
        for (int s = 0; s < SyllableCount(); ++s) {
            text.push_back(SyllableText(static_cast<unsigned short>(s)));
            initial.push_back(text.back().empty() ? 0u
                                                  : LetterBit(static_cast<char32_t>(text.back().front())));
        }
    }
};

const Syllables& SyllableTable()
{
    static const Syllables table;
    return table;
}

// One character of the text being matched.
struct Unit {
    char32_t character = 0;
    int position = 0;  // in UTF-16 units
    int length = 1;
    Readings readings;
    // First letters of the readings: every way a reading consumes the query starts with one of them.
    quint32 initials = 0;
    bool wordStart = false;
};

void SplitUnits(QStringView text, std::vector<Unit>& units)
{
    units.clear();
    const Syllables& syllables = SyllableTable();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        Unit unit;
        unit.position = static_cast<int>(i);
        const QChar first = text[i];
        if (first.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            unit.character = QChar::surrogateToUcs4(first, text[i + 1]);
            unit.length = 2;
        } else {
            unit.character = first.unicode();
        }
        i += unit.length;
        // Nothing below the first ideograph has a reading; most names are mostly such characters, and the
        // look-up is a call into the table for each.
        if (unit.character >= 0x3007) {
            unit.readings = ReadingsOf(unit.character);
            for (int r = 0; r < unit.readings.count; ++r)
                unit.initials |= syllables.initial[unit.readings.first[r]];
        }
        if (units.empty() || unit.readings.count > 0) {
            unit.wordStart = true;
        } else {
            const Unit& before = units.back();
            const bool wordChar = IsLatinAlnum(unit.character);
            const bool wordBefore = IsLatinAlnum(before.character);
            const bool digitChange =
                wordChar && wordBefore && ((unit.character <= U'9') != (before.character <= U'9'));
            unit.wordStart = wordChar && (!wordBefore || digitChange);
        }
        units.push_back(unit);
    }
}

// Walks the units from one place, consuming the query word as characters, whole syllables, initials
// (one letter, or zh/ch/sh) or, at the very end, the start of a syllable still being typed. Every step
// starts at a syllable boundary, so a query never matches from the middle of a reading ("oa" is not in
// "bai du wang pan"). Each reading of a polyphonic character is tried in turn; the memo of places already
// found hopeless keeps long names with many polyphones linear in names × query.
class TermWalk final {
public:
    enum class Mode { Contiguous, Skipping, WordStarts };

    // hopeless and path are the caller's, so that matching thousands of names reuses their storage.
    TermWalk(const std::u32string& term, const std::vector<Unit>& units, const SyllableVariants* variants,
             std::vector<unsigned char>& hopeless, std::vector<int>& path)
        : m_term(term),
          m_units(units),
          m_variants(variants),
          m_syllables(SyllableTable().text),
          m_hopeless(hopeless),
          m_path(path)
    {
    }

    bool from(int unit, Mode mode, bool coverAll)
    {
        if (mode != m_mode || coverAll != m_coverAll || !m_ready) {
            m_mode = mode;
            m_coverAll = coverAll;
            m_ready = true;
            m_hopeless.assign((m_units.size() + 1) * (m_term.size() + 1), 0);
        }
        m_path.clear();
        return step(unit, 0);
    }

    const std::vector<int>& path() const { return m_path; }

private:
    bool finished(int nextUnit) const { return !m_coverAll || nextUnit == static_cast<int>(m_units.size()); }

    bool take(int unit, int queryPosition)
    {
        m_path.push_back(unit);
        if (step(unit + 1, queryPosition))
            return true;
        m_path.pop_back();
        return false;
    }

    bool startsWithAt(int queryPosition, std::string_view syllable) const
    {
        if (m_term.size() - queryPosition < syllable.size())
            return false;
        for (size_t k = 0; k < syllable.size(); ++k) {
            if (m_term[queryPosition + k] != static_cast<char32_t>(syllable[k]))
                return false;
        }
        return true;
    }

    // The rest of the query is a proper start of the syllable: the user is still typing it.
    bool restStarts(int queryPosition, std::string_view syllable) const
    {
        const size_t rest = m_term.size() - queryPosition;
        if (rest == 0 || rest >= syllable.size())
            return false;
        for (size_t k = 0; k < rest; ++k) {
            if (m_term[queryPosition + k] != static_cast<char32_t>(syllable[k]))
                return false;
        }
        return true;
    }

    bool syllableSteps(int unit, int queryPosition, std::string_view syllable)
    {
        if (startsWithAt(queryPosition, syllable) &&
            take(unit, queryPosition + static_cast<int>(syllable.size())))
            return true;
        if (restStarts(queryPosition, syllable) && finished(unit + 1)) {
            m_path.push_back(unit);
            return true;
        }
        const char32_t typed = m_term[queryPosition];
        if (syllable.size() > 1 && typed == static_cast<char32_t>(syllable[0]) &&
            take(unit, queryPosition + 1))
            return true;
        const bool twoLetterInitial = syllable.size() > 2 && syllable[1] == 'h' &&
                                      (syllable[0] == 'z' || syllable[0] == 'c' || syllable[0] == 's');
        return twoLetterInitial && startsWithAt(queryPosition, syllable.substr(0, 2)) &&
               take(unit, queryPosition + 2);
    }

    bool step(int unit, int queryPosition)
    {
        if (queryPosition == static_cast<int>(m_term.size()))
            return finished(unit);
        if (unit == static_cast<int>(m_units.size()))
            return false;
        const size_t memo = static_cast<size_t>(unit) * (m_term.size() + 1) + queryPosition;
        if (m_hopeless[memo])
            return false;
        const Unit& current = m_units[unit];
        const bool mayUse = m_mode != Mode::WordStarts || current.wordStart;
        if (mayUse) {
            if (m_term[queryPosition] == current.character && take(unit, queryPosition + 1))
                return true;
            // Fuzzy spellings may start with another letter than the reading; without them a reading is
            // only worth trying when the query goes on with its first letter.
            const bool readingsMayFit =
                m_variants || (current.initials & LetterBit(m_term[queryPosition])) != 0;
            for (int r = 0; readingsMayFit && r < current.readings.count; ++r) {
                const unsigned short syllable = current.readings.first[r];
                if (m_variants) {
                    for (const std::string& variant : m_variants->of(syllable)) {
                        if (syllableSteps(unit, queryPosition, variant))
                            return true;
                    }
                } else if (syllableSteps(unit, queryPosition, m_syllables[syllable])) {
                    return true;
                }
            }
        }
        // Initials of words skip the rest of each word, never a whole word.
        const bool maySkip = m_mode == Mode::Skipping || (m_mode == Mode::WordStarts && !current.wordStart);
        if (maySkip && step(unit + 1, queryPosition))
            return true;
        m_hopeless[memo] = 1;
        return false;
    }

    const std::u32string& m_term;
    const std::vector<Unit>& m_units;
    const SyllableVariants* m_variants;
    const std::vector<std::string_view>& m_syllables;
    std::vector<unsigned char>& m_hopeless;
    std::vector<int>& m_path;
    Mode m_mode = Mode::Contiguous;
    bool m_coverAll = false;
    bool m_ready = false;
};

// Storage matching reuses from one text to the next, so that thousands of candidates per keystroke cost no
// allocation; looked up once per text because a thread-local costs a call in a shared library.
struct Scratch {
    std::vector<Unit> units;
    std::vector<int> matched;
    std::vector<unsigned char> hopeless;
    std::vector<int> path;
};

Scratch& ScratchOfThread()
{
    thread_local Scratch scratch;
    return scratch;
}

// The class of the term's best match; its units are appended to matched when asked for. Classes looser than
// worstWanted are not looked for (None instead): the caller has a better match already.
MatchClass MatchTerm(const std::u32string& term, const std::vector<Unit>& units,
                     const SyllableVariants* variants, bool allowSubsequence, MatchClass worstWanted,
                     Scratch& scratch, std::vector<int>* matched)
{
    using Mode = TermWalk::Mode;
    TermWalk walk(term, units, variants, scratch.hopeless, scratch.path);
    const std::vector<int>& path = scratch.path;
    const auto found = [&](MatchClass kind) {
        if (matched)
            matched->insert(matched->end(), path.begin(), path.end());
        return kind;
    };
    // The loosest walk first: what fails it fails everything, and most candidates fail.
    if (!walk.from(0, Mode::Skipping, false))
        return MatchClass::None;
    // A text the query covers wholly also starts with it, so the stricter walk only runs after the prefix
    // walk succeeded; most candidates fail that and pay for one walk instead of two.
    if (walk.from(0, Mode::Contiguous, false)) {
        if (walk.from(0, Mode::Contiguous, true))
            return found(MatchClass::Exact);
        if (worstWanted < MatchClass::Prefix)
            return MatchClass::None;
        if (matched)
            walk.from(0, Mode::Contiguous, false);
        return found(MatchClass::Prefix);
    }
    if (worstWanted < MatchClass::WordStart)
        return MatchClass::None;
    const int count = static_cast<int>(units.size());
    for (int u = 1; u < count; ++u) {
        if (units[u].wordStart && walk.from(u, Mode::Contiguous, false))
            return found(MatchClass::WordStart);
    }
    // Initials of Latin words in order ("vsc" for "visual studio code") rank with word starts. Where every
    // character starts a word (Chinese names) that walk is the contiguous one just tried.
    const bool allWordStarts =
        std::all_of(units.begin(), units.end(), [](const Unit& unit) { return unit.wordStart; });
    for (int u = 0; u < count && !allWordStarts; ++u) {
        if (units[u].wordStart && walk.from(u, Mode::WordStarts, false))
            return found(MatchClass::WordStart);
    }
    if (worstWanted < MatchClass::Substring)
        return MatchClass::None;
    for (int u = 1; u < count; ++u) {
        if (!units[u].wordStart && walk.from(u, Mode::Contiguous, false))
            return found(MatchClass::Substring);
    }
    if (!allowSubsequence || worstWanted < MatchClass::Subsequence)
        return MatchClass::None;
    if (matched)
        walk.from(0, Mode::Skipping, false);
    return found(MatchClass::Subsequence);
}

std::vector<Mark> MarksOf(std::vector<int>& matched, const std::vector<Unit>& units)
{
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    std::vector<Mark> marks;
    for (const int u : matched) {
        const Unit& unit = units[u];
        if (!marks.empty() && marks.back().from + marks.back().length == unit.position)
            marks.back().length += unit.length;
        else
            marks.push_back({unit.position, unit.length});
    }
    return marks;
}

}  // namespace

Query::Query(const QString& text, unsigned fuzzyRules) : m_text(text), m_fuzzy(fuzzyRules)
{
    const QString folded = FoldForMatch(text);
    for (const QString& word : folded.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QList<uint> codes = word.toUcs4();
        std::u32string term(codes.begin(), codes.end());
        for (const char32_t c : term) {
            m_letters |= LetterBit(c);
            if (LetterBit(c) == 0 && !m_literals.contains(QString::fromUcs4(&c, 1)))
                m_literals += QString::fromUcs4(&c, 1);
            if (c >= 0x80)
                m_letters |= kBeyondAscii;
        }
        m_terms.push_back(std::move(term));
    }
    if (m_fuzzy != 0) {
        m_variants = std::make_unique<SyllableVariants>(m_fuzzy);
        m_letters &= ~m_variants->lettersItMayAdd();
    }
    for (const std::u32string& term : m_terms)
        m_classifiers.push_back(std::make_unique<TermClassifier>(term, m_variants.get()));
}

Query::~Query() = default;

bool Query::mayMatch(QStringView folded, quint32 offeredLetters) const
{
    if ((m_letters & ~offeredLetters) != 0)
        return false;
    for (qsizetype i = 0; i < m_literals.size(); ++i) {
        const qsizetype length = m_literals[i].isHighSurrogate() ? 2 : 1;
        if (length == 1) {
            // Names are short: a plain loop beats a call that sets up a vectorised search.
            if (std::find(folded.begin(), folded.end(), m_literals[i]) == folded.end())
                return false;
        } else if (!folded.contains(QStringView(m_literals).mid(i, length))) {
            return false;
        }
        i += length - 1;
    }
    return true;
}

bool Query::mayMatch(QLatin1StringView folded, quint32 offeredLetters) const
{
    if ((m_letters & ~offeredLetters) != 0)
        return false;
    for (const QChar literal : m_literals) {
        if (literal.unicode() > 0xff || !folded.contains(QLatin1Char(static_cast<char>(literal.unicode()))))
            return false;
    }
    return true;
}

namespace {

bool FoldChanges(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0xff01 && u <= 0xff5e) || u == 0x3000 || u == u'\t' || c.toLower() != c;
}

}  // namespace

QString FoldForMatch(const QString& text)
{
    // Most names need no change; the index then shares the name's text instead of holding a copy.
    if (std::none_of(text.begin(), text.end(), FoldChanges))
        return text;
    QString folded = text.toLower();
    // Full-width Latin from a Chinese input method matches as the plain letters it shows.
    for (QChar& c : folded) {
        if (c.unicode() >= 0xff01 && c.unicode() <= 0xff5e)
            c = QChar(c.unicode() - 0xfee0);
        else if (c.unicode() == 0x3000 || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return folded;
}

QString FoldForMatch(QStringView text)
{
    return FoldForMatch(text.toString());
}

quint32 LetterMask(QStringView folded)
{
    return LettersOf(folded).all;
}

LetterSets LettersOf(QStringView folded)
{
    thread_local std::vector<Unit> units;
    SplitUnits(folded, units);
    LetterSets sets;
    sets.oneCharacter = units.size() == 1;
    for (size_t u = 0; u < units.size(); ++u) {
        const Unit& unit = units[u];
        quint32 starts = LetterBit(unit.character);
        sets.latin |= starts;
        sets.all |= starts;
        if (unit.character >= 0x80)
            sets.all |= kBeyondAscii;
        for (int r = 0; r < unit.readings.count; ++r) {
            const std::string_view syllable = SyllableText(unit.readings.first[r]);
            starts |= LetterBit(static_cast<char32_t>(syllable.front()));
            for (const char letter : syllable)
                sets.all |= LetterBit(static_cast<char32_t>(letter));
        }
        if (u == 0)
            sets.first = starts;
        if (unit.wordStart)
            sets.wordStarts |= starts;
    }
    return sets;
}

char32_t SingleLetter(const Query& query)
{
    if (query.fuzzyRules() != 0 || query.terms().size() != 1 || query.terms().front().size() != 1)
        return 0;
    const char32_t letter = query.terms().front().front();
    return LetterBit(letter) != 0 ? letter : 0;
}

MatchClass SingleLetterClass(char32_t letter, const LetterSets& sets)
{
    const quint32 bit = LetterBit(letter);
    if (sets.first & bit)
        return sets.oneCharacter ? MatchClass::Exact : MatchClass::Prefix;
    if (sets.wordStarts & bit)
        return MatchClass::WordStart;
    if (sets.latin & bit)
        return MatchClass::Substring;
    return MatchClass::None;
}

Match MatchText(const Query& query, QStringView folded, bool allowSubsequence, bool wantMarks)
{
    return MatchTextUpTo(query, folded, allowSubsequence ? MatchClass::Subsequence : MatchClass::Substring,
                         wantMarks);
}

namespace {

QString Widened(QStringView text)
{
    return text.toString();
}

QString Widened(QLatin1StringView text)
{
    return QString(text);
}

template <typename Text>
MatchClass ClassOfText(const Query& query, Text folded, MatchClass worstWanted)
{
    const std::vector<std::u32string>& terms = query.terms();
    if (terms.empty() || worstWanted == MatchClass::None)
        return MatchClass::None;
    MatchClass kind = MatchClass::Exact;
    for (size_t t = 0; t < terms.size(); ++t) {
        TermClassifier& classifier = query.classifier(t);
        MatchClass termKind = MatchClass::None;
        if (classifier.fits()) {
            termKind = classifier.classify(folded, worstWanted);
        } else {
            // A word too long for the classifier's bit sets (pasted text) takes the walk.
            Scratch& scratch = ScratchOfThread();
            SplitUnits(Widened(folded), scratch.units);
            termKind = MatchTerm(terms[t], scratch.units, query.variants(),
                                 worstWanted == MatchClass::Subsequence, worstWanted, scratch, nullptr);
        }
        if (termKind == MatchClass::None)
            return MatchClass::None;
        kind = std::max(kind, termKind);
    }
    return kind;
}

}  // namespace

MatchClass ClassOf(const Query& query, QStringView folded, MatchClass worstWanted)
{
    return ClassOfText(query, folded, worstWanted);
}

MatchClass ClassOf(const Query& query, QLatin1StringView folded, MatchClass worstWanted)
{
    return ClassOfText(query, folded, worstWanted);
}

Match MatchTextUpTo(const Query& query, QStringView folded, MatchClass worstWanted, bool wantMarks)
{
    if (query.isEmpty() || worstWanted == MatchClass::None)
        return {};
    if (!wantMarks) {
        Match result;
        result.kind = ClassOf(query, folded, worstWanted);
        return result;
    }
    Scratch& scratch = ScratchOfThread();
    std::vector<Unit>& units = scratch.units;
    std::vector<int>& matched = scratch.matched;
    SplitUnits(folded, units);
    matched.clear();
    const bool allowSubsequence = worstWanted == MatchClass::Subsequence;
    Match result;
    result.kind = MatchClass::Exact;
    for (const std::u32string& term : query.terms()) {
        const MatchClass kind = MatchTerm(term, units, query.variants(), allowSubsequence, worstWanted,
                                          scratch, wantMarks ? &matched : nullptr);
        if (kind == MatchClass::None)
            return {};
        result.kind = std::max(result.kind, kind);
    }
    if (wantMarks) {
        result.marks = MarksOf(matched, units);
        result.start = result.marks.empty() ? 0 : result.marks.front().from;
    }
    return result;
}

}  // namespace quick
