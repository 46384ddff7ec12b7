#include "logic/browsers/ChromiumPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "core/db/Database.h"

namespace {

// The browser writes its session a few seconds after a change; more on a busy machine.
constexpr qint64 WriteDelayMs = 4000;
// A session file is a few kilobytes per tab; anything this large is not one.
constexpr qint64 MaxSessionBytes = 64 * 1024 * 1024;

// The session file of the running browser is the newest; older ones are kept for restoring.
QFileInfo NewestSessionFile(const QString& profileFolder)
{
    const QFileInfoList files = QDir(profileFolder + QStringLiteral("/Sessions"))
                                    .entryInfoList({QStringLiteral("Session_*")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QFileInfo() : files.first();
}

// The titles the history has for the addresses, from a copy of the database and its journal.
void TitlesFromHistory(const QString& profileFolder, std::vector<ShownPage*>& untitled)
{
    const QString history = profileFolder + QStringLiteral("/History");
    QTemporaryDir copyFolder;
    if (!QFileInfo::exists(history) || !copyFolder.isValid())
        return;
    const QString copy = copyFolder.filePath(QStringLiteral("History"));
    // The journal first: a commit between the two copies only makes the database copy newer.
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QString()}) {
        if (!QFileInfo::exists(history + suffix))
            continue;
        if (!QFile::copy(history + suffix, copy + suffix))
            return;
        QFile::setPermissions(copy + suffix, QFile::ReadOwner | QFile::WriteOwner);
    }
    SqlConnection connection;
    if (!connection.openUnencrypted(copy))
        return;
    SqlQuery query(connection);
    for (ShownPage* page : untitled) {
        try {
            query.open(QStringLiteral("SELECT title FROM urls WHERE url = ?"), QVariantList{page->url});
        } catch (...) {
            return;  // not a history database of a version we know
        }
        if (!query.eof())
            page->title = query.value(QStringLiteral("title")).toString();
    }
}

}  // namespace

ChromiumPages ReadChromiumPages(const QString& userDataFolder)
{
    ChromiumPages pages;
    const QFileInfoList profiles = QDir(userDataFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& profile : profiles) {
        const QFileInfo sessionFile = NewestSessionFile(profile.filePath());
        if (!sessionFile.exists() || sessionFile.size() > MaxSessionBytes)
            continue;
        QFile file(sessionFile.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        pages.files << sessionFile.filePath();
        if (QFileInfo::exists(profile.filePath() + QStringLiteral("/History")))
            pages.files << profile.filePath() + QStringLiteral("/History");
        const SessionRead read = ParseChromiumSession(file.readAll());
        if (!read.ok())
            continue;
        const QDateTime written = sessionFile.lastModified();
        if (!pages.lastWritten.isValid() || written > pages.lastWritten)
            pages.lastWritten = written;
        const size_t first = pages.shown.size();
        pages.shown.insert(pages.shown.end(), read.shown.begin(), read.shown.end());
        std::vector<ShownPage*> untitled;
        for (size_t i = first; i < pages.shown.size(); ++i) {
            if (pages.shown[i].title.isEmpty())
                untitled.push_back(&pages.shown[i]);
        }
        if (!untitled.empty())
            TitlesFromHistory(profile.filePath(), untitled);
    }
    return pages;
}

bool SessionCaughtUp(const QDateTime& lastWritten, const QDateTime& titleSeen, const QDateTime& readAt)
{
    if (!lastWritten.isValid() || !titleSeen.isValid())
        return false;
    return lastWritten >= titleSeen || titleSeen.msecsTo(readAt) >= WriteDelayMs;
}

qint64 SessionWriteDelayMs()
{
    return WriteDelayMs;
}

QString AddressOfShownPage(const ChromiumPages& pages, const QString& pageTitle, bool caughtUp)
{
    if (pageTitle.isEmpty())
        return {};
    QSet<QString> addresses;
    for (const ShownPage& page : pages.shown) {
        if (page.title == pageTitle)
            addresses.insert(page.url);
    }
    if (addresses.size() == 1)
        return *addresses.cbegin();
    if (!addresses.isEmpty())
        return {};
    if (caughtUp && pages.shown.size() == 1 && pages.shown.front().title.isEmpty())
        return pages.shown.front().url;
    return {};
}
