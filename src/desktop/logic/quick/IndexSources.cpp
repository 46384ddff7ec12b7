/*
 * Builds the quick launcher's entries from each source. Favourites from Favorites.db are appended
 * straight into an EntryStore, while the tools list, App.db's categories and web applications, and
 * the fixed tabs and commands come back as vectors. Each entry goes through Prepare, either
 * through Prepared or through FavoriteEntry. The database readers report failure through the
 * optional error string. ReadAppCatalog catches NimboError around its queries, and ReadEngines
 * catches it only around the count.
 */
#include "logic/quick/IndexSources.h"

#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/tools/ToolsRecord.h"
#include "logic/SearchEngines.h"
#include "logic/favorites/FavRecords.h"

#include <QHash>

namespace quick {
namespace {

// Takes the entry by value, so callers can move theirs in and get the prepared one back.
Entry Prepared(Entry entry)
{
    Prepare(entry);
    return entry;
}

}  // namespace

SourceFiles SourceFiles::InAppFolder()
{
    // App.db is shipped with the program and only read; the others are the user's data.
    const QString data = GetAppPath();
    return {data + QStringLiteral("Favorites.db"), GetProgramPath() + QStringLiteral("App.db")};
}

void ReadFavoriteEntries(const QString& databasePath, EntryStore& into, QString* error)
{
    SqlConnection connection;
    if (!connection.open(databasePath, QString::fromLatin1(DatabasePassword), error))
        return;
    // Row by row: holding fifty thousand rows at once would cost the resident program more than the index.
    QHash<qint64, QString> folderNames;
    // Folder names are read in a first pass, so the second pass can name each folder's parent by
    // its RootId. A failure here returns before anything is appended.
    if (!ForEachRow(
            connection, QStringLiteral("select ClassId, ClassName from Fav where IsDir <> 0"),
            [&folderNames](const QVariantList& row) {
                folderNames.insert(row[0].toLongLong(), row[1].toString());
            },
            error))
        return;
    // The store's size before the second pass, so that a failed read can be rolled back to it.
    const int before = static_cast<int>(into.size());
    const bool read = ForEachRow(
        connection, QStringLiteral("select ClassId, ClassName, RootId, IsDir, FavUrl from Fav"),
        [&](const QVariantList& row) {
            const bool folder = row[3].toLongLong() != 0;
            into.append(FavoriteEntry(
                static_cast<int>(row[0].toLongLong()), row[1].toString(), folder, row[4].toString(),
                folder ? folderNames.value(row[2].toLongLong(), FavRootName) : QString()));
        },
        error);
    // A database that breaks off part way gives nothing rather than some of its rows, as it did when the
    // rows were collected first.
    if (!read)
        into.truncate(before);
}

Entry FavoriteEntry(int classId, const QString& name, bool folder, const QString& url,
                    const QString& parentName)
{
    Entry entry;
    entry.id = classId;
    entry.name = name;
    entry.kind = folder ? EntryKind::Folder : EntryKind::Favorite;
    // A folder has no target. A web address shows its url as the second line, and the url is also
    // its target.
    if (folder) {
        entry.detail = parentName;
    } else {
        entry.target = url;
        entry.detail = entry.target;
    }
    Prepare(entry);
    return entry;
}

std::vector<Entry> ReadToolEntries(const ToolsList& tools)
{
    // As the tools row takes a broken count: no tools.
    const int count = tools.count();
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const ToolEntry tool = tools.entry(i);
        Entry entry;
        entry.kind = EntryKind::Tool;
        entry.id = i;
        entry.name = tool.name;
        entry.target = tool.exe;
        entry.icon = tool.icon;
        entry.detail = entry.target;
        // A tool with neither name nor exe is skipped, but ids stay the list index i. With an
        // empty tool at 1, the kept tools have ids 0 and 2.
        if (entry.name.isEmpty() && entry.target.isEmpty())
            continue;
        entries.push_back(Prepared(std::move(entry)));
    }
    return entries;
}

AppCatalog ReadAppCatalog(const QString& databasePath, QString* error)
{
    SqlConnection connection;
    if (!connection.open(databasePath, QString::fromLatin1(DatabasePassword), error))
        return {};
    AppCatalog catalog;
    SqlQuery query(connection);
    try {
        static const char* const tabNames[] = {"网站导航", "常用软件", "应用宝库"};
        static const int tabTags[] = {1, 5, 6};
        QHash<qint64, QString> categoryNames;
        query.open(QStringLiteral("select ClassId, ClassName, nFlag from DBClass order by nFlag, ClassId"));
        for (query.first(); !query.eof(); query.next()) {
            const qint64 flag = query.integer(QStringLiteral("nFlag"));
            // Only nFlag 0 to 2 index tabNames and tabTags, so flag 2 gives tab 6. Only flag 2
            // categories are remembered for naming the applications' detail.
            if (flag < 0 || flag > 2)
                continue;
            Entry entry;
            entry.kind = EntryKind::Category;
            entry.id = static_cast<int>(query.integer(QStringLiteral("ClassId")));
            entry.name = query.text(QStringLiteral("ClassName"));
            entry.tab = tabTags[flag];
            entry.detail = QString::fromUtf8(tabNames[flag]);
            if (flag == 2)
                categoryNames.insert(entry.id, entry.name);
            catalog.entries.push_back(Prepared(std::move(entry)));
        }
        query.open(
            QStringLiteral("select ClassId, AppName, AppUrl, AppWidth, AppHeight, AppIco from DAApp order by "
                           "ClassId, nOrder"));
        for (query.first(); !query.eof(); query.next()) {
            Entry entry;
            entry.kind = EntryKind::Application;
            // The id is the index at which this application's icon is pushed just below, so
            // icons[id] is its AppIco.
            entry.id = static_cast<int>(catalog.icons.size());
            entry.name = query.text(QStringLiteral("AppName"));
            entry.target = query.text(QStringLiteral("AppUrl"));
            entry.width = static_cast<int>(query.integer(QStringLiteral("AppWidth")));
            entry.height = static_cast<int>(query.integer(QStringLiteral("AppHeight")));
            // The second line names the category: the address of a portal page says little.
            entry.detail = categoryNames.value(query.integer(QStringLiteral("ClassId")));
            catalog.icons.push_back(query.blob(QStringLiteral("AppIco")));
            catalog.entries.push_back(Prepared(std::move(entry)));
        }
    } catch (const NimboError& failure) {
        if (error)
            *error = failure.message();
    }
    return catalog;
}

std::vector<Entry> FixedEntries()
{
    struct Fixed {
        EntryKind kind;
        int id;
        const char* name;
        const char* detail;
    };
    static const Fixed fixed[] = {
        {EntryKind::Tab, 1, "网站导航", "主窗口"},
        {EntryKind::Tab, 2, "网址收藏", "主窗口"},
        {EntryKind::Tab, 3, "时尚购物", "主窗口"},
        {EntryKind::Tab, 4, "游戏娱乐", "主窗口"},
        {EntryKind::Tab, 5, "常用软件", "主窗口"},
        {EntryKind::Tab, 6, "应用宝库", "主窗口"},
        {EntryKind::Command, static_cast<int>(Command::Settings), "软件设置", "命令"},
        {EntryKind::Command, static_cast<int>(Command::About), "关于我们", "命令"},
        {EntryKind::Command, static_cast<int>(Command::Update), "在线升级", "命令"},
        {EntryKind::Command, static_cast<int>(Command::Quit), "退出", "命令"},
    };
    std::vector<Entry> entries;
    for (const Fixed& item : fixed) {
        Entry entry;
        entry.kind = item.kind;
        entry.id = item.id;
        // A tab's id doubles as the tab it opens. Commands get tab 0.
        entry.tab = item.kind == EntryKind::Tab ? item.id : 0;
        entry.name = QString::fromUtf8(item.name);
        entry.detail = QString::fromUtf8(item.detail);
        entries.push_back(Prepared(std::move(entry)));
    }
    return entries;
}

std::vector<Engine> ReadEngines(const SearchEngines& source)
{
    int count = 0;
    try {
        // A negative count is read as no engines. A throw returns no engines at all.
        count = qMax(0, source.count());
    } catch (const NimboError&) {
        return {};  // as the search menu takes a broken count
    }
    std::vector<Engine> engines;
    for (int i = 0; i < count; ++i) {
        const SearchEngine found = source.engine(i);
        Engine engine{i, found.title, found.url};
        // An engine without a title or a url template is dropped, but the kept ones keep their
        // index i in Search.db.
        if (!engine.title.isEmpty() && !engine.urlTemplate.isEmpty())
            engines.push_back(std::move(engine));
    }
    return engines;
}

}  // namespace quick
