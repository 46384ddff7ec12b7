/*
 * Reads and writes the stored list of fuzzy pinyin rules as a bit set. ParseFuzzySetting splits
 * the trimmed value at either comma, strips each item of all white space and lower-cases it, and
 * RuleNamed compares the result with both orders of every pair in FuzzyPairs(). Known items are
 * OR-ed into the rules; unknown ones are kept in ignored. FormatFuzzySetting walks the same table,
 * so what it writes parses back to the same bits.
 */
#include "logic/quick/FuzzySetting.h"

namespace quick {

namespace {

// Both commas count: a hand-edited file may hold the full-width one of a Chinese input method.
bool IsSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QChar(0xFF0C);
}

// The item without any white space, in lower case: " Z - ZH " is "z-zh".
QString Normalized(QStringView item)
{
    QString compact;
    compact.reserve(item.size());
    for (const QChar c : item) {
        if (!c.isSpace())
            compact += c.toLower();
    }
    return compact;
}

unsigned RuleNamed(const QString& item)
{
    for (const FuzzyPair& pair : FuzzyPairs()) {
        const QLatin1String first(pair.first);
        const QLatin1String second(pair.second);
        // "zh-z" says the same as "z-zh".
        if (item == first + QLatin1Char('-') + second || item == second + QLatin1Char('-') + first)
            return pair.rule;
    }
    return 0;
}

}  // namespace

QString FuzzyPair::key() const
{
    return QLatin1String(first) + QLatin1Char('-') + QLatin1String(second);
}

const std::array<FuzzyPair, 8>& FuzzyPairs()
{
    static const std::array<FuzzyPair, 8> pairs = {{
        {FuzzyZZh, "z", "zh"},
        {FuzzyCCh, "c", "ch"},
        {FuzzySSh, "s", "sh"},
        {FuzzyLN, "l", "n"},
        {FuzzyFH, "f", "h"},
        {FuzzyAnAng, "an", "ang"},
        {FuzzyEnEng, "en", "eng"},
        {FuzzyInIng, "in", "ing"},
    }};
    return pairs;
}

FuzzySetting ParseFuzzySetting(QStringView stored)
{
    FuzzySetting setting;
    const QStringView whole = stored.trimmed();
    // "1" and "0" are checked before any splitting, so the older on/off value is never read as a
    // list of rule names.
    if (whole == QLatin1String("1")) {
        setting.rules = FuzzyAll;
        return setting;
    }
    if (whole.isEmpty() || whole == QLatin1String("0"))
        return setting;
    qsizetype from = 0;
    // The loop runs while from <= size, so text after the last separator is read as one more item.
    // Empty items, as in "z-zh,,l-n" or a trailing comma, fail the isEmpty test and are dropped. A
    // repeated item ORs in a bit that is already set.
    while (from <= whole.size()) {
        qsizetype to = from;
        while (to < whole.size() && !IsSeparator(whole[to]))
            ++to;
        const QStringView item = whole.mid(from, to - from);
        const QString name = Normalized(item);
        if (!name.isEmpty()) {
            const unsigned rule = RuleNamed(name);
            if (rule)
                setting.rules |= rule;
            else
                setting.ignored << item.trimmed().toString();
        }
        from = to + 1;
    }
    return setting;
}

QString FormatFuzzySetting(unsigned rules)
{
    QStringList keys;
    for (const FuzzyPair& pair : FuzzyPairs()) {
        if (rules & pair.rule)
            keys << pair.key();
    }
    return keys.join(QLatin1Char(','));
}

}  // namespace quick
