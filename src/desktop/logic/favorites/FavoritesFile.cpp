#include "logic/favorites/FavoritesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVariantList>
#include <filesystem>
#include <system_error>

#include "core/db/Database.h"
#include "core/settings/Conversion.h"
#include "core/system/WholeFile.h"

namespace {

bool Fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

// Every answer of the engine's integrity check joined; "ok" when the file is whole.
QString IntegrityVerdict(SqlConnection& connection)
{
    SqlQuery query(connection);
    query.open(QStringLiteral("pragma integrity_check"));
    QStringList answers;
    for (query.first(); !query.eof(); query.next())
        answers << query.text(query.fieldNames().value(0));
    return answers.join(QLatin1Char('\n'));
}

}  // namespace

bool IsFavoritesDatabase(const QString& path, QString* why)
{
    SqlConnection connection;
    QString error;
    if (!connection.open(path, QString::fromLatin1(DatabasePassword), &error))
        return Fail(why, error);
    SqlQuery query(connection);
    try {
        query.open(
            QStringLiteral("select count(*) as Found from sqlite_master where type = 'table' and name = ?"),
            QVariantList{QStringLiteral("Fav")});
        if (query.integer(QStringLiteral("Found")) == 0)
            return Fail(why, QStringLiteral("no table Fav"));
        // A page damaged in the middle, or cut off at the end as a half-finished copy leaves it, still opens;
        // only reading every page finds it.
        const QString verdict = IntegrityVerdict(connection);
        if (verdict != QLatin1String("ok"))
            return Fail(why, verdict.left(500));
        // A table of that name but of another shape would leave every command of the page failing; reading
        // every row in full also reaches the overflow pages of long addresses.
        query.open(
            QStringLiteral("select ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, AddDateTime, "
                           "FavMd5 from Fav"));
    } catch (const NimboError& e) {
        return Fail(why, e.message());
    }
    return true;
}

bool CopyFileReplacing(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(error, in.errorString());
    // A favourites database is small enough to hold; read whole, it is written whole (a full disk keeps the
    // old target).
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || bytes.size() != in.size())
        return Fail(error, QStringLiteral("cannot read all of %1: %2").arg(source, in.errorString()));
    const FileWriteResult written = ReplaceFileWhole(target, bytes);
    if (!written.ok())
        return Fail(error, FileWriteMessage(written, target, QString()));
    return true;
}

bool CopyProvenReplacing(const QString& source, const QString& target, const FileProof& prove, QString* error)
{
    // The temporary name is reserved in the target's folder, so the last step is a rename within one file
    // system; it is removed again on every path that does not end in that rename.
    QTemporaryFile staging(target + QStringLiteral(".XXXXXX"));
    if (!staging.open())
        return Fail(error, staging.errorString());
    staging.close();
    if (!CopyFileReplacing(source, staging.fileName(), error))
        return false;
    QString why;
    if (!prove(staging.fileName(), &why))
        return Fail(error, QStringLiteral("the copy does not read back: %1").arg(why));
    if (!RenameReplacing(staging.fileName(), target, error))
        return false;
    staging.setAutoRemove(false);
    return true;
}

bool RenameReplacing(const QString& source, const QString& target, QString* error)
{
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), failure);
    if (failure)
        return Fail(error, QString::fromLocal8Bit(failure.message().c_str()));
    return true;
}
