#include "core/settings/IniTemporaries.h"

#include "core/settings/FileLock.h"
#include "core/settings/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int TemporarySuffixLength = 6;

bool IsAsciiLetter(QChar c, bool* lower)
{
    const char16_t u = c.unicode();
    *lower = u >= u'a' && u <= u'z';
    return *lower || (u >= u'A' && u <= u'Z');
}

// The temporary-name generator fills the six places with random upper- and lower-case letters. Six lower-case
// letters are more likely a name someone chose ("config.ini.backup", "config.ini.before") than one of ours
// (one in 64 of ours): such a file is left alone, as removing someone's copy cannot be undone.
bool IsTemporarySuffix(QStringView suffix)
{
    if (suffix.size() != TemporarySuffixLength)
        return false;
    bool allLower = true;
    for (const QChar c : suffix) {
        bool lower = false;
        if (!IsAsciiLetter(c, &lower))
            return false;
        allLower = allLower && lower;
    }
    return !allLower;
}

}  // namespace

int RemoveStaleIniTemporaries(const QString& iniFilePath)
{
    const QFileInfo ini(iniFilePath);
    const QString prefix = ini.fileName() + u'.';
    // Names are compared in code, as we spell them (a temporary is named after the path its writer was
    // given), rather than through a wildcard filter that would read brackets in a name as a pattern.
    QFileInfoList candidates;
    const QFileInfoList entries = ini.absoluteDir().entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(prefix, Qt::CaseSensitive) &&
            IsTemporarySuffix(QStringView(name).sliced(prefix.size())))
            candidates.append(entry);
    }
    if (candidates.isEmpty())
        return 0;

    // Every writer of ours holds this lock from before it creates its temporary until after the rename, so
    // while we hold it, any temporary there belongs to a writer that died. A writer busy right now is not
    // waited for: start-up goes on, and the next start cleans up.
    const FileLock lock(IniLockPath(iniFilePath), 0);
    if (!lock.isLocked())
        return 0;
    // The age is a second proof for a folder shared between machines, where the lock may not reach the
    // other machine's writers; a temporary being written is seconds old at most.
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-StaleIniTemporaryAgeSeconds);
    int removed = 0;
    for (QFileInfo& candidate : candidates) {
        candidate.refresh();
        if (!candidate.isFile() || candidate.isSymLink() || candidate.lastModified() > staleBefore)
            continue;
        // A temporary another program still has open is refused on some systems; it stays for a later start.
        if (QFile::remove(candidate.filePath()))
            ++removed;
    }
    return removed;
}

void RemoveStaleSettingsTemporaries(const QString& appFolder)
{
    const QDir folder(appFolder);
    for (const QString& name : {QStringLiteral("config.ini"), QStringLiteral("Search.db")})
        RemoveStaleIniTemporaries(folder.filePath(name));
}
