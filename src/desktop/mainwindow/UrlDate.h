#pragma once
#include <QDate>
#include <QString>
#include <functional>

class Settings;

// "Today" for the first-start date; tests set their own day. An empty function restores the system clock.
using TodayFunction = std::function<QDate()>;
TodayFunction SetTodayFunction(TodayFunction today);
QDate Today();

// The [App] UrlDate value appended to every portal address: the date of the first start as "yyyymmdd".
// Written once, when the settings have none; from then on it is only read.
QString LoadUrlDate(Settings& settings);

// base + page path + "?" + UrlDate: how every portal page is addressed. The path goes in unchanged.
QString PortalPageAddress(const QString& base, const QString& pagePath, const QString& urlDate);
