// Replacing a whole file: each refused step keeps the old file byte for byte and says why; success replaces
// it in one step.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include "core/system/WholeFile.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"

using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace {

// Where the injected system call fails.
enum class Fault {
    FirstWrite,     // the first write: disk full
    LaterWrite,     // a write after some bytes went in: disk full
    NothingTaken,   // a write that takes no byte and reports no error
    ShortButWhole,  // writes claim every byte but only part reaches the file, as a lost buffer does
    Sync,           // the sync to the disk
    Rename,         // the final rename
};

const FileWriteError DiskFull{true, QStringLiteral("No space left on device")};
const FileWriteError IoError{false, QStringLiteral("Input/output error")};

// The system's calls with the one fault put in.
FileWriteCalls CallsWith(Fault fault)
{
    const FileWriteCalls system = SystemFileWriteCalls();
    FileWriteCalls calls;
    auto written = std::make_shared<std::int64_t>(0);
    calls.write = [=](SystemFile& file, const char* data, std::int64_t size, FileWriteError* error) {
        switch (fault) {
            case Fault::FirstWrite:
                *error = DiskFull;
                return std::int64_t(-1);
            case Fault::LaterWrite: {
                // Ten bytes go in, then the disk is full.
                const std::int64_t room = 10 - *written;
                if (room <= 0) {
                    *error = DiskFull;
                    return std::int64_t(-1);
                }
                const std::int64_t taken = system.write(file, data, std::min(size, room), error);
                *written += taken;
                return taken;
            }
            case Fault::NothingTaken:
                return std::int64_t(0);
            case Fault::ShortButWhole:
                system.write(file, data, size / 2, error);
                return size;
            default:
                return system.write(file, data, size, error);
        }
    };
    if (fault == Fault::Sync) {
        calls.sync = [](SystemFile&, FileWriteError* error) {
            *error = IoError;
            return false;
        };
    }
    if (fault == Fault::Rename) {
        calls.rename = [](const QString&, const QString&, FileWriteError* error) {
            *error = {false, QStringLiteral("Permission denied")};
            return false;
        };
    }
    return calls;
}

// The file's mode bits; Qt adds the bits of the user running us, which say nothing about the file.
QFileDevice::Permissions OwnerGroupOther(const QString& path)
{
    const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return QFile::permissions(path) & ~user;
}

}  // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(FileWriteStep)

class TestWholeFile final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void replacesTheFileAndKeepsItsPermissions();
    void createsAMissingFile();
    void refusedStepKeepsTheOldFile_data();
    void refusedStepKeepsTheOldFile();
    void aFolderIsNotReplaced();
    void aLinkKeepsPointingAtTheNewFile();
    void messages();
    void fullDiskKeepsTheOldFile();
    void streamedSource();

private:
    QStringList filesInFolder() const { return QDir(dir_->path()).entryList(QDir::Files | QDir::System); }

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

void TestWholeFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(QStringLiteral("config.ini"));
}

void TestWholeFile::replacesTheFileAndKeepsItsPermissions()
{
    WriteFileBytes(path_, "[A]\r\nold=1\r\n");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path_, permissions));
    // Larger than one piece handed to the system, so the pieces are joined in order.
    QByteArray bytes(200 * 1024, 'x');
    for (int i = 0; i < bytes.size(); i += 997)
        bytes[i] = char('a' + i % 26);

    const FileWriteResult result = ReplaceFileWhole(path_, bytes);
    QVERIFY2(result.ok(), qPrintable(result.error.reason));
    QCOMPARE(ReadFileBytes(path_), bytes);
    QCOMPARE(OwnerGroupOther(path_), permissions);
    QCOMPARE(filesInFolder(), QStringList{QStringLiteral("config.ini")});
}

void TestWholeFile::createsAMissingFile()
{
    QVERIFY(ReplaceFileWhole(path_, "new").ok());
    QCOMPARE(ReadFileBytes(path_), QByteArray("new"));
    QVERIFY(ReplaceFileWhole(path_, "").ok());
    QCOMPARE(QFileInfo(path_).size(), 0);

    // The permissions asked for win over the old file's.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QVERIFY(ReplaceFileWhole(path_, "private", {ownerOnly}).ok());
    QCOMPARE(OwnerGroupOther(path_), ownerOnly);
}

void TestWholeFile::refusedStepKeepsTheOldFile_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<FileWriteStep>("step");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("reason");
    QTest::newRow("first write") << Fault::FirstWrite << FileWriteStep::Write << true << DiskFull.reason;
    QTest::newRow("later write") << Fault::LaterWrite << FileWriteStep::Write << true << DiskFull.reason;
    QTest::newRow("a write that takes nothing")
        << Fault::NothingTaken << FileWriteStep::Write << false << "the system took no bytes";
    QTest::newRow("bytes lost after the writes said yes")
        << Fault::ShortButWhole << FileWriteStep::Verify << false << "50 of 100 bytes reached the disk";
    QTest::newRow("sync") << Fault::Sync << FileWriteStep::Sync << false << IoError.reason;
    QTest::newRow("rename") << Fault::Rename << FileWriteStep::Rename << false << "Permission denied";
}

void TestWholeFile::refusedStepKeepsTheOldFile()
{
    QFETCH(Fault, fault);
    QFETCH(FileWriteStep, step);
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    const QByteArray old = "[A]\r\nkeep=\xd6\xd0\r\n";
    WriteFileBytes(path_, old);

    const ScopedFileWriteCalls calls(CallsWith(fault));
    const FileWriteResult result = ReplaceFileWhole(path_, QByteArray(100, 'n'));
    QCOMPARE(result.ok(), false);
    QCOMPARE(result.step, step);
    QCOMPARE(result.diskFull(), diskFull);
    QCOMPARE(result.error.reason, reason);
    QCOMPARE(ReadFileBytes(path_), old);
    // The temporary went with the failure.
    QCOMPARE(filesInFolder(), QStringList{QStringLiteral("config.ini")});
}

void TestWholeFile::aFolderIsNotReplaced()
{
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    const FileWriteResult result = ReplaceFileWhole(dir_->filePath(QStringLiteral("folder")), "x");
    QCOMPARE(result.step, FileWriteStep::Create);
    QVERIFY(QFileInfo(dir_->filePath(QStringLiteral("folder"))).isDir());

    const FileWriteResult missing = ReplaceFileWhole(dir_->filePath(QStringLiteral("none/config.ini")), "x");
    QCOMPARE(missing.step, FileWriteStep::Create);
    QVERIFY(!missing.error.reason.isEmpty());
}

void TestWholeFile::aLinkKeepsPointingAtTheNewFile()
{
    WriteFileBytes(path_, "old");
    const QString link = dir_->filePath(QStringLiteral("link.ini"));
    QVERIFY(QFile::link(path_, link));
    QVERIFY(ReplaceFileWhole(link, "new").ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadFileBytes(path_), QByteArray("new"));
}

void TestWholeFile::messages()
{
    const QString path = QStringLiteral("/data/config.ini");
    QCOMPARE(DiskFullMessage(path),
             QStringLiteral("磁盘空间不足，未能保存 ") + QDir::toNativeSeparators(path));
    const FileWriteResult full{FileWriteStep::Write, DiskFull};
    QCOMPARE(FileWriteMessage(full, path, QStringLiteral("无法写入：")), DiskFullMessage(path));
    const FileWriteResult other{FileWriteStep::Sync, IoError};
    QCOMPARE(FileWriteMessage(other, path, QStringLiteral("无法写入：")),
             QStringLiteral("无法写入：Input/output error"));
}

// Bytes that arrive in pieces: joined in order when the source completes; a source that gives up half-way
// keeps the old file and leaves nothing behind, as does a failed write, which the source is told of.
void TestWholeFile::streamedSource()
{
    WriteFileBytes(path_, "old");
    const auto pieces = [](bool complete) {
        return [complete](const WholeFileWrite& write, QString* reason) {
            for (const char* piece : {"one ", "two ", "three"}) {
                if (!write(piece))
                    return false;
            }
            if (!complete)
                *reason = QStringLiteral("the answer broke off");
            return complete;
        };
    };
    FileWriteResult result = ReplaceFileWholeFrom(path_, pieces(false));
    QCOMPARE(result.step, FileWriteStep::Source);
    QCOMPARE(result.error.reason, QStringLiteral("the answer broke off"));
    QCOMPARE(ReadFileBytes(path_), QByteArray("old"));
    QCOMPARE(filesInFolder(), QStringList{QStringLiteral("config.ini")});

    {
        int writes = 0;
        ScopedFileWriteCalls failing(
            {[&writes](SystemFile&, const char*, std::int64_t, FileWriteError* error) {
                 *error = {true, QStringLiteral("No space left on device")};
                 ++writes;
                 return std::int64_t(-1);
             },
             {},
             {}});
        result = ReplaceFileWholeFrom(path_, pieces(true));
        QCOMPARE(result.step, FileWriteStep::Write);
        QVERIFY(result.diskFull());
        QCOMPARE(writes, 1);  // the source stopped at the first refused piece
    }
    QCOMPARE(ReadFileBytes(path_), QByteArray("old"));
    QCOMPARE(filesInFolder(), QStringList{QStringLiteral("config.ini")});

    result = ReplaceFileWholeFrom(path_, pieces(true));
    QVERIFY2(result.ok(), qPrintable(result.error.reason));
    QCOMPARE(ReadFileBytes(path_), QByteArray("one two three"));
}

void TestWholeFile::fullDiskKeepsTheOldFile()
{
    NIMBO_SMALL_DISK(disk);
    const QString path = disk.filePath(QStringLiteral("config.ini"));
    const QByteArray old(3000, 'o');
    WriteFileBytes(path, old);
    QVERIFY(disk.fill());

    for (const qsizetype size : {qsizetype(100), qsizetype(16 * 1024)}) {
        const FileWriteResult result = ReplaceFileWhole(path, QByteArray(size, 'n'));
        QCOMPARE(result.ok(), false);
        QVERIFY(result.diskFull());
        QCOMPARE(ReadFileBytes(path), old);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files).size(), 2);  // the file and the filler
    }
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_whole_file.moc"
