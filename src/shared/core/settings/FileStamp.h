#pragma once
#include <QString>
#include <QtGlobal>

// What tells one version of a file from the next without reading it: its identity, size and modification
// time as finely as the system keeps them. Our writers rename a new file over the old one, so every write
// gives a new identity as well.
struct FileStamp {
    bool exists = false;
    quint64 identity = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && identity == other.identity && size == other.size &&
               modifiedNs == other.modifiedNs;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The file's stamp now; a missing or unreadable file gives the stamp of no file.
FileStamp StampOf(const QString& filePath);
