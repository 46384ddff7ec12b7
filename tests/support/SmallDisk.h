#pragma once
// A file system of a few kilobytes for tests of what a full disk does to the files we write.
#include <QString>
#include <QTemporaryDir>

namespace testing {

// A tmpfs of its own, mounted on a new empty folder while the object lives and unmounted however the test
// ends (a failed QVERIFY returns through here too). Mounting needs root or the right to mount; where that is
// missing the object says why, and the test skips with that reason.
class SmallDisk final {
public:
    explicit SmallDisk(int kilobytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    // Why it is not mounted.
    QString whyNot() const { return whyNot_; }
    // The mounted folder, without a trailing "/".
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // Takes every free byte with a filler file, so that the next write of data fails with ENOSPC. Files can
    // still be created, as on a real full disk with inodes to spare. False when the disk did not fill.
    bool fill();

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString whyNot_;
};

}  // namespace testing

// Declares disk as a mounted SmallDisk, or skips the running test with the reason it cannot be mounted.
#define NIMBO_SMALL_DISK(disk) \
    ::testing::SmallDisk disk; \
    if (!(disk).isMounted())   \
        QSKIP(qPrintable((disk).whyNot()));
