/*
 * Turns version texts into up to four numbers and compares two of them number by number.
 */
#include "logic/Version.h"

#include <QStringList>

std::optional<QVector<int>> ParseVersion(const QString& text)
{
    QString digits = text.trimmed();
    // Only one leading V is removed, so "vv1" leaves "v1", which then fails the digit check.
    if (digits.startsWith(QLatin1Char('V'), Qt::CaseInsensitive))
        digits.remove(0, 1);
    // An empty text splits into one empty part and so is refused.
    const QStringList parts = digits.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return std::nullopt;
    QVector<int> numbers;
    for (const QString& part : parts) {
        // Digits only: no sign, no blank, no empty part, and short enough for an int.
        if (part.isEmpty() || part.size() > 9)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        numbers << part.toInt();
    }
    return numbers;
}

bool IsLaterVersion(const QString& offered, const QString& than)
{
    const std::optional<QVector<int>> a = ParseVersion(offered);
    const std::optional<QVector<int>> b = ParseVersion(than);
    if (!a || !b)
        return false;
    for (int i = 0; i < qMax(a->size(), b->size()); ++i) {
        const int x = i < a->size() ? a->at(i) : 0;
        const int y = i < b->size() ? b->at(i) : 0;
        if (x != y)
            return x > y;
    }
    return false;
}
