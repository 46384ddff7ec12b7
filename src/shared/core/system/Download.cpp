#include "core/system/Download.h"

#include <QAtomicInteger>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <limits>
#include <memory>

#include "core/settings/ServerUrls.h"
#include "core/system/WholeFile.h"

namespace {

QAtomicInteger<int> idleLimitMs{DownloadTimeLimits{}.idleMs};
QAtomicInteger<int> totalLimitMs{DownloadTimeLimits{}.totalMs};

constexpr qint64 ReadBufferBytes = 1 << 16;

// A complete answer: no transport error, a success status, and as many bytes as the server announced.
bool IsComplete(QNetworkReply& reply, qint64 received)
{
    if (reply.error() != QNetworkReply::NoError)
        return false;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return false;
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != received)
        return false;
    return true;
}

// Hands the body of url to take as it arrives, never more than a small buffer at a time in memory; false on
// any failure, and as soon as the server announces or sends more than maxBytes, or take refuses a piece.
// Runs its own event loop, so it works on any thread, with or without a running application loop.
bool Transfer(const QUrl& url, qint64 maxBytes, const std::function<bool(QByteArrayView)>& take)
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
    // The network stack reads no further ahead than this while the pieces before are not taken.
    raw->setReadBufferSize(ReadBufferBytes);
    QObject::connect(raw, &QNetworkReply::redirected, raw, [raw, scheme](const QUrl& target) {
        if (target.scheme() == scheme)
            emit raw->redirectAllowed();
        else
            raw->abort();
    });

    qint64 received = 0;
    bool refused = false;
    const auto refuse = [&] {
        refused = true;
        raw->abort();
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [&] {
        const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > maxBytes)
            refuse();
    });
    const auto takeAvailable = [&] {
        while (!refused && raw->bytesAvailable() > 0) {
            const QByteArray piece = raw->read(ReadBufferBytes);
            received += piece.size();
            if (received > maxBytes || !take(piece))
                refuse();
        }
    };
    QObject::connect(raw, &QNetworkReply::readyRead, raw, takeAvailable);

    QEventLoop loop;
    QTimer wholeTransfer;
    wholeTransfer.setSingleShot(true);
    QObject::connect(&wholeTransfer, &QTimer::timeout, raw, &QNetworkReply::abort);
    QObject::connect(raw, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    wholeTransfer.start(totalLimitMs.loadRelaxed());
    if (!raw->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    takeAvailable();
    return !refused && IsComplete(*raw, received);
}

bool FetchBody(const QUrl& url, QByteArray& body, qint64 maxBytes)
{
    body.clear();
    return Transfer(url, maxBytes, [&body](QByteArrayView piece) {
        body.append(piece);
        return true;
    });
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
    if (!FetchBody(QUrl(baseUrl + relativePath), body, std::numeric_limits<qint64>::max()))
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

bool DownloadBytes(const QString& relativePath, QByteArray& body, qint64 maxBytes)
{
    if (FetchBody(QUrl(PortalUrl() + relativePath), body, maxBytes))
        return true;
    return FetchBody(QUrl(MirrorUrl() + relativePath), body, maxBytes);
}

bool StreamFrom(const QString& baseUrl, const QString& relativePath, qint64 maxBytes,
                const std::function<bool(QByteArrayView piece)>& take)
{
    return Transfer(QUrl(baseUrl + relativePath), maxBytes, take);
}
