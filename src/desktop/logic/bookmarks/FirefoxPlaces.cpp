/*
 * Lists Firefox-family profiles from profiles.ini and reads a profile's bookmarks out of its
 * places.sqlite. FirefoxProfiles parses the ini with ReadIni, resolves each Profile section's
 * folder, keeps those that hold a places.sqlite, and marks a default, preferring the choice of an
 * Install section. ReadFirefoxPlaces copies the database and its write-ahead log into a temporary
 * folder and opens the copy. It loads every bookmark row grouped by parent, then builds one
 * fixed-name folder per known root GUID with the recursive AddChildren.
 */
#include "logic/bookmarks/FirefoxPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include "core/db/Database.h"
#include "core/settings/Conversion.h"

namespace {

// moz_bookmarks.type
constexpr int TypeAddress = 1;
// The moz_bookmarks.type values that are read; AddChildren skips rows of any other type.
constexpr int TypeFolder = 2;

// guid identifies the root row in moz_bookmarks; name is the folder name given to that root in the
// result.
struct Root {
    const char* guid;
    const char* name;
};
// In the order the browser shows them; the names are ours, the file keeps short internal ones.
const Root Roots[] = {
    {"toolbar_____", "书签工具栏"},
    {"menu________", "书签菜单"},
    {"unfiled_____", "其他书签"},
    {"mobile______", "移动设备书签"},
};

// One moz_bookmarks row joined with its place; title and url already carry the query's fallbacks.
struct Row {
    qint64 id = 0;
    int type = 0;
    QString title;
    QString url;
    QDateTime added;
};

// A small reader for profiles.ini: sections of key=value lines, UTF-8.
using IniSections = std::vector<std::pair<QString, QHash<QString, QString>>>;

// An unreadable file gives no sections. Key lines before the first section, lines without "=" and
// lines that begin with "=" are ignored. A repeated key within one section keeps its last value,
// since QHash::insert replaces the earlier one.
IniSections ReadIni(const QString& path)
{
    IniSections sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !sections.empty())
            sections.back().second.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

// IsRelative counts as "1" when absent, so Path=Profiles/x under ~/.mozilla/firefox resolves to
// ~/.mozilla/firefox/Profiles/x. A section without Path gives "", and the caller skips it.
QString ProfileFolder(const QDir& base, const QHash<QString, QString>& keys)
{
    const QString path = keys.value(QStringLiteral("Path"));
    if (path.isEmpty())
        return {};
    if (keys.value(QStringLiteral("IsRelative"), QStringLiteral("1")) == QLatin1String("1"))
        return QDir::cleanPath(base.filePath(path));
    return QDir::cleanPath(path);
}

// Microseconds since 1970 UTC, cut to milliseconds; zero or a negative value means no time.
QDateTime PrTime(qint64 microseconds)
{
    if (microseconds <= 0)
        return {};
    return QDateTime::fromMSecsSinceEpoch(microseconds / 1000, Qt::UTC);
}

// Copies the database and its log; the log first, so that a checkpoint between the two copies only makes
// the database copy newer, never older than the log that is replayed onto it.
bool CopyDatabase(const QString& from, const QString& to, QString* error)
{
    // The log suffix comes first in the list to keep the order the comment above requires. A
    // source file that does not exist is skipped, so a database without a log copies only itself.
    for (const QString& suffix : {QStringLiteral("-wal"), QString()}) {
        if (!QFileInfo::exists(from + suffix))
            continue;
        QFile source(from + suffix);
        if (!source.copy(to + suffix)) {
            *error = source.errorString();
            return false;
        }
        // A copy keeps the source's permissions; the engine must be able to write the copy to replay its log.
        QFile::setPermissions(to + suffix, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

// seen holds every id already placed, so a row reached twice through its parent links is emitted
// once, and the recursion ends even if those links form a loop. Folders follow the same depth rule
// as the Chromium reader: past MaxBookmarkDepth a folder's contents go into the current node.
void AddChildren(qint64 parent, const QHash<qint64, std::vector<Row>>& children, BookmarkNode& into,
                 int depth, QSet<qint64>& seen)
{
    const auto it = children.constFind(parent);
    if (it == children.cend())
        return;
    for (const Row& row : *it) {
        if (seen.contains(row.id))
            continue;
        seen.insert(row.id);
        if (row.type == TypeAddress) {
            // Saved searches ("place:" queries) are views of the history, not addresses.
            if (row.url.isEmpty() || row.url.startsWith(QLatin1String("place:")))
                continue;
            into.children.push_back(BookmarkNode::Address(row.title, row.url, row.added));
        } else if (row.type == TypeFolder) {
            if (depth >= MaxBookmarkDepth) {
                AddChildren(row.id, children, into, depth, seen);
                continue;
            }
            BookmarkNode folder = BookmarkNode::Folder(row.title, row.added);
            AddChildren(row.id, children, folder, depth + 1, seen);
            into.children.push_back(std::move(folder));
        }
    }
}

}  // namespace

std::vector<BrowserProfile> FirefoxProfiles(const QString& browserFolder)
{
    const QDir base(browserFolder);
    const IniSections ini = ReadIni(base.filePath(QStringLiteral("profiles.ini")));
    QString installDefault;
    // The first Install section with a non-empty Default decides. Its value is joined to the
    // browser folder like a relative Path, and QDir::filePath leaves an absolute value unchanged.
    for (const auto& [name, keys] : ini) {
        if (name.startsWith(QLatin1String("Install")) && installDefault.isEmpty() &&
            !keys.value(QStringLiteral("Default")).isEmpty())
            installDefault = QDir::cleanPath(base.filePath(keys.value(QStringLiteral("Default"))));
    }
    std::vector<BrowserProfile> profiles;
    QString markedDefault;
    for (const auto& [name, keys] : ini) {
        if (!name.startsWith(QLatin1String("Profile")))
            continue;
        const QString folder = ProfileFolder(base, keys);
        // A section is skipped when its folder cannot be resolved or holds no places.sqlite, so
        // such profiles never count.
        if (folder.isEmpty() || !QFileInfo(folder + QStringLiteral("/places.sqlite")).isFile())
            continue;
        BrowserProfile profile;
        profile.folder = folder;
        profile.name = keys.value(QStringLiteral("Name"));
        if (profile.name.isEmpty())
            profile.name = QFileInfo(folder).fileName();
        // Only the first Profile section with Default=1 is remembered; it is used when no Install
        // section made a choice.
        if (keys.value(QStringLiteral("Default")) == QLatin1String("1") && markedDefault.isEmpty())
            markedDefault = folder;
        profiles.push_back(std::move(profile));
    }
    const QString chosen = !installDefault.isEmpty() ? installDefault : markedDefault;
    bool found = false;
    // At most one profile gets the flag: the first whose folder equals the chosen path. If none
    // matches, the first profile takes it.
    for (BrowserProfile& profile : profiles) {
        profile.isDefault = !found && profile.folder == chosen;
        found = found || profile.isDefault;
    }
    if (!found && !profiles.empty())
        profiles.front().isDefault = true;
    return profiles;
}

BookmarkRead ReadFirefoxPlaces(const QString& profileFolder)
{
    const QString original = QDir(profileFolder).filePath(QStringLiteral("places.sqlite"));
    if (!QFileInfo(original).isFile())
        return BookmarkRead::Failure(QStringLiteral("no such file: %1").arg(original));
    // A private copy is read rather than the profile's own file, so the database engine never
    // opens the browser's database. The connection below is declared after scratch, so it is
    // destroyed before the temporary folder is removed.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return BookmarkRead::Failure(scratch.errorString());
    const QString copy = scratch.filePath(QStringLiteral("places.sqlite"));
    QString error;
    if (!CopyDatabase(original, copy, &error))
        return BookmarkRead::Failure(error);

    SqlConnection connection;
    if (!connection.openUnencrypted(copy, &error))
        return BookmarkRead::Failure(error);
    // children maps each parent id to its rows in display order, since the query sorts by parent,
    // then position, then id. rootIds maps every row's guid to its id, though only the root guids
    // are looked up.
    QHash<qint64, std::vector<Row>> children;
    QHash<QString, qint64> rootIds;
    try {
        SqlQuery query(connection);
        // A bookmark without a title of its own shows the page's title, and failing that its address.
        query.open(QStringLiteral(
            "select b.id as Id, b.type as Type, b.parent as Parent, b.guid as Guid, b.dateAdded as Added, "
            "coalesce(nullif(b.title, ''), nullif(p.title, ''), p.url, '') as Title, "
            "coalesce(p.url, '') as Url "
            "from moz_bookmarks b left join moz_places p on p.id = b.fk order by b.parent, b.position, "
            "b.id"));
        for (query.first(); !query.eof(); query.next()) {
            Row row;
            row.id = query.integer(QStringLiteral("Id"));
            row.type = int(query.integer(QStringLiteral("Type")));
            row.title = query.text(QStringLiteral("Title"));
            row.url = query.text(QStringLiteral("Url"));
            row.added = PrTime(query.integer(QStringLiteral("Added")));
            rootIds.insert(query.text(QStringLiteral("Guid")), row.id);
            children[query.integer(QStringLiteral("Parent"))].push_back(std::move(row));
        }
    } catch (const NimboError& e) {
        return BookmarkRead::Failure(e.message());
    }

    BookmarkRead read;
    QSet<qint64> seen;
    for (const Root& root : Roots) {
        const auto id = rootIds.constFind(QString::fromLatin1(root.guid));
        if (id == rootIds.cend())
            continue;
        // Marking the root as seen keeps it from being placed again inside its own tree.
        seen.insert(*id);
        BookmarkNode folder = BookmarkNode::Folder(QString::fromUtf8(root.name));
        AddChildren(*id, children, folder, 1, seen);
        // A root with nothing kept under it, such as one holding only saved searches, is left out.
        if (!folder.children.empty())
            read.root.children.push_back(std::move(folder));
    }
    return read;
}
