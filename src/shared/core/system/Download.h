#pragma once
#include <QString>

// GET portal base + relativePath; on any failure (no connection, error status, incomplete body, unwritable
// target) the same from the mirror. The target is replaced only by a complete body, atomically.
// Blocks until done; callable from any thread (each call has its own network objects).
bool DownloadFile(const QString& relativePath, const QString& targetFile);

// The same into memory, for data that is checked before anything is written: the body of portal base +
// relativePath, else of mirror base + relativePath. False when neither delivered a complete body.
bool DownloadBytes(const QString& relativePath, QByteArray& body);

// One attempt against a given base address; used by DownloadFile and by tests.
bool DownloadFrom(const QString& baseUrl, const QString& relativePath, const QString& targetFile);

// Time limits of one attempt: idleMs without any data (connecting included), totalMs for the whole
// transfer. The defaults are 10 s and 60 s; tests shorten them. Not meant to change while downloads run.
struct DownloadTimeLimits {
    int idleMs = 10000;
    int totalMs = 60000;
};
DownloadTimeLimits SetDownloadTimeLimits(DownloadTimeLimits limits);
