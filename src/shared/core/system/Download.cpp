#include "core/system/Download.h"

#include <QAtomicInteger>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "core/settings/ServerUrls.h"
#include "core/system/WholeFile.h"

namespace {

QAtomicInteger<int> idleLimitMs{DownloadTimeLimits{}.idleMs};
QAtomicInteger<int> totalLimitMs{DownloadTimeLimits{}.totalMs};

// A complete body: no transport error, a success status, and as many bytes as the server announced.
bool IsCompleteBody(QNetworkReply& reply, const QByteArray& body)
{
    if (reply.error() != QNetworkReply::NoError)
        return false;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return false;
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != body.size())
        return false;
    return true;
}

// Fetches the whole body into memory; false on any failure. Runs its own event loop, so it works on any
// thread, with or without a running application loop.
bool FetchBody(const QUrl& url, QByteArray& body)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are followed only where they keep the scheme, so an https address never falls back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(idleLimitMs.loadRelaxed());

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    const QString scheme = url.scheme();
    QNetworkReply* raw = reply.get();
    QObject::connect(raw, &QNetworkReply::redirected, raw, [raw, scheme](const QUrl& target) {
        if (target.scheme() == scheme)
            emit raw->redirectAllowed();
        else
            raw->abort();
    });

    QEventLoop loop;
    QTimer wholeTransfer;
    wholeTransfer.setSingleShot(true);
    QObject::connect(&wholeTransfer, &QTimer::timeout, raw, &QNetworkReply::abort);
    QObject::connect(raw, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    wholeTransfer.start(totalLimitMs.loadRelaxed());
    if (!raw->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    body = raw->readAll();
    return IsCompleteBody(*raw, body);
}

}  // namespace

DownloadTimeLimits SetDownloadTimeLimits(DownloadTimeLimits limits)
{
    DownloadTimeLimits previous{idleLimitMs.loadRelaxed(), totalLimitMs.loadRelaxed()};
    idleLimitMs.storeRelaxed(limits.idleMs);
    totalLimitMs.storeRelaxed(limits.totalMs);
    return previous;
}

bool DownloadFrom(const QString& baseUrl, const QString& relativePath, const QString& targetFile)
{
    QByteArray body;
    if (!FetchBody(QUrl(baseUrl + relativePath), body))
        return false;
    // Written whole or not at all: an old target stays as it was when anything goes wrong here, a full disk
    // included.
    const FileWriteResult stored = ReplaceFileWhole(targetFile, body);
    if (!stored.ok())
        qWarning("%s", qPrintable(FileWriteMessage(stored, targetFile, targetFile + QStringLiteral(": "))));
    return stored.ok();
}

bool DownloadFile(const QString& relativePath, const QString& targetFile)
{
    if (DownloadFrom(PortalUrl(), relativePath, targetFile))
        return true;
    return DownloadFrom(MirrorUrl(), relativePath, targetFile);
}

bool DownloadBytes(const QString& relativePath, QByteArray& body)
{
    if (FetchBody(QUrl(PortalUrl() + relativePath), body))
        return true;
    return FetchBody(QUrl(MirrorUrl() + relativePath), body);
}
