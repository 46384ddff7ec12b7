#pragma once
// A private application folder holding a copy of the shipped empty Favorites.db, its settings and the
// favourites store over it, with every seam caught (testing::IsolatedApp).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/db/Database.h"
#include "core/settings/Settings.h"
#include "logic/favorites/FavoritesStore.h"
#include "support/IsolatedApp.h"

using testing::IsolatedApp;

class FavFixture final {
public:
    FavFixture() : app({QStringLiteral("Favorites.db")}), ok(app.isValid())
    {
        settings = &app.settings();
        store = &app.favorites();
    }
    QString dbPath() const { return app.path(QStringLiteral("Favorites.db")); }
    QString path(const QString& name) const { return app.path(name); }

    // Rows of a statement on a connection of its own, each row's fields joined by "|".
    QStringList rows(const QString& sql, const QVariant& params = {}) const
    {
        SqlConnection connection;
        QStringList out;
        if (!connection.open(dbPath(), QString::fromLatin1(DatabasePassword)))
            return {QStringLiteral("<cannot open>")};
        SqlQuery query(connection);
        query.open(sql, params);
        for (query.first(); !query.eof(); query.next()) {
            QStringList fields;
            for (const QString& field : query.fieldNames())
                fields << query.text(field);
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    // Fills the table on a connection of its own: each entry "ClassId|ClassName|RootId|IsDir|FavUrl".
    void seed(const QStringList& entries) const
    {
        SqlConnection connection;
        QVERIFY(connection.open(dbPath(), QString::fromLatin1(DatabasePassword)));
        for (const QString& entry : entries) {
            const QStringList f = entry.split(QLatin1Char('|'));
            QVERIFY2(connection.exec(
                         QStringLiteral("insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, "
                                        "IcoId, AddDateTime, FavMd5) values (?, ?, ?, 0, ?, ?, 0, "
                                        "'2020-01-02 03:04:05', '')"),
                         QVariantList{f[0].toInt(), f[1], f[2].toInt(), f[3].toInt(), f.value(4)}),
                     qPrintable(entry));
        }
    }

    IsolatedApp app;  // the folder, its model objects and the seams
    bool ok = false;
    Settings* settings;     // config.ini of the folder
    FavoritesStore* store;  // Favorites.db of the folder
};

// Writes a shortcut file as browsers do (CR LF, section [InternetShortcut]).
inline void WriteShortcut(const QString& path, const QString& url)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[DEFAULT]\r\nBASEURL=" + url.toUtf8() + "\r\n[InternetShortcut]\r\nURL=" + url.toUtf8() +
               "\r\nIconIndex=0\r\n");
}
