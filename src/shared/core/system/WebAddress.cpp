/*
 * Accepts only strictly parsed absolute addresses: http, https or ftp with a host, or mailto with
 * a path; relative or other ones are refused.
 */
#include "core/system/WebAddress.h"

#include <QUrl>

bool IsOutsideWebAddress(const QString& href)
{
    const QUrl url(href.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("ftp")) &&
           !url.host().isEmpty();
}
