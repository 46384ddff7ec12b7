#pragma once
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "core/system/SystemFile.h"

// Replacing a whole file so that a refused write can never cost the old one: the new bytes go to a temporary
// "<file>.XXXXXX" (six ASCII letters) beside the file, every write and the sync to the disk are checked, the
// temporary's size is compared with what was meant to be written, and only then is it renamed over the
// file in one step. Anything short of that removes the temporary and leaves the old file byte for byte as it
// was. A writer killed half-way leaves its temporary behind (core/settings/IniTemporaries.h clears those of
// the profile files).

// The step a whole-file write stopped at.
enum class FileWriteStep {
    Done,
    Create,  // the temporary could not be made or given its permissions
    Write,
    Sync,
    Verify,  // the temporary does not hold every byte
    Rename,
    Source,  // the bytes to write did not all come (a streamed source gave up)
};

struct [[nodiscard]] FileWriteResult {
    FileWriteStep step = FileWriteStep::Done;
    FileWriteError error;  // the reason, when step is not Done

    bool ok() const { return step == FileWriteStep::Done; }
    bool diskFull() const { return error.diskFull; }
};

struct WholeFileOptions {
    // The new file's permissions, set on the temporary before any byte is written. By default those of the
    // file replaced, and the system's default for a new file.
    std::optional<QFileDevice::Permissions> permissions;
};

// Replaces the file at path (a link: the file it points to) with bytes, or leaves it untouched and says why.
FileWriteResult ReplaceFileWhole(const QString& path, QByteArrayView bytes,
                                 const WholeFileOptions& options = {});

// The same for bytes that arrive in pieces (a download): source hands each piece to write, in order, and
// returns true once every piece is written; false (with its reason) gives the file up. write returns false
// once a write failed; the source should stop then.
using WholeFileWrite = std::function<bool(QByteArrayView piece)>;
using WholeFileSource = std::function<bool(const WholeFileWrite& write, QString* reason)>;
FileWriteResult ReplaceFileWholeFrom(const QString& path, const WholeFileSource& source,
                                     const WholeFileOptions& options = {});

// What the user reads when the disk is full: "磁盘空间不足，未能保存 <file>".
QString DiskFullMessage(const QString& path);
// The same when the disk is full, else fallback followed by the system's reason.
QString FileWriteMessage(const FileWriteResult& result, const QString& path, const QString& fallback);

// The system calls of a whole-file write, each replaceable so that a test can make any of them fail.
struct FileWriteCalls {
    std::function<std::int64_t(SystemFile& file, const char* data, std::int64_t size, FileWriteError* error)>
        write;
    std::function<bool(SystemFile& file, FileWriteError* error)> sync;
    std::function<bool(const QString& from, const QString& to, FileWriteError* error)> rename;
};

// The calls as the system makes them.
FileWriteCalls SystemFileWriteCalls();

// Makes every whole-file write of this process use calls while it lives; the calls it leaves empty stay the
// system's. For tests; not for use while another thread writes a file.
class ScopedFileWriteCalls final {
public:
    explicit ScopedFileWriteCalls(FileWriteCalls calls);
    ~ScopedFileWriteCalls();
    ScopedFileWriteCalls(const ScopedFileWriteCalls&) = delete;
    ScopedFileWriteCalls& operator=(const ScopedFileWriteCalls&) = delete;

private:
    FileWriteCalls previous_;
};
