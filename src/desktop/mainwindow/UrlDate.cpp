/*
 * Supplies "today" through a replaceable process-wide function, stores the first-start date once
 * in the settings, and builds portal page addresses that end with that date.
 */
#include "mainwindow/UrlDate.h"

#include "core/settings/Settings.h"

namespace {
TodayFunction& TodaySource()
{
    static TodayFunction source;
    return source;
}
}  // namespace

TodayFunction SetTodayFunction(TodayFunction today)
{
    TodayFunction previous = std::move(TodaySource());
    TodaySource() = std::move(today);
    return previous;
}

QDate Today()
{
    return TodaySource() ? TodaySource()() : QDate::currentDate();
}

QString LoadUrlDate(Settings& settings)
{
    QString value = settings.urlDate();
    // Only a missing value is written, so later starts keep the first date.
    if (value.isEmpty()) {
        value = Today().toString(QStringLiteral("yyyyMMdd"));
        settings.setUrlDate(value);
    }
    return value;
}

QString PortalPageAddress(const QString& base, const QString& pagePath, const QString& urlDate)
{
    return base + pagePath + QLatin1Char('?') + urlDate;
}
