/*
 * Expands a search address template by walking it one character at a time, and percent-encodes the
 * query that is put into it.
 */
#include "logic/SearchFormat.h"

#include <QUrl>

#include "core/settings/Conversion.h"

QString FormatSearchTemplate(const QString& urlTemplate, const QString& text)
{
    QString result;
    result.reserve(urlTemplate.size() + text.size());
    for (qsizetype i = 0; i < urlTemplate.size(); ++i) {
        const QChar c = urlTemplate.at(i);
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        // A '%' as the last character sees a null QChar, which matches no case and so throws.
        const QChar next = i + 1 < urlTemplate.size() ? urlTemplate.at(i + 1) : QChar();
        if (next == QLatin1Char('s') || next == QLatin1Char('S'))
            result += text;
        else if (next == QLatin1Char('%'))
            result += QLatin1Char('%');
        else
            throw NimboError(
                QStringLiteral("Format '%1' invalid or incompatible with argument").arg(urlTemplate));
        // Skips the character after '%', which was already used: "a%%s" gives "a%s", not the text.
        ++i;
    }
    return result;
}

QString EncodeSearchText(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed()));
}
