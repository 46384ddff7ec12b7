/*
 * Tests Settings against a real config.ini in a fresh temporary folder for each test. Each test
 * writes the file's bytes, builds a Settings on that path, and then checks what the accessors
 * return, what bytes the setters leave behind, and which changed and toolsChanged signals arrive.
 * Writes by the other program go straight to the file through WriteIniValue. This covers how
 * Settings picks up outside edits: on the next read, from its file watch (waited for with QTRY_*),
 * or through reload(). The last tests make writes fail, through a missing folder and a full disk,
 * and require the file, the cached value and the signals to stay untouched.
 */
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/tools/ToolsRecord.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Lets a SettingKey travel inside a QVariant, which KeysIn relies on to pull the key out of each
// call the spy recorded.
Q_DECLARE_METATYPE(SettingKey)

namespace {

// What an accessor makes of the stored text, as text: "throws" when it raises the conversion error.
using Reading = std::function<QString(const Settings&)>;

// Turns a bool result into text, so every accessor can be compared in the one QString column of
// the data table.
QString Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// An empty optional means no stored position, so the "top missing" row expects "default" instead
// of a number.
QString Number(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QStringLiteral("default");
}

// Maps each of the four StartMode values to the short name used in the expected column; the empty
// return only serves a value outside them.
QString ModeName(StartMode mode)
{
    switch (mode) {
        case StartMode::Unset:
            return QStringLiteral("unset");
        case StartMode::OpenMain:
            return QStringLiteral("main");
        case StartMode::FloatingOnly:
            return QStringLiteral("floating");
        case StartMode::NoStart:
            return QStringLiteral("none");
    }
    return {};
}

// Takes the first argument of every recorded call, in order, so comparing the lists checks both
// which keys were signalled and how many times each one was.
QList<SettingKey> KeysIn(const QSignalSpy& spy)
{
    QList<SettingKey> keys;
    for (const QList<QVariant>& call : spy)
        keys << call.at(0).value<SettingKey>();
    return keys;
}

}  // namespace

// Declared as a metatype so a lambda can be stored in a QTest data column.
Q_DECLARE_METATYPE(Reading)

class TestSettings final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsAsEachValueIsMeant_data();
    void readsAsEachValueIsMeant();
    void writesInPlaceAndKeepsTheRest();
    void signalsEachChangedValueOnce();
    void seesTheOtherProgramsWriteAtOnce();
    void noticesAFileMadeLater();
    void toolsChangeIsSignalledOnceAndOnlyForTools();
    void refusedWriteThrowsAndChangesNothing();
    void fullDiskThrowsAndKeepsTheFile_data();
    void fullDiskThrowsAndKeepsTheFile();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    // A new folder for every test, made in init and dropped in cleanup, so no test sees another
    // test's config.ini.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestSettings::init()
{
    // Registered at run time as well, so a QSignalSpy on changed can record the SettingKey
    // argument.
    qRegisterMetaType<SettingKey>();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestSettings::cleanup()
{
    // Deleting the QTemporaryDir removes the folder together with the config.ini written into it.
    dir_.reset();
}

void TestSettings::readsAsEachValueIsMeant_data()
{
    // With an empty line, only the section header is written, which is how the rows test a missing
    // key.
    QTest::addColumn<QByteArray>("line");  // in its section; empty: the key is missing
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<Reading>("read");
    QTest::addColumn<QString>("expected");

    // Each lambda calls one accessor and renders its result as text, so one test body serves every
    // row.
    const Reading top = [](const Settings& s) { return Number(s.floatTop()); };
    const Reading left = [](const Settings& s) { return Number(s.floatLeft()); };
    const Reading allowed = [](const Settings& s) { return Flag(s.autoUpdateAllowed()); };
    const Reading ticked = [](const Settings& s) { return Flag(s.autoUpdateTicked()); };
    const Reading mode = [](const Settings& s) { return ModeName(s.startMode()); };
    const Reading showFloat = [](const Settings& s) { return Flag(s.showFloatOnClose()); };
    const Reading tray = [](const Settings& s) { return Flag(s.hideToTray()); };
    const Reading firstStart = [](const Settings& s) { return Flag(s.isFirstStart()); };
    const Reading importPending = [](const Settings& s) { return Flag(s.favoritesImportPending()); };
    const Reading hotKey = [](const Settings& s) { return s.hotKey(); };

    QTest::newRow("top missing: default place") << QByteArray() << QByteArray("App") << top << "default";
    QTest::newRow("top with blanks") << QByteArray("Top= 45 ") << QByteArray("App") << top << "45";
    QTest::newRow("top negative") << QByteArray("Top=-20") << QByteArray("App") << top << "-20";
    // "4x" is not an integer, so the accessor throws, and the test body records that as "throws".
    QTest::newRow("top not a number") << QByteArray("Top=4x") << QByteArray("App") << top << "throws";
    // A lower-case section and key still find the value.
    QTest::newRow("left in lower case") << QByteArray("left=321") << QByteArray("app") << left << "321";
    QTest::newRow("updates: missing allows") << QByteArray() << QByteArray("Options") << allowed << "true";
    // Of the IsUpdate rows, only 0 forbids updates, while a missing key or 2 still allows them.
    QTest::newRow("updates: 0 forbids")
        << QByteArray("IsUpdate=0") << QByteArray("Options") << allowed << "false";
    QTest::newRow("updates: 2 allows")
        << QByteArray("IsUpdate=2") << QByteArray("Options") << allowed << "true";
    // Ticked asks for exactly 1: the value 2 allows updates but is not ticked, and the quoted "1"
    // in the next row still counts, so the quotes are not part of the value.
    QTest::newRow("updates ticked only for 1")
        << QByteArray("IsUpdate=2") << QByteArray("Options") << ticked << "false";
    QTest::newRow("updates ticked") << QByteArray("IsUpdate=\"1\"") << QByteArray("Options") << ticked
                                    << "true";
    // RunSoftFlag 0, 1 and 2 give the three start modes; a missing key or any other number, such
    // as 3, gives Unset.
    QTest::newRow("start 0") << QByteArray("RunSoftFlag=0") << QByteArray("Options") << mode << "main";
    QTest::newRow("start 1") << QByteArray("RunSoftFlag=1") << QByteArray("Options") << mode << "floating";
    QTest::newRow("start 2") << QByteArray("RunSoftFlag=2") << QByteArray("Options") << mode << "none";
    QTest::newRow("start missing") << QByteArray() << QByteArray("Options") << mode << "unset";
    QTest::newRow("start 3") << QByteArray("RunSoftFlag=3") << QByteArray("Options") << mode << "unset";
    // IsShowFu 1 shows the floating window again on close, and 2 does not.
    QTest::newRow("float shown again for 1")
        << QByteArray("IsShowFu=1") << QByteArray("Options") << showFloat << "true";
    QTest::newRow("float hidden for 2")
        << QByteArray("IsShowFu=2") << QByteArray("Options") << showFloat << "false";
    QTest::newRow("tray missing") << QByteArray() << QByteArray("Options") << tray << "false";
    // Only 1 marks a first start; "yes" reads as false.
    QTest::newRow("first start") << QByteArray("IsFirst=1") << QByteArray("Update") << firstStart << "true";
    QTest::newRow("later start") << QByteArray("IsFirst=yes") << QByteArray("Update") << firstStart
                                 << "false";
    // [Fav] IsFirst and [Update] IsFirst are two values: one must not answer for the other.
    QTest::newRow("import pending") << QByteArray("IsFirst=1") << QByteArray("Fav") << importPending
                                    << "true";
    QTest::newRow("import pending is not the first start")
        << QByteArray("IsFirst=1") << QByteArray("Fav") << firstStart << "false";
    // The hotkey comes back as stored, with no parsing.
    QTest::newRow("hotkey as stored")
        << QByteArray("HotKey=Ctrl+Alt+M") << QByteArray("Options") << hotKey << "Ctrl+Alt+M";
}

void TestSettings::readsAsEachValueIsMeant()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, section);
    QFETCH(Reading, read);
    QFETCH(QString, expected);
    // The file gets CRLF line ends, like the files the other program writes.
    WriteFileBytes(path("config.ini"), "[" + section + "]\r\n" + line + "\r\n");
    const Settings settings(path("config.ini"));
    QString got;
    // Only an error whose message names an invalid integer counts as "throws"; any other message
    // fails the QVERIFY2, and any other exception type escapes and fails the row.
    try {
        got = read(settings);
    } catch (const NimboError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("is not a valid integer value")),
                 qPrintable(error.message()));
        got = QStringLiteral("throws");
    }
    QCOMPARE(got, expected);
}

void TestSettings::writesInPlaceAndKeepsTheRest()
{
    // GBK text, an unknown section and key, a comment line: all stay byte for byte.
    const QByteArray zhong = QByteArray::fromHex("d6d0cec4");  // 中文 in GBK
    // Of all these bytes, only the HotKey value may change; the comment, the GBK value and the
    // other sections must come back as they are.
    const QByteArray before = "; kept\r\n[Options]\r\nHotKey=Ctrl+Q\r\nMine=" + zhong +
                              "\r\n[Tools]\r\nItemCount=0\r\n[Other]\r\nx=1\r\n";
    WriteFileBytes(path("config.ini"), before);
    Settings settings(path("config.ini"));
    // HotKey is replaced on its own line, while QuickFuzzy, which is absent, is added as the last
    // line of [Options] ahead of [Tools], as the expected bytes show.
    settings.setHotKey(QStringLiteral("Shift+F9"));
    settings.setQuickFuzzy(QStringLiteral("z-zh"));
    QCOMPARE(ReadFileBytes(path("config.ini")),
             "; kept\r\n[Options]\r\nHotKey=Shift+F9\r\nMine=" + zhong +
                 "\r\nQuickFuzzy=z-zh\r\n[Tools]\r\nItemCount=0\r\n[Other]\r\nx=1\r\n");
    QCOMPARE(settings.hotKey(), QStringLiteral("Shift+F9"));
}

void TestSettings::signalsEachChangedValueOnce()
{
    // Top and Left are set so that the later setFloatPosition(30, 10) changes Left from 20 to 30
    // and leaves Top at 10.
    WriteFileBytes(path("config.ini"), "[App]\r\nTop=10\r\nLeft=20\r\n[Options]\r\nHotKey=Ctrl+Q\r\n");
    Settings settings(path("config.ini"));
    QSignalSpy changed(&settings, &Settings::changed);

    // A setter given the stored value emits nothing.
    settings.setHotKey(QStringLiteral("Ctrl+Q"));  // the same value: nothing changed
    QCOMPARE(KeysIn(changed), QList<SettingKey>());

    settings.setFloatPosition(30, 10);  // only the left edge differs
    QCOMPARE(KeysIn(changed), QList<SettingKey>{SettingKey::FloatLeft});
    changed.clear();

    // Each of the two setters emits once, in call order.
    settings.setStartMode(StartMode::NoStart);
    settings.setShowFloatOnClose(false);
    QCOMPARE(KeysIn(changed), (QList<SettingKey>{SettingKey::StartMode, SettingKey::ShowFloatOnClose}));
    // Nothing more arrives later from the file watch for writes already signalled: a write of the other
    // program after them, told once the watch has seen it, is told alone.
    changed.clear();
    // QTRY waits for the watch to report the outside write. The exact comparison after it then
    // shows that none of the three earlier own writes came back late as a duplicate.
    WriteIniValue(QStringLiteral("Options"), QStringLiteral("HotKey"), QStringLiteral("F3"),
                  path("config.ini"));
    QTRY_VERIFY(KeysIn(changed).contains(SettingKey::HotKey));
    QCOMPARE(KeysIn(changed), QList<SettingKey>{SettingKey::HotKey});
}

void TestSettings::seesTheOtherProgramsWriteAtOnce()
{
    WriteFileBytes(path("config.ini"), "[Options]\r\nQuickKey=Ctrl+Alt+Space\r\n");
    Settings settings(path("config.ini"));
    QCOMPARE(settings.quickKey(), QStringLiteral("Ctrl+Alt+Space"));
    QSignalSpy changed(&settings, &Settings::changed);

    // Written behind its back, as the other program writes: the next read already has it, even when the
    // new file has the same size and is written within the same moment.
    WriteIniValue(QStringLiteral("Options"), QStringLiteral("QuickKey"), QStringLiteral("Ctrl+Alt+Spacf"),
                  path("config.ini"));
    // "Spacf" has the same length as "Space", so the file keeps its size, yet the next read
    // already returns the new value.
    QCOMPARE(settings.quickKey(), QStringLiteral("Ctrl+Alt+Spacf"));
    // A second same-size write right after the first is also seen at once.
    WriteIniValue(QStringLiteral("Options"), QStringLiteral("QuickKey"), QStringLiteral("Ctrl+Alt+Spacg"),
                  path("config.ini"));
    QCOMPARE(settings.quickKey(), QStringLiteral("Ctrl+Alt+Spacg"));

    // Both writes are told once, a moment later, without anybody asking; a later write of another key is
    // told after anything still to come from them.
    QTRY_COMPARE(KeysIn(changed), QList<SettingKey>{SettingKey::QuickKey});
    // This write comes only after the QuickKey signal, so QuickFuzzy must be told after it, and
    // QuickKey must not be told a second time.
    WriteIniValue(QStringLiteral("Options"), QStringLiteral("QuickFuzzy"), QStringLiteral("l-n"),
                  path("config.ini"));
    QTRY_VERIFY(KeysIn(changed).contains(SettingKey::QuickFuzzy));
    QCOMPARE(KeysIn(changed), (QList<SettingKey>{SettingKey::QuickKey, SettingKey::QuickFuzzy}));

    // The other program's window message may come first: reload() tells at once.
    WriteIniValue(QStringLiteral("Options"), QStringLiteral("HotKey"), QStringLiteral("F2"),
                  path("config.ini"));
    // No QTRY here: reload() must emit HotKey before it returns.
    settings.reload();
    QCOMPARE(KeysIn(changed),
             (QList<SettingKey>{SettingKey::QuickKey, SettingKey::QuickFuzzy, SettingKey::HotKey}));
}

void TestSettings::noticesAFileMadeLater()
{
    // No config.ini exists yet, so the hotkey reads as empty.
    Settings settings(path("config.ini"));
    QCOMPARE(settings.hotKey(), QString());
    QSignalSpy changed(&settings, &Settings::changed);
    WriteIniValue(QStringLiteral("Options"), QStringLiteral("HotKey"), QStringLiteral("Alt+F1"),
                  path("config.ini"));
    // Creating the file later is still noticed and signalled.
    QTRY_COMPARE(KeysIn(changed), QList<SettingKey>{SettingKey::HotKey});
    // The watch now follows the file itself through the next replacement.
    WriteIniValue(QStringLiteral("Fav"), QStringLiteral("IsFirst"), QStringLiteral("1"), path("config.ini"));
    QTRY_COMPARE(KeysIn(changed),
                 (QList<SettingKey>{SettingKey::HotKey, SettingKey::FavoritesImportPending}));
}

void TestSettings::toolsChangeIsSignalledOnceAndOnlyForTools()
{
    WriteFileBytes(path("config.ini"), "[Tools]\r\nItemCount=0\r\n");
    Settings settings(path("config.ini"));
    QSignalSpy tools(&settings, &Settings::toolsChanged);
    QSignalSpy changed(&settings, &Settings::changed);

    // ToolsList reads and writes the [Tools] entries through this Settings.
    ToolsList list(settings);
    list.append(
        {QStringLiteral("记事本"), ToolIconValue(QStringLiteral("记事本")), QStringLiteral("/bin/ed")});
    list.append({QStringLiteral("b"), ToolIconValue(QStringLiteral("b")), QStringLiteral("/bin/b")});
    // The append calls each cause several writes, but each call emits toolsChanged only once.
    QCOMPARE(tools.size(), 2);  // four writes each, told once
    // On changed, each append shows up only as one ToolCount.
    QCOMPARE(KeysIn(changed), (QList<SettingKey>{SettingKey::ToolCount, SettingKey::ToolCount}));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.entry(0).name, QStringLiteral("记事本"));

    // Removing entry 0 emits toolsChanged once, and the later entry moves up to index 0.
    list.remove(0);
    QCOMPARE(tools.size(), 3);
    QCOMPARE(list.entry(0).exe, QStringLiteral("/bin/b"));

    // A write outside [Tools] leaves toolsChanged at 3.
    settings.setHotKey(QStringLiteral("F3"));
    QCOMPARE(tools.size(), 3);
}

void TestSettings::refusedWriteThrowsAndChangesNothing()
{
    // Tests run as root, which ignores permission bits: the folder is missing instead.
    Settings settings(path("missing/config.ini"));
    QSignalSpy changed(&settings, &Settings::changed);
    // The folder is missing, so the write cannot create the file and throws.
    QVERIFY_THROWS_EXCEPTION(NimboError, settings.setHotKey(QStringLiteral("F4")));
    // After the failed write, the value still reads as empty, and no changed signal was sent.
    QCOMPARE(settings.hotKey(), QString());
    QVERIFY(changed.isEmpty());
}

void TestSettings::fullDiskThrowsAndKeepsTheFile_data()
{
    // Each note line is about 47 to 49 bytes, so 400 of them make the file roughly 19 KB.
    QTest::addColumn<int>("notes");  // extra lines, to make the file larger
    // A write smaller than Qt's write buffer only fails when the buffer is flushed; a larger one fails on
    // its way through.
    QTest::newRow("a few bytes") << 0;
    QTest::newRow("larger than a write buffer") << 400;
}

void TestSettings::fullDiskThrowsAndKeepsTheFile()
{
    // Both programs write config.ini at every start: on a full disk that must neither empty the file nor
    // pass for done.
    QFETCH(int, notes);
    // The macro provides a disk whose free space fill() uses up; QVERIFY stops the test if it
    // cannot.
    NIMBO_SMALL_DISK(disk);
    const QString file = disk.filePath(QStringLiteral("config.ini"));
    // The [Tools] entry carries non-ASCII bytes, and they must survive unchanged.
    QByteArray old = "[Options]\r\nHotKey=F2\r\n[Tools]\r\nItemCount=1\r\nItemName0=\xd6\xd0\xce\xc4\r\n";
    for (int i = 0; i < notes; ++i)
        old += "Note" + QByteArray::number(i) + "=a value long enough to fill a few pages\r\n";
    WriteFileBytes(file, old);
    Settings settings(file);
    QSignalSpy changed(&settings, &Settings::changed);
    QVERIFY(disk.fill());

    try {
        settings.setHotKey(QStringLiteral("F4"));
        // This line is reached only if the setter returned without throwing.
        QFAIL("the write passed for done");
    } catch (const NimboError& error) {
        // The message ends with the file's path in native separators.
        QCOMPARE(error.message(), QStringLiteral("磁盘空间不足，未能保存 ") + QDir::toNativeSeparators(file));
    }
    // The old bytes stay exactly as they were, the cached hotkey is still F2, and no signal was
    // sent.
    QCOMPARE(ReadFileBytes(file), old);
    QCOMPARE(settings.hotKey(), QStringLiteral("F2"));
    QVERIFY(changed.isEmpty());
    // Only the file, its lock and the filler remain, so no partial copy is left behind.
    const QStringList left = QDir(disk.path()).entryList(QDir::Files);
    QCOMPARE(left, (QStringList{QStringLiteral("config.ini"), QStringLiteral("config.ini.lock"),
                                QStringLiteral("filler")}));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
