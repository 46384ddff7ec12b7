/*
 * Reads a Chromium-family Bookmarks JSON file into a BookmarkNode tree and lists the profiles of a
 * user data folder. ReadChromiumBookmarks loads the file under a size limit,
 * ParseChromiumBookmarks turns each known root into a fixed-name folder, and AddChildren walks the
 * nested "children" arrays recursively. ChromiumProfiles takes profile folders from the
 * "profile.info_cache" keys of Local State, or from the folder listing when those are absent. It
 * then orders them, keeps those holding a Bookmarks file, makes their names unique and ensures
 * exactly one is marked default.
 */
#include "logic/bookmarks/ChromiumBookmarks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Milliseconds between 1601-01-01 and 1970-01-01.
constexpr qint64 Epoch1601ToUnixMs = 11644473600000LL;

// Bookmark files of tens of thousands of entries are a few megabytes; anything far larger is not one.
constexpr qint64 MaxFileSize = 256LL * 1024 * 1024;

// key is the member of the file's "roots" object; name is the folder name given to that root in
// the result.
struct Root {
    const char* key;
    const char* name;
};
// The names are ours, not the file's: the file keeps whatever language the browser had when it wrote them.
const Root Roots[] = {
    {"bookmark_bar", "书签栏"},
    {"other", "其他书签"},
    {"synced", "移动设备书签"},
};

// Only "url" and "folder" items are kept; any other type, or a value that is not an object, is
// skipped. Once depth reaches MaxBookmarkDepth no new folder is created: its contents are added
// straight into the current node at the same depth, so the tree never grows deeper but no address
// is lost.
void AddChildren(const QJsonArray& children, BookmarkNode& into, int depth)
{
    for (const QJsonValue& value : children) {
        const QJsonObject item = value.toObject();
        const QString type = item.value(QLatin1String("type")).toString();
        const QString title = item.value(QLatin1String("name")).toString();
        const QDateTime added = ChromiumTime(item.value(QLatin1String("date_added")).toString());
        if (type == QLatin1String("url")) {
            into.children.push_back(
                BookmarkNode::Address(title, item.value(QLatin1String("url")).toString(), added));
        } else if (type == QLatin1String("folder")) {
            const QJsonArray inner = item.value(QLatin1String("children")).toArray();
            if (depth >= MaxBookmarkDepth) {
                AddChildren(inner, into, depth);
                continue;
            }
            BookmarkNode folder = BookmarkNode::Folder(title, added);
            AddChildren(inner, folder, depth + 1);
            into.children.push_back(std::move(folder));
        }
    }
}

// Reports failure only through error and leaves the result empty; callers test the error text, not
// the byte count.
QByteArray ReadSmallFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    // Checked before readAll so that an oversized file is never loaded into memory.
    if (file.size() > MaxFileSize) {
        *error = QStringLiteral("file too large: %1").arg(path);
        return {};
    }
    return file.readAll();
}

// "Profile 2" before "Profile 10": runs of digits compare by their value.
bool NaturalLess(const QString& a, const QString& b)
{
    // Trace "Profile 2" against "Profile 10": the eight characters "Profile " match one by one,
    // then the digit runs "2" and "10" are read as 2 and 10, and 2 < 10 gives true. Runs of equal
    // value, such as "02" and "2", compare equal, and scanning continues after them.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype si = i;
            const qsizetype sj = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const qulonglong x = a.mid(si, i - si).toULongLong();
            const qulonglong y = b.mid(sj, j - sj).toULongLong();
            if (x != y)
                return x < y;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one string runs out, the one with fewer characters left is the smaller, so a prefix
    // sorts first; equal strings give false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

}  // namespace

// Microseconds are first cut to milliseconds, then shifted to the Unix epoch: 13300000000000000
// becomes 13300000000000 ms, minus 11644473600000, giving 1655526400000 ms after 1970 UTC.
QDateTime ChromiumTime(const QString& microsecondsSince1601)
{
    bool ok = false;
    const qint64 micros = microsecondsSince1601.toLongLong(&ok);
    if (!ok || micros <= 0)
        return {};
    return QDateTime::fromMSecsSinceEpoch(micros / 1000 - Epoch1601ToUnixMs, Qt::UTC);
}

BookmarkRead ParseChromiumBookmarks(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A file that is not a JSON object fails the whole read; a valid object without "roots"
    // instead gives an empty, successful read.
    if (!document.isObject())
        return BookmarkRead::Failure(parseError.errorString());
    const QJsonObject roots = document.object().value(QLatin1String("roots")).toObject();
    BookmarkRead read;
    for (const Root& root : Roots) {
        const QJsonObject item = roots.value(QLatin1String(root.key)).toObject();
        BookmarkNode folder = BookmarkNode::Folder(
            QString::fromUtf8(root.name), ChromiumTime(item.value(QLatin1String("date_added")).toString()));
        // Starts at depth 1 because the root folder itself is the first level.
        AddChildren(item.value(QLatin1String("children")).toArray(), folder, 1);
        if (!folder.children.empty())
            read.root.children.push_back(std::move(folder));
    }
    return read;
}

BookmarkRead ReadChromiumBookmarks(const QString& bookmarksFile)
{
    QString error;
    const QByteArray json = ReadSmallFile(bookmarksFile, &error);
    if (!error.isEmpty())
        return BookmarkRead::Failure(error);
    return ParseChromiumBookmarks(json);
}

std::vector<BrowserProfile> ChromiumProfiles(const QString& userDataFolder)
{
    const QDir base(userDataFolder);
    std::vector<BrowserProfile> profiles;
    const auto hasBookmarks = [&base](const QString& folder) {
        return QFileInfo(base.filePath(folder + QStringLiteral("/Bookmarks"))).isFile();
    };

    // Errors reading Local State are not reported: a missing or unreadable file leaves an empty
    // object, and the folder listing below takes over.
    QString error;
    const QJsonObject profile =
        QJsonDocument::fromJson(ReadSmallFile(base.filePath(QStringLiteral("Local State")), &error))
            .object()
            .value(QLatin1String("profile"))
            .toObject();
    const QString lastUsed = profile.value(QLatin1String("last_used")).toString();
    const QJsonObject cache = profile.value(QLatin1String("info_cache")).toObject();
    QStringList folders = cache.keys();
    // The listing can also yield folders that are not profiles; the Bookmarks check below drops
    // them.
    if (folders.isEmpty())
        folders = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Default first, then "Profile 2" before "Profile 10", as the browser numbers them.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        const bool aDefault = a == QLatin1String("Default");
        const bool bDefault = b == QLatin1String("Default");
        if (aDefault != bDefault)
            return aDefault;
        return NaturalLess(a, b);
    });

    for (const QString& folder : folders) {
        // A key of Local State is a folder name below the user data folder, never a path elsewhere.
        if (folder.contains(QLatin1Char('/')) || folder.contains(QLatin1Char('\\')) ||
            folder.startsWith(QLatin1Char('.')) || !hasBookmarks(folder))
            continue;
        BrowserProfile entry;
        entry.folder = base.filePath(folder);
        // The name comes from the profile's info_cache entry; a missing or blank name falls back
        // to the folder name.
        entry.name = cache.value(folder).toObject().value(QLatin1String("name")).toString().trimmed();
        if (entry.name.isEmpty())
            entry.name = folder;
        // With no last_used recorded, "Default" is treated as the default profile; otherwise only
        // the last used folder is.
        entry.isDefault = lastUsed.isEmpty() ? folder == QLatin1String("Default") : folder == lastUsed;
        profiles.push_back(std::move(entry));
    }
    // Two profiles the user gave the same name would end up in one folder of ours: tell them apart.
    QHash<QString, int> uses;
    // Counts each display name; entries that share one get their folder name appended, so two
    // "Work" profiles become "Work (Default)" and "Work (Profile 3)".
    for (const BrowserProfile& entry : profiles)
        ++uses[entry.name];
    for (BrowserProfile& entry : profiles) {
        if (uses.value(entry.name) > 1)
            entry.name += QStringLiteral(" (%1)").arg(QFileInfo(entry.folder).fileName());
    }
    // When no kept profile is the default, for instance because last_used names a folder without a
    // Bookmarks file, the first one takes the flag; after sorting, that is "Default" whenever it
    // was kept.
    if (!profiles.empty() &&
        std::none_of(profiles.begin(), profiles.end(), [](const BrowserProfile& p) { return p.isDefault; }))
        profiles.front().isDefault = true;
    return profiles;
}
