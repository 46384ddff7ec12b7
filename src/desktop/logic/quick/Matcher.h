#pragma once
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <memory>
#include <string>
#include <vector>

namespace quick {

// How well a query fits a text, best first; ranking sorts on it before anything else.
enum class MatchClass { Exact, Prefix, WordStart, Substring, Subsequence, None };

// Optional fuzzy pinyin: readings that regional accents merge count as one.
enum FuzzyRule : unsigned {
    FuzzyZZh = 1u << 0,
    FuzzyCCh = 1u << 1,
    FuzzySSh = 1u << 2,
    FuzzyLN = 1u << 3,
    FuzzyFH = 1u << 4,
    FuzzyAnAng = 1u << 5,
    FuzzyEnEng = 1u << 6,
    FuzzyInIng = 1u << 7,
    FuzzyAll = 0xffu,
};

// A range of UTF-16 positions to mark as matched.
struct Mark {
    int from = 0;
    int length = 0;
    bool operator==(const Mark& other) const { return from == other.from && length == other.length; }
};

struct Match {
    MatchClass kind = MatchClass::None;
    int start = 0;  // first matched position: an earlier one ranks first
    std::vector<Mark> marks;
    bool matched() const { return kind != MatchClass::None; }
};

class SyllableVariants;
class TermClassifier;

// What the user typed, prepared once per keystroke: lower case, split into words that may match in any order.
class Query final {
public:
    explicit Query(const QString& text = {}, unsigned fuzzyRules = 0);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool isEmpty() const { return m_terms.empty(); }
    const QString& text() const { return m_text; }
    unsigned fuzzyRules() const { return m_fuzzy; }
    const std::vector<std::u32string>& terms() const { return m_terms; }
    // Letters a text must offer for this query to match it (see LetterMask).
    quint32 requiredLetters() const { return m_letters; }
    // Characters that can only match themselves (Chinese characters, digits, signs): a text lacking one of
    // them cannot match.
    const QString& literalCharacters() const { return m_literals; }
    // The cheap checks every candidate must pass before any walk.
    bool mayMatch(QStringView folded, quint32 offeredLetters) const;
    bool mayMatch(QLatin1StringView folded, quint32 offeredLetters) const;
    const SyllableVariants* variants() const { return m_variants.get(); }
    // Each word's classifier, in the order of terms(). It keeps what it worked out about characters from one
    // text to the next, so a query is used by one thread at a time.
    TermClassifier& classifier(size_t term) const { return *m_classifiers[term]; }

private:
    QString m_text;
    unsigned m_fuzzy = 0;
    std::vector<std::u32string> m_terms;
    quint32 m_letters = 0;
    QString m_literals;
    std::unique_ptr<SyllableVariants> m_variants;
    std::vector<std::unique_ptr<TermClassifier>> m_classifiers;
};

// The text as matching sees it: lower case, full-width Latin as plain. The index keeps names in this form.
QString FoldForMatch(const QString& text);
QString FoldForMatch(QStringView text);

// Every letter a query could use on this folded text: its Latin letters and the letters of every reading of
// its Chinese characters, plus kBeyondAscii when the text has any character outside ASCII. A query needing
// something outside the mask cannot match, which rejects most candidates without walking them (a query with
// a Chinese character skips every plain address).
quint32 LetterMask(QStringView folded);
constexpr quint32 kBeyondAscii = 1u << 31;

// Letters by which a one-letter query can match a folded text: the first character's (its Latin letter or
// the initials of its readings), every word start's, and every Latin letter's. With them the first keystroke,
// which meets nearly every entry, is classed without walking any text.
struct LetterSets {
    quint32 all = 0;  // LetterMask()
    quint32 first = 0;
    quint32 wordStarts = 0;
    quint32 latin = 0;
    bool oneCharacter = false;
};
LetterSets LettersOf(QStringView folded);

// The bit of a letter a-z in a letter mask; 0 for any other character.
inline quint32 LetterBit(char32_t c)
{
    return c >= U'a' && c <= U'z' ? 1u << (c - U'a') : 0u;
}

// The query's single Latin letter when that is all it is and no fuzzy rule applies, else 0.
char32_t SingleLetter(const Query& query);

// How a one-letter query fits a text with these letter sets; the same class MatchText gives.
MatchClass SingleLetterClass(char32_t letter, const LetterSets& sets);

// The best way the query fits the folded text. Every word of the query must match; the result is the worst of
// the words' classes, with the marks of all of them (left out when not wanted: ranking thousands of
// candidates needs only the classes). A subsequence match is only looked for when allowed.
Match MatchText(const Query& query, QStringView folded, bool allowSubsequence = true, bool wantMarks = true);

// MatchText looking only for classes up to worstWanted (no subsequence unless that is it): a caller holding a
// match of some class need not pay for finding a looser one.
Match MatchTextUpTo(const Query& query, QStringView folded, MatchClass worstWanted, bool wantMarks);

// MatchTextUpTo's class alone: what ranking asks of every candidate.
MatchClass ClassOf(const Query& query, QStringView folded, MatchClass worstWanted);
// The same for a text kept one byte per character (most web addresses), read as it is.
MatchClass ClassOf(const Query& query, QLatin1StringView folded, MatchClass worstWanted);

}  // namespace quick
