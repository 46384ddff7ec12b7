/*
 * Turns what the web engine reports about a load into a heading and a reason for the error page.
 * The error domain is checked first. No error, or an HTTP answer below 400, gives an empty
 * heading, and HTTP and certificate errors are worded at once. The other network domains fall
 * through to the code: an aborted load is no failure, and a code that NoAnswerReason knows sets
 * noAnswer, which a caller can use to try another server.
 */
#include "web/LoadFailure.h"

namespace {

// The engine's network error numbers that mean the server gave no answer at all.
QString NoAnswerReason(int code)
{
    // Any code not listed here gives an empty string, which DescribeLoadFailure reads as noAnswer
    // false and replaces with its generic reason.
    switch (code) {
        case -102:  // connection refused
            return QStringLiteral("服务器拒绝了连接，它可能没有运行");
        case -105:  // name not resolved
        case -137:  // name resolution failed
            return QStringLiteral("找不到服务器的地址");
        case -106:  // internet disconnected
            return QStringLiteral("这台电脑没有连接到网络");
        case -7:    // timed out
        case -118:  // connection timed out
            return QStringLiteral("连接服务器超时");
        case -100:  // connection closed
        case -101:  // connection reset
        case -324:  // empty response
            return QStringLiteral("服务器没有应答就断开了连接");
        case -104:  // connection failed
        case -109:  // address unreachable
            return QStringLiteral("无法到达服务器");
        default:
            return QString();
    }
}

QString WithEngineText(const QString& reason, const QString& engineText)
{
    // Always ends the reason with a full stop, and when the engine gave a text, puts it in
    // parentheses after that stop, for example reason R and text T give "R。（T）".
    return engineText.isEmpty() ? reason + QStringLiteral("。")
                                : reason + QStringLiteral("。（") + engineText + QStringLiteral("）");
}

}  // namespace

LoadFailure DescribeLoadFailure(const QString& serverName, QWebEngineLoadingInfo::ErrorDomain domain,
                                int code, const QString& engineText)
{
    LoadFailure failure;
    switch (domain) {
        case QWebEngineLoadingInfo::NoErrorDomain:
            return failure;
        case QWebEngineLoadingInfo::HttpStatusCodeDomain:
            // A status below 400 came with a page, so the heading stays empty and nothing is
            // shown.
            if (code < 400)
                return failure;
            failure.heading = serverName + QStringLiteral("无法提供这个网页");
            // Any other status of 400 or above is quoted with its number, for example 500 gives
            // "服务器答复了错误（HTTP 500）。".
            failure.reason = code == 404 ? QStringLiteral("服务器上没有这个网页（HTTP 404）。")
                                         : QStringLiteral("服务器答复了错误（HTTP %1）。").arg(code);
            return failure;
        case QWebEngineLoadingInfo::CertificateErrorDomain:
            failure.heading = QStringLiteral("无法安全地连接到") + serverName;
            failure.reason = WithEngineText(QStringLiteral("服务器的安全证书无效"), engineText);
            return failure;
        case QWebEngineLoadingInfo::ConnectionErrorDomain:
        case QWebEngineLoadingInfo::DnsErrorDomain:
        case QWebEngineLoadingInfo::HttpErrorDomain:
        case QWebEngineLoadingInfo::FtpErrorDomain:
        case QWebEngineLoadingInfo::InternalErrorDomain:
            break;
    }
    if (code == -3)  // aborted: another navigation took its place, or the user stopped it
        return failure;
    const QString noAnswer = NoAnswerReason(code);
    failure.noAnswer = !noAnswer.isEmpty();
    failure.heading = QStringLiteral("无法连接到") + serverName;
    failure.reason =
        WithEngineText(failure.noAnswer ? noAnswer : QStringLiteral("网页没有能够载入"),
                       engineText.isEmpty() ? QStringLiteral("错误码 %1").arg(code) : engineText);
    return failure;
}
