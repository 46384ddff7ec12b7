#include "logic/favorites/FavoritesFile.h"

#include <QFile>
#include <QSaveFile>
#include <QVariantList>

#include "core/db/Database.h"
#include "core/settings/Conversion.h"

bool IsFavoritesDatabase(const QString& path, QString* why)
{
    SqlConnection connection;
    QString error;
    if (!connection.open(path, QString::fromLatin1(DatabasePassword), &error)) {
        if (why)
            *why = error;
        return false;
    }
    SqlQuery query(connection);
    try {
        query.open(
            QStringLiteral("select count(*) as Found from sqlite_master where type = 'table' and name = ?"),
            QVariantList{QStringLiteral("Fav")});
    } catch (const NimboError& e) {
        if (why)
            *why = e.message();
        return false;
    }
    if (query.integer(QStringLiteral("Found")) == 0) {
        if (why)
            *why = QStringLiteral("no table Fav");
        return false;
    }
    // A table of that name but of another shape would leave every command of the page failing.
    try {
        query.open(
            QStringLiteral("select ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, AddDateTime, "
                           "FavMd5 from Fav limit 0"));
    } catch (const NimboError& e) {
        if (why)
            *why = e.message();
        return false;
    }
    return true;
}

bool CopyFileReplacing(const QString& source, const QString& target, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return fail(in.errorString());
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return fail(out.errorString());
        }
    }
    if (!out.commit())
        return fail(out.errorString());
    return true;
}
