#include "core/system/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Writes are handed to the system in pieces, so a large download does not go in one call the system may
// cut short anyway.
constexpr std::int64_t ChunkSize = 1 << 16;

FileWriteCalls& InstalledCalls()
{
    static FileWriteCalls calls = SystemFileWriteCalls();
    return calls;
}

bool RenameReplacing(const QString& from, const QString& to, FileWriteError* error)
{
    // std::filesystem::rename replaces an existing target in one step on every system; QFile::rename never
    // replaces.
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), failure);
    if (!failure)
        return true;
    if (error) {
        *error = {failure == std::errc::no_space_on_device,
                  QString::fromLocal8Bit(failure.message().c_str())};
    }
    return false;
}

// The same letters as the temporaries the profile files have always had: upper and lower case, never all
// lower case (core/settings/IniTemporaries.cpp tells ours from a user's copy by that).
QString TemporaryName(const QString& target)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString suffix;
    do {
        suffix.clear();
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(52)]);
    } while (suffix == suffix.toLower());
    return target + QLatin1Char('.') + suffix;
}

// Removes the temporary unless it was renamed into place.
class TemporaryRemoval final {
public:
    explicit TemporaryRemoval(SystemFile& file) : file_(file) {}
    ~TemporaryRemoval()
    {
        if (path_.isEmpty())
            return;
        if (file_.isOpen())
            file_.close(nullptr);
        QFile::remove(path_);
    }
    TemporaryRemoval(const TemporaryRemoval&) = delete;
    TemporaryRemoval& operator=(const TemporaryRemoval&) = delete;

    void watch(const QString& path) { path_ = path; }
    void release() { path_.clear(); }

private:
    SystemFile& file_;
    QString path_;
};

FileWriteResult Failed(FileWriteStep step, FileWriteError error)
{
    return {step, std::move(error)};
}

}  // namespace

FileWriteCalls SystemFileWriteCalls()
{
    FileWriteCalls calls;
    calls.write = [](SystemFile& file, const char* data, std::int64_t size, FileWriteError* error) {
        return file.write(data, size, error);
    };
    calls.sync = [](SystemFile& file, FileWriteError* error) { return file.sync(error); };
    calls.rename = RenameReplacing;
    return calls;
}

ScopedFileWriteCalls::ScopedFileWriteCalls(FileWriteCalls calls) : previous_(InstalledCalls())
{
    const FileWriteCalls system = SystemFileWriteCalls();
    FileWriteCalls& installed = InstalledCalls();
    installed.write = calls.write ? std::move(calls.write) : system.write;
    installed.sync = calls.sync ? std::move(calls.sync) : system.sync;
    installed.rename = calls.rename ? std::move(calls.rename) : system.rename;
}

ScopedFileWriteCalls::~ScopedFileWriteCalls()
{
    InstalledCalls() = std::move(previous_);
}

FileWriteResult ReplaceFileWhole(const QString& path, QByteArrayView bytes, const WholeFileOptions& options)
{
    return ReplaceFileWholeFrom(
        path, [bytes](const WholeFileWrite& write, QString*) { return write(bytes); }, options);
}

FileWriteResult ReplaceFileWholeFrom(const QString& path, const WholeFileSource& source,
                                     const WholeFileOptions& options)
{
    const FileWriteCalls& calls = InstalledCalls();
    // A link stays a link: the file it points to is the one replaced.
    const QFileInfo given(path);
    const QString target = given.isSymLink() && given.exists() ? given.canonicalFilePath() : path;
    if (QFileInfo(target).isDir())
        return Failed(FileWriteStep::Create, {false, QStringLiteral("a folder has that name")});

    SystemFile file;
    TemporaryRemoval removal(file);
    QString temporary;
    FileWriteError error;
    // A name another writer took in the meantime is simply passed over.
    for (int attempt = 0; temporary.isEmpty(); ++attempt) {
        const QString candidate = TemporaryName(target);
        if (file.createNew(candidate, &error))
            temporary = candidate;
        else if (attempt == 20 || !QFileInfo::exists(candidate))
            return Failed(FileWriteStep::Create, error);
    }
    removal.watch(temporary);

    const std::optional<QFileDevice::Permissions> permissions =
        options.permissions         ? options.permissions
        : QFileInfo::exists(target) ? std::optional(QFile::permissions(target))
                                    : std::nullopt;
    if (permissions && !QFile::setPermissions(temporary, *permissions))
        return Failed(FileWriteStep::Create, {false, QStringLiteral("cannot set the file's permissions")});

    std::int64_t total = 0;
    bool writeFailed = false;
    const WholeFileWrite write = [&](QByteArrayView bytes) {
        for (std::int64_t done = 0; done < bytes.size();) {
            const std::int64_t piece = std::min<std::int64_t>(bytes.size() - done, ChunkSize);
            const std::int64_t written = calls.write(file, bytes.data() + done, piece, &error);
            // A write that takes nothing would take nothing again.
            if (written == 0)
                error = {false, QStringLiteral("the system took no bytes")};
            if (written <= 0) {
                writeFailed = true;
                return false;
            }
            done += written;
        }
        total += bytes.size();
        return true;
    };
    QString reason;
    const bool complete = source(write, &reason);
    if (writeFailed)
        return Failed(FileWriteStep::Write, error);
    if (!complete)
        return Failed(FileWriteStep::Source, {false, reason});
    if (!calls.sync(file, &error))
        return Failed(FileWriteStep::Sync, error);
    // The proof: a file system that dropped bytes while saying it took them shows it in the size.
    const std::int64_t size = file.size(&error);
    if (size < 0)
        return Failed(FileWriteStep::Verify, error);
    if (size != total) {
        return Failed(FileWriteStep::Verify,
                      {false, QStringLiteral("%1 of %2 bytes reached the disk").arg(size).arg(total)});
    }
    if (!file.close(&error))
        return Failed(FileWriteStep::Sync, error);
    if (!calls.rename(temporary, target, &error))
        return Failed(FileWriteStep::Rename, error);
    removal.release();
    return {};
}

QString DiskFullMessage(const QString& path)
{
    return QStringLiteral("磁盘空间不足，未能保存 %1").arg(QDir::toNativeSeparators(path));
}

QString FileWriteMessage(const FileWriteResult& result, const QString& path, const QString& fallback)
{
    if (result.diskFull())
        return DiskFullMessage(path);
    return fallback + result.error.reason;
}
