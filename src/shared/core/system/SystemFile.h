#pragma once
#include <QString>

#include <cstdint>

// Why the system refused a step of writing a file.
struct FileWriteError {
    bool diskFull = false;  // no space left on the disk, or the user's quota is used up
    QString reason;         // the system's own words
};

// A new file written through the system's own calls, so that every refused write, sync and close comes back
// at once and with its cause. QFile buffers writes and, in the Qt we ship with, can lose a failed flush on
// the way to close; nothing of that kind may happen to a file we replace another with. Closed when the
// object goes.
class SystemFile final {
public:
    SystemFile() = default;
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // Creates path, which must not exist yet, for writing; new files get the system's default permissions.
    bool createNew(const QString& path, FileWriteError* error);
    // One write of at most size bytes; how many the system took, or -1.
    std::int64_t write(const char* data, std::int64_t size, FileWriteError* error);
    // Waits until what was written is on the disk.
    bool sync(FileWriteError* error);
    // The file's size as the system now has it, or -1.
    std::int64_t size(FileWriteError* error) const;
    bool close(FileWriteError* error);

    bool isOpen() const { return handle_ >= 0; }

private:
    int handle_ = -1;
};
