#pragma once
#include <QString>

// GET portal base + relativePath; on any failure (no connection, error status, incomplete body, unwritable
// target) the same from the mirror. The target is replaced only by a complete body, atomically.
// Blocks until done; callable from any thread (each call has its own network objects).
bool DownloadFile(const QString& relativePath, const QString& targetFile);

// One attempt against a given base address; used by DownloadFile and by tests.
bool DownloadFrom(const QString& baseUrl, const QString& relativePath, const QString& targetFile);
