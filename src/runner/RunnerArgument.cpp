#include "runner/RunnerArgument.h"

namespace {

constexpr QChar Delimiter = u';';
constexpr QChar Quote = u'"';

// U+0000 counts too: it is a control character, and an item scan that stopped on a character this did not
// skip would never move on.
bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

bool IsItemChar(QChar c)
{
    return !IsBlankOrControl(c) && c != Delimiter;
}

// The quoted item starting at pos (on its opening quote); pos ends after the closing quote, or at the end
// when the quote is never closed.
QString TakeQuoted(const QString& text, qsizetype& pos)
{
    QString item;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == Quote) {
            if (pos + 1 < text.size() && text[pos + 1] == Quote) {
                item += Quote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        item += text[pos++];
    }
    return item;
}

}  // namespace

bool IsRunnerArgument(const QString& argument)
{
    return argument.contains(QLatin1String("surl"), Qt::CaseSensitive);
}

QStringList SplitArgumentItems(const QString& argument)
{
    QStringList items;
    const qsizetype end = argument.size();
    qsizetype pos = 0;
    while (pos < end && IsBlankOrControl(argument[pos]))
        ++pos;
    while (pos < end) {
        if (argument[pos] == Quote) {
            items << TakeQuoted(argument, pos);
        } else {
            const qsizetype start = pos;
            while (pos < end && IsItemChar(argument[pos]))
                ++pos;
            items << argument.mid(start, pos - start);
        }
        while (pos < end && IsBlankOrControl(argument[pos]))
            ++pos;
        if (pos < end && argument[pos] == Delimiter) {
            if (pos + 1 == end)
                items << QString();
            do
                ++pos;
            while (pos < end && IsBlankOrControl(argument[pos]));
        }
    }
    return items;
}

QString ArgumentValue(const QStringList& items, const QString& key)
{
    for (const QString& item : items) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals >= 0 && item.left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return item.mid(equals + 1);
    }
    return QString();
}

RunnerArgument ParseRunnerArgument(const QString& argument)
{
    const QStringList items = SplitArgumentItems(argument);
    return {ArgumentValue(items, QStringLiteral("surl")), ArgumentValue(items, QStringLiteral("nwidth")),
            ArgumentValue(items, QStringLiteral("nheight")), ArgumentValue(items, QStringLiteral("stitle")),
            ArgumentValue(items, QStringLiteral("sIco"))};
}
