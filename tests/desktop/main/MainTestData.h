#pragma once
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "support/IsolatedApp.h"

// A category row of DBClass.
struct CategoryRow {
    int classId;
    QString name;
    int flag;
    QString url;
};

// Writes an App.db with the given categories (the tables as the shipped file has them).
inline bool MakeAppDb(const QString& path, const QList<CategoryRow>& rows)
{
    SqlConnection db;
    QString error;
    if (!db.create(path, QString::fromLatin1(DatabasePassword), &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    bool ok = db.exec(QStringLiteral("CREATE TABLE DBClass (ClassId INTEGER PRIMARY KEY, ClassName TEXT, "
                                     "nFlag INTEGER, sUrl TEXT)")) &&
              db.exec(QStringLiteral("CREATE TABLE DAApp (ClassId INTEGER, nOrder INTEGER, AppName TEXT, "
                                     "AppUrl TEXT, AppWidth INTEGER, AppHeight INTEGER, AppIco BLOB)"));
    for (const CategoryRow& row : rows) {
        ok = ok && db.exec(QStringLiteral(
                               "insert into DBClass (ClassId, ClassName, nFlag, sUrl) values (?, ?, ?, ?)"),
                           QVariantList{row.classId, row.name, row.flag, row.url});
    }
    return ok;
}

// A private application folder (testing::IsolatedApp) with the Search.db and App.db a test writes.
class TestAppFolder final {
public:
    QString path(const QString& name) const { return app_.path(name); }
    // The program's model objects over this folder, made at the first call.
    AppModel model() { return app_.model(); }
    // The isolation under the folder: what the window told, opened and started, and variables of the test.
    testing::IsolatedApp& app() { return app_; }
    void writeSearchDb(int count, int selected)
    {
        const QString db = path(QStringLiteral("Search.db"));
        WriteIniValue("Search", "Count", QString::number(count), db);
        WriteIniValue("Search", "IsSelect", QString::number(selected), db);
        for (int i = 0; i < count; ++i) {
            WriteIniValue("Search", QStringLiteral("title%1").arg(i), QStringLiteral("Engine%1").arg(i), db);
            WriteIniValue("Search", QStringLiteral("titleBtn%1").arg(i), QStringLiteral("Search%1").arg(i),
                          db);
            WriteIniValue("Search", QStringLiteral("url%1").arg(i),
                          QStringLiteral("https://e%1.test/?q=%s").arg(i), db);
        }
    }

private:
    testing::IsolatedApp app_;
};
