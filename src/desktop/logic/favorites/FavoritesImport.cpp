#include "logic/favorites/FavoritesImport.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "core/settings/IniFile.h"
#include "core/system/FileTimes.h"
#include "logic/favorites/FavoritesStore.h"

namespace {

const QString UrlMark = QStringLiteral(".url");

// Only A to Z are folded, as the name rule asks; other letters keep their case.
QString LowerAsciiOnly(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lower;
}

}  // namespace

// A folder is walked only when it carries the directory attribute alone. The attributes map to this system
// as follows: hidden is a name beginning with "." (such names are skipped anyway); read-only is a folder
// its owner may not write to; system stands for a symbolic link, which like a reparse point may lead out of
// the favourites or round in a loop; an archive bit does not exist here and is never taken as set.
bool IsPlainFolder(const QFileInfo& entry)
{
    return entry.isDir() && !entry.isSymLink() && !entry.isHidden() &&
           entry.permission(QFileDevice::WriteOwner);
}

QString ShortcutName(const QString& fileName)
{
    QString name = LowerAsciiOnly(fileName);
    if (name.contains(UrlMark))
        name.chop(4);
    return name;
}

QString ReadShortcutUrl(const QString& path)
{
    // A shortcut is a few hundred bytes; a film or an archive whose name merely holds ".url" is not read.
    constexpr qint64 LargestShortcut = 64 * 1024;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > LargestShortcut)
        return {};
    return ReadIniValue(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), path);
}

FavoritesImport::FavoritesImport(FavoritesStore& store, int& counter, ImportProgress progress)
    : store_(&store), counter_(&counter), progress_(std::move(progress))
{
}

void FavoritesImport::Run(const QString& favoritesPath)
{
    if (favoritesPath.isEmpty())
        return;
    // Thousands of single inserts would each wait for the disk; one transaction writes them at once.
    const bool inTransaction = store_->begin();
    try {
        ImportFolder(favoritesPath, 0);
    } catch (...) {
        if (inTransaction)
            store_->rollback();
        throw;
    }
    if (inTransaction)
        store_->commit();
}

QFileInfoList FavoritesFolderEntries(const QString& dir)
{
    QFileInfoList entries = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [](const QFileInfo& e) { return e.fileName().startsWith(QLatin1Char('.')); }),
        entries.end());
    return entries;
}

void FavoritesImport::ImportFolder(const QString& dir, int parentId)
{
    for (const QFileInfo& entry : FavoritesFolderEntries(dir)) {
        const QString name = entry.fileName();
        if (IsPlainFolder(entry)) {
            const int id = ++*counter_;
            store_->insertRow(id, parentId, 0, 1, 0, ShortcutName(name), QString(), NowTimestamp(),
                              QString());
            ++imported_;
            if (progress_)
                progress_(imported_);
            ImportFolder(dir + name + QLatin1Char('/'), id);
        } else if (LowerAsciiOnly(name).contains(UrlMark)) {
            const QString path = dir + name;
            const int id = ++*counter_;
            store_->insertRow(id, parentId, 0, 0, 0, ShortcutName(name), ReadShortcutUrl(path),
                              GetFileCreateTimeText(path), QString());
            ++imported_;
            if (progress_)
                progress_(imported_);
        }
    }
}
