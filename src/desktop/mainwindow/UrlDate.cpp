#include "mainwindow/UrlDate.h"

#include "core/settings/IniFile.h"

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

QString LoadUrlDate()
{
    QString value = ReadConfig(QStringLiteral("App"), QStringLiteral("UrlDate"));
    if (value.isEmpty()) {
        value = Today().toString(QStringLiteral("yyyyMMdd"));
        WriteConfig(QStringLiteral("App"), QStringLiteral("UrlDate"), value);
    }
    return value;
}

QString PortalPageAddress(const QString& base, const QString& pagePath, const QString& urlDate)
{
    return base + pagePath + QLatin1Char('?') + urlDate;
}
