/*
 * Writes the generated data files. Each database is built at `outPath + ".new"`. `createDb` reads
 * the schema, deletes any stale temporary file, creates the database with `DatabasePassword` and
 * runs each schema statement. `fillCatalog` then inserts the categories and applications between
 * BEGIN and COMMIT. The connection's scope ends before `replaceWith` moves the temporary file over
 * the target, and the temporary file is deleted on any failure. `WriteGbkIni` uses `QSaveFile` for
 * the same all-or-nothing result.
 */
#include "DataFiles.h"

#include <QFile>
#include <QSaveFile>

#include "AppIcon.h"
#include "Catalog.h"
#include "GbkText.h"
#include "core/db/Database.h"

namespace {

bool readFile(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Statements of a schema file, split at semicolons; "--" comments dropped.
QStringList schemaStatements(const QByteArray& text)
{
    QString sql;
    for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--"))) {
            sql += line + QLatin1Char('\n');
        }
    }
    QStringList statements;
    for (const QString& s : sql.split(QLatin1Char(';'))) {
        if (!s.trimmed().isEmpty()) {
            statements << s.trimmed();
        }
    }
    return statements;
}

// A fresh encrypted database at tempPath holding the schema.
bool createDb(SqlConnection& db, const QString& schemaPath, const QString& tempPath, QString& error)
{
    QByteArray schema;
    if (!readFile(schemaPath, schema, error)) {
        return false;
    }
    // A leftover file from an earlier run is deleted so the database is created fresh.
    QFile::remove(tempPath);
    if (!db.create(tempPath, QString::fromLatin1(DatabasePassword), &error)) {
        return false;
    }
    for (const QString& statement : schemaStatements(schema)) {
        if (!db.exec(statement, {}, &error)) {
            error = QStringLiteral("%1: %2").arg(schemaPath, error);
            return false;
        }
    }
    return true;
}

bool replaceWith(const QString& tempPath, const QString& outPath, QString& error)
{
    // The target is deleted first because `QFile::rename` does not overwrite an existing file. If
    // the rename then fails, the old target is already gone and the temporary file is deleted too.
    QFile::remove(outPath);
    if (!QFile::rename(tempPath, outPath)) {
        error = QStringLiteral("cannot write %1").arg(outPath);
        QFile::remove(tempPath);
        return false;
    }
    return true;
}

bool fillCatalog(SqlConnection& db, const Catalog& catalog, const QString& portalUrl, QString& error)
{
    // All inserts share one transaction. On failure the function returns without COMMIT, and the
    // caller deletes the temporary file.
    if (!db.exec(QStringLiteral("BEGIN"), {}, &error)) {
        return false;
    }
    for (const CatalogClass& c : catalog.classes) {
        if (!db.exec(
                QStringLiteral("INSERT INTO DBClass (ClassId, ClassName, nFlag, sUrl) VALUES (?, ?, ?, ?)"),
                QVariantList{c.classId, c.name, c.flag, c.url}, &error)) {
            return false;
        }
    }
    for (const CatalogApp& a : catalog.apps) {
        // `owner` cannot be null here, because `ReadCatalog` accepts an app only after a flag-2
        // class, which must carry a valid colour.
        const CatalogClass* owner = catalog.findClass(a.classId);
        // The first app of a category has order 1 and so gets variant 0.
        const QByteArray icon = EncodeBmp24(PaintAppIcon(owner->iconColour, a.order - 1, a.glyph));
        // A slug "mail" gives the base address followed by "apps/mail/index.html".
        const QString url = portalUrl + QStringLiteral("apps/%1/index.html").arg(a.slug);
        if (!db.exec(
                QStringLiteral("INSERT INTO DAApp (ClassId, nOrder, AppName, AppUrl, AppWidth, AppHeight, "
                               "AppIco) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{a.classId, a.order, a.name, url, a.width, a.height, icon}, &error)) {
            return false;
        }
    }
    return db.exec(QStringLiteral("COMMIT"), {}, &error);
}

}  // namespace

bool WriteAppDb(const QString& catalogPath, const QString& schemaPath, const QString& portalUrl,
                const QString& outPath, QString& error)
{
    Catalog catalog;
    if (!ReadCatalog(catalogPath, catalog, error)) {
        return false;
    }
    QString base = portalUrl;
    // A trailing slash is added so the relative part joins cleanly.
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    const QString tempPath = outPath + QStringLiteral(".new");
    bool ok;
    {
        SqlConnection db;
        ok = createDb(db, schemaPath, tempPath, error) && fillCatalog(db, catalog, base, error);
    }
    if (!ok) {
        QFile::remove(tempPath);
        return false;
    }
    return replaceWith(tempPath, outPath, error);
}

bool WriteEmptyDb(const QString& schemaPath, const QString& outPath, QString& error)
{
    const QString tempPath = outPath + QStringLiteral(".new");
    bool ok;
    {
        SqlConnection db;
        ok = createDb(db, schemaPath, tempPath, error);
    }
    if (!ok) {
        QFile::remove(tempPath);
        return false;
    }
    return replaceWith(tempPath, outPath, error);
}

bool WriteGbkIni(const QString& sourcePath, const QString& outPath, QString& error)
{
    QByteArray utf8;
    QByteArray gbk;
    if (!readFile(sourcePath, utf8, error) || !Utf8ToGbkCrLf(utf8, gbk, error)) {
        // Both failures, reading and converting, get the source path as a prefix.
        error = QStringLiteral("%1: %2").arg(sourcePath, error);
        return false;
    }
    QSaveFile out(outPath);
    // `QSaveFile` writes to a temporary file and `commit` replaces `outPath` only after the whole
    // write succeeds.
    if (!out.open(QIODevice::WriteOnly) || out.write(gbk) != gbk.size() || !out.commit()) {
        error = QStringLiteral("cannot write %1").arg(outPath);
        return false;
    }
    return true;
}
