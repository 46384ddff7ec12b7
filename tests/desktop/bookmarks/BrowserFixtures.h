#pragma once
// Small browser profiles made on the spot: a Chromium-family user data folder, a Firefox places database.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

#include "core/db/Database.h"
#include "logic/bookmarks/BookmarkNode.h"

inline void WriteFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// Chromium node builders. Times are microseconds since 1601 as text, as the browser writes them.
inline QJsonObject ChromiumUrl(const QString& name, const QString& url,
                               const QString& added = "13300000000000000")
{
    return {{"type", "url"}, {"name", name}, {"url", url}, {"date_added", added}};
}
inline QJsonObject ChromiumFolder(const QString& name, const QJsonArray& children)
{
    return {{"type", "folder"}, {"name", name}, {"children", children}, {"date_added", "13300000000000000"}};
}
inline QByteArray ChromiumBookmarksJson(const QJsonArray& bar, const QJsonArray& other = {},
                                        const QJsonArray& synced = {})
{
    const auto root = [](const char* name, const QJsonArray& children) {
        return QJsonObject{{"type", "folder"}, {"name", name}, {"children", children}};
    };
    const QJsonObject roots{{"bookmark_bar", root("Bookmarks bar", bar)},
                            {"other", root("Other bookmarks", other)},
                            {"synced", root("Mobile bookmarks", synced)}};
    return QJsonDocument(QJsonObject{{"checksum", "0"}, {"roots", roots}, {"version", 1}}).toJson();
}
// Local State naming the profiles: folder -> shown name.
inline void WriteChromiumLocalState(const QString& userData, const QList<QPair<QString, QString>>& profiles,
                                    const QString& lastUsed = {})
{
    QJsonObject cache;
    for (const auto& [folder, name] : profiles)
        cache.insert(folder, QJsonObject{{"name", name}});
    QJsonObject profile{{"info_cache", cache}};
    if (!lastUsed.isEmpty())
        profile.insert("last_used", lastUsed);
    WriteFile(userData + "/Local State", QJsonDocument(QJsonObject{{"profile", profile}}).toJson());
}

// A places.sqlite with the tables and roots the browser makes, kept open in write-ahead-log mode with
// automatic checkpoints off, so every change stays in places.sqlite-wal as long as this object lives.
class PlacesFixture final {
public:
    explicit PlacesFixture(const QString& profileFolder)
    {
        QDir().mkpath(profileFolder);
        path = profileFolder + "/places.sqlite";
        QString error;
        ok = db.createUnencrypted(path, &error);
        QVERIFY2(ok, qPrintable(error));
        // The schema goes into the main file; what is added afterwards lives only in the log.
        exec("create table moz_places (id integer primary key, url text, title text)");
        exec(
            "create table moz_bookmarks (id integer primary key, type integer, fk integer, parent integer, "
            "position integer, title text, dateAdded integer, guid text)");
        exec("pragma journal_mode=wal");
        exec("pragma wal_autocheckpoint=0");
        // The roots as the browser names them, below the root of all (id 1).
        folder(1, 0, 0, "", "root________");
        folder(2, 1, 0, "menu", "menu________");
        folder(3, 1, 1, "toolbar", "toolbar_____");
        folder(4, 1, 2, "tags", "tags________");
        folder(5, 1, 3, "unfiled", "unfiled_____");
        folder(6, 1, 4, "mobile", "mobile______");
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        QString error;
        QVERIFY2(db.exec(sql, params, &error), qPrintable(sql + ": " + error));
    }
    void folder(int id, int parent, int position, const QString& title, const QString& guid = {})
    {
        exec(
            "insert into moz_bookmarks (id, type, fk, parent, position, title, dateAdded, guid) "
            "values (?, 2, null, ?, ?, ?, 1600000000000000, ?)",
            {id, parent, position, title, guid.isEmpty() ? QString("guid%1").arg(id) : guid});
    }
    void address(int id, int parent, int position, const QVariant& title, const QString& url,
                 const QString& pageTitle = {})
    {
        exec("insert into moz_places (id, url, title) values (?, ?, ?)", {id, url, pageTitle});
        exec(
            "insert into moz_bookmarks (id, type, fk, parent, position, title, dateAdded, guid) "
            "values (?, 1, ?, ?, ?, ?, 1600000000000000, ?)",
            {id, id, parent, position, title, QString("guid%1").arg(id)});
    }

    QString path;
    bool ok = false;
    SqlConnection db;
};

// profiles.ini listing profiles relative to the Firefox folder: each entry "Name|Path".
inline void WriteProfilesIni(const QString& firefoxFolder, const QStringList& profiles,
                             const QString& installDefault = {})
{
    QByteArray ini = "[General]\nStartWithLastProfile=1\n\n";
    for (int i = 0; i < profiles.size(); ++i) {
        const QStringList f = profiles[i].split('|');
        ini += QString("[Profile%1]\nName=%2\nIsRelative=1\nPath=%3\n\n").arg(i).arg(f[0], f[1]).toUtf8();
    }
    if (!installDefault.isEmpty())
        ini += "[Install4F96D1932A9F858E]\nDefault=" + installDefault.toUtf8() + "\nLocked=1\n";
    WriteFile(firefoxFolder + "/profiles.ini", ini);
}

// The tree as lines "depth title <url>", for comparing whole trees in one go.
inline QStringList Outline(const BookmarkNode& node, int depth = 0)
{
    QStringList lines;
    for (const BookmarkNode& child : node.children) {
        lines << QString(depth * 2, ' ') + child.title + (child.isFolder ? "/" : " <" + child.url + ">");
        if (child.isFolder)
            lines += Outline(child, depth + 1);
    }
    return lines;
}
