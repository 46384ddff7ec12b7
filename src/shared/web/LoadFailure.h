#pragma once
#include <QString>
#include <QWebEngineLoadingInfo>

// Why a page did not load, in words for the user, from what the engine reports.
struct LoadFailure {
    QString heading;        // "无法连接到门户服务器" and the like
    QString reason;         // the cause in Chinese, the engine's own words after it
    bool noAnswer = false;  // the server did not answer at all: another server may
};

// serverName names the server in the heading ("门户服务器"). A load that was only stopped or replaced by
// another, or answered with a page, is no failure: the heading is then empty.
LoadFailure DescribeLoadFailure(const QString& serverName, QWebEngineLoadingInfo::ErrorDomain domain,
                                int code, const QString& engineText);
