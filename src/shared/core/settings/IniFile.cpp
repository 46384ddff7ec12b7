#include "core/settings/IniFile.h"

#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/FileLock.h"
#include "core/settings/GbkCodec.h"
#include "core/settings/IniText.h"
#include "core/system/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {

bool IsAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool IsAscii(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// A line break inside a name or value would split its line and plant lines of its own in the file
// (a page title could add a whole [Tools] entry), so line breaks are stored as blanks.
QByteArray OneLine(const QString& text)
{
    QByteArray bytes = ToGbk(text);
    for (char& c : bytes) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return bytes;
}

QString ConfigPath()
{
    return GetAppPath() + QStringLiteral("config.ini");
}

}  // namespace

QByteArray ToGbk(const QString& text)
{
    return IsAscii(text) ? text.toLatin1() : EncodeGbk(text);
}

QString FromGbk(const QByteArray& bytes)
{
    return IsAscii(bytes) ? QString::fromLatin1(bytes) : DecodeGbk(bytes);
}

QString ReadIniValue(const QString& section, const QString& key, const QString& filePath)
{
    // Writers replace the file by renaming a complete new one over it, so an open file is always whole.
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromGbk(IniValueIn(file.readAll(), ToGbk(section), ToGbk(key)));
}

QString IniLockPath(const QString& filePath)
{
    return filePath + QStringLiteral(".lock");
}

void WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& filePath)
{
    const auto refused = [&filePath]() {
        return NimboError(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(filePath)));
    };

    // The lock makes read-modify-write one step for every writer, in this process and in the other program;
    // without it two writers of different keys would each drop the other's key.
    const FileLock lock(IniLockPath(filePath));
    if (!lock.isLocked())
        throw refused();

    QByteArray text;
    QFile current(filePath);
    if (current.exists()) {
        // A file that exists but cannot be read must not be replaced by one holding a single key.
        if (!current.open(QIODevice::ReadOnly))
            throw refused();
        text = current.readAll();
        if (current.error() != QFileDevice::NoError)
            throw refused();
        current.close();
    }

    const QByteArray sectionBytes = OneLine(section);
    const QByteArray keyBytes = OneLine(key);
    const IniSpot spot = FindIniKey(text, sectionBytes, keyBytes);
    const QByteArray updated = IniTextWithValue(text, spot, sectionBytes, keyBytes, OneLine(value));

    // A temporary file in the same folder renamed over the old one (core/system/WholeFile.h): readers see the
    // old file or the new one, never a half-written one, and a write the disk refuses, a full disk above all,
    // leaves the old file as it was. A writer killed before the rename leaves its temporary;
    // RemoveStaleIniTemporaries clears those at start.
    // The rename can meet a reader that has the old file open at that instant, which Windows refuses;
    // a few quick retries get past it.
    for (int attempt = 0;; ++attempt) {
        const FileWriteResult result = ReplaceFileWhole(filePath, updated);
        if (result.ok())
            return;
        if (result.diskFull())
            throw NimboError(DiskFullMessage(filePath));
        if (result.step != FileWriteStep::Rename || attempt == 4)
            throw refused();
        QThread::msleep(5);
    }
}

QString ReadConfig(const QString& section, const QString& key)
{
    return ReadIniValue(section, key, ConfigPath());
}

void WriteConfig(const QString& section, const QString& key, const QString& value)
{
    WriteIniValue(section, key, value, ConfigPath());
}
