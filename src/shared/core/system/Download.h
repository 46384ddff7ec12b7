#pragma once
#include <QByteArrayView>
#include <QString>
#include <functional>

// GET portal base + relativePath; on any failure (no connection, error status, incomplete body, unwritable
// target) the same from the mirror. The target is replaced only by a complete body, atomically.
// Blocks until done; callable from any thread (each call has its own network objects).
bool DownloadFile(const QString& relativePath, const QString& targetFile);

// The same into memory, for data that is checked before anything is written: the body of portal base +
// relativePath, else of mirror base + relativePath. False when neither delivered a complete body of at most
// maxBytes; a longer answer is given up as it arrives, so it never costs more memory than that.
bool DownloadBytes(const QString& relativePath, QByteArray& body, qint64 maxBytes);

// One attempt against a given base address that hands the body to take piece by piece as it arrives, with
// never more than a small buffer in memory. False on any failure, once the server announces or sends more
// than maxBytes, or once take returns false; the pieces handed over until then are not taken back.
bool StreamFrom(const QString& baseUrl, const QString& relativePath, qint64 maxBytes,
                const std::function<bool(QByteArrayView piece)>& take);

// One attempt against a given base address; used by DownloadFile and by tests.
bool DownloadFrom(const QString& baseUrl, const QString& relativePath, const QString& targetFile);

// Time limits of one attempt: idleMs without any data (connecting included), totalMs for the whole
// transfer. The defaults are 10 s and 60 s; tests shorten them. Not meant to change while downloads run.
struct DownloadTimeLimits {
    int idleMs = 10000;
    int totalMs = 60000;
};
DownloadTimeLimits SetDownloadTimeLimits(DownloadTimeLimits limits);
