// The [Tools] records of config.ini as both programs read and write them, in a private application folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/tools/ToolsRecord.h"

class TestToolsRecord final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void count_data();
    void count();
    void writeKeepsKeyOrder();
    void deleteShifts_data();
    void deleteShifts();
    void deleteRemovesOnlyOwnIcons();
    void runnerAppend();
    void runnerAppendStrictCount();
    void runnerAppendUnsafeTitle_data();
    void runnerAppendUnsafeTitle();
    void labelCut_data();
    void labelCut();
    void validName_data();
    void validName();

private:
    QByteArray configBytes() const;
    void touch(const QString& relative, const QByteArray& bytes = "BM") const;
    void writeTools(const QStringList& names);

    // Builds a new ToolsList over the one Settings object on each call.
    ToolsList tools() { return ToolsList(*settings_); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Settings> settings_;
};

void TestToolsRecord::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Created up front because writes and icon copies go into toolimgs.
    QDir(dir_->path()).mkpath("app/toolimgs");
    // After this, GetAppPath() returns the temporary "app" folder with a trailing separator, which
    // is why paths are joined by plain concatenation.
    SetAppPathOverride(dir_->filePath("app"));
    settings_ = std::make_unique<Settings>(GetAppPath() + "config.ini");
}

void TestToolsRecord::cleanup()
{
    // Settings is released before the path override is cleared and the folder deleted.
    settings_.reset();
    SetAppPathOverride(QString());
    dir_.reset();
}

QByteArray TestToolsRecord::configBytes() const
{
    QFile file(GetAppPath() + "config.ini");
    // A config file that was never written reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default content is the two bytes "BM"; the callers check only that the file exists.
void TestToolsRecord::touch(const QString& relative, const QByteArray& bytes) const
{
    QFile file(GetAppPath() + relative);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestToolsRecord::writeTools(const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i) {
        tools().write(i, {names[i], ToolIconValue(names[i]), "/bin/" + names[i]});
        touch("toolimgs/" + names[i] + ".bmp");
    }
}

// Compares the lenient count() with strictCount(). " 2 " is trimmed to 2. A missing key, a missing
// file or "abc" give 0 from count() and make strictCount throw. "-2" gives 0 from count() but does
// not make strictCount throw.
void TestToolsRecord::count_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("lenient");
    QTest::addColumn<bool>("strictThrows");
    QTest::newRow("number") << QByteArray("[Tools]\r\nItemCount=3\r\n") << 3 << false;
    QTest::newRow("blanks around") << QByteArray("[Tools]\r\nItemCount= 2 \r\n") << 2 << false;
    QTest::newRow("missing key") << QByteArray("[Tools]\r\n") << 0 << true;
    QTest::newRow("missing file") << QByteArray() << 0 << true;
    QTest::newRow("not a number") << QByteArray("[Tools]\r\nItemCount=abc\r\n") << 0 << true;
    QTest::newRow("negative") << QByteArray("[Tools]\r\nItemCount=-2\r\n") << 0 << false;
}

void TestToolsRecord::count()
{
    QFETCH(QByteArray, config);
    // The "missing file" row has empty bytes, so no config.ini is created.
    if (!config.isEmpty())
        touch("config.ini", config);
    QTEST(tools().count(), "lenient");
    QFETCH(bool, strictThrows);
    bool threw = false;
    try {
        tools().strictCount();
    } catch (const NimboError&) {
        threw = true;
    }
    QCOMPARE(threw, strictThrows);
}

void TestToolsRecord::writeKeepsKeyOrder()
{
    touch("config.ini", "[Tools]\r\nItemCount=0\r\n[Options]\r\nIsUpdate=1\r\n");
    // Writing at index count() appends the tool, which raises ItemCount from 0 to 1.
    tools().write(tools().count(), {"记事本", ToolIconValue("记事本"), "/usr/bin/gedit"});
    // The bytes show the format: CRLF line ends, names in GBK, keys in the order count, name,
    // icon, exe, and an icon value of "toolimgs\" plus the name plus ".bmp". The [Options] group
    // after [Tools] stays as it was.
    QCOMPARE(configBytes(), QByteArray("[Tools]\r\nItemCount=1\r\nItemName0=") + ToGbk("记事本") +
                                "\r\nItemIco0=toolimgs\\" + ToGbk("记事本") +
                                ".bmp\r\nItemExe0=/usr/bin/gedit\r\n[Options]\r\nIsUpdate=1\r\n");
}

// remove(index) moves each later entry down one index. Removing the last entry only lowers the
// count, and removing the sole entry leaves zero.
void TestToolsRecord::deleteShifts_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("first of three") << QStringList{"a", "b", "c"} << 0 << QStringList{"b", "c"};
    QTest::newRow("middle of three") << QStringList{"a", "b", "c"} << 1 << QStringList{"a", "c"};
    QTest::newRow("last only lowers the count") << QStringList{"a", "b", "c"} << 2 << QStringList{"a", "b"};
    QTest::newRow("the only one") << QStringList{"a"} << 0 << QStringList{};
}

void TestToolsRecord::deleteShifts()
{
    QFETCH(QStringList, names);
    QFETCH(int, index);
    QFETCH(QStringList, left);
    writeTools(names);
    tools().remove(index);
    QCOMPARE(tools().count(), int(left.size()));
    for (int i = 0; i < left.size(); ++i) {
        const ToolEntry entry = tools().entry(i);
        QCOMPARE(entry.name, left[i]);
        QCOMPARE(entry.icon, ToolIconValue(left[i]));
        QCOMPARE(entry.exe, "/bin/" + left[i]);
    }
    // The removed tool's icon file is deleted, while the survivors keep theirs: the icon values
    // carry tool names, not indices, so shifting renames no files.
    QVERIFY(!QFile::exists(GetAppPath() + "toolimgs/" + names[index] + ".bmp"));
    for (const QString& name : left)
        QVERIFY(QFile::exists(GetAppPath() + "toolimgs/" + name + ".bmp"));
}

void TestToolsRecord::deleteRemovesOnlyOwnIcons()
{
    // A hand-edited icon value that leads out of the icon folder deletes nothing there.
    touch("precious.bmp");
    // The icon value climbs out of toolimgs to the application folder, so remove must not delete
    // precious.bmp there.
    tools().write(0, {"x", "toolimgs\\..\\precious.bmp", "/bin/x"});
    tools().remove(0);
    QVERIFY(QFile::exists(GetAppPath() + "precious.bmp"));
    // The entry itself is still removed.
    QCOMPARE(tools().count(), 0);
}

void TestToolsRecord::runnerAppend()
{
    // ItemCount=4 with no entries 0 to 3 present: the append uses the count as the new index and
    // returns 4.
    touch("config.ini", "[Tools]\r\nItemCount=4\r\n");
    const QString source = dir_->filePath("hand.bmp");
    QFile::copy(GetAppPath() + "config.ini", source);  // any bytes will do as the picture
    // An existing Mail.bmp shows that the copy overwrites a picture of the same name.
    touch("toolimgs/Mail.bmp", "old picture");

    QCOMPARE(tools().appendRunnerTool("Webkiosk", "http://a/m?x=1", 800, 600, "Mail", source), 4);
    QCOMPARE(ReadConfig("Tools", "ItemName4"), QString("Mail"));
    QCOMPARE(ReadConfig("Tools", "ItemIco4"), QString("toolimgs\\Mail.bmp"));
    // The runner's name, one blank, then a single argument of ';'-separated key=value pairs: surl
    // keeps the URL with its '?' and '=', the sizes go in nwidth and nheight, stitle holds the
    // title, and sIco is empty.
    QCOMPARE(ReadConfig("Tools", "ItemExe4"),
             QString("Webkiosk surl=http://a/m?x=1;nwidth=800;nheight=600;stitle=Mail;sIco="));
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("5"));
    QFile copy(GetAppPath() + "toolimgs/Mail.bmp");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("[Tools]\r\nItemCount=4\r\n"));  // the old picture was replaced

    // A failed copy (missing source) still writes the entry.
    QCOMPARE(tools().appendRunnerTool("Webkiosk", "http://b/", 1, 2, "B", dir_->filePath("missing.bmp")), 5);
    // The icon value is written even though no file was copied.
    QCOMPARE(ReadConfig("Tools", "ItemIco5"), QString("toolimgs\\B.bmp"));
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("6"));
}

// The append reads the count strictly: "x" throws before anything is written, so the file's bytes
// stay the same.
void TestToolsRecord::runnerAppendStrictCount()
{
    touch("config.ini", "[Tools]\r\nItemCount=x\r\n");
    const QByteArray before = configBytes();
    QVERIFY_THROWS_EXCEPTION(NimboError, tools().appendRunnerTool("Webkiosk", "u", 1, 2, "T", QString()));
    QCOMPARE(configBytes(), before);
}

// Titles that, used as a file name, would place the icon copy outside toolimgs.
void TestToolsRecord::runnerAppendUnsafeTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("parent folder") << "../../escaped";
    QTest::newRow("backslash parent") << "..\\..\\escaped";
    QTest::newRow("absolute") << "/tmp/escaped";
}

void TestToolsRecord::runnerAppendUnsafeTitle()
{
    QFETCH(QString, title);
    touch("config.ini", "[Tools]\r\nItemCount=0\r\n");
    const QString source = dir_->filePath("hand.bmp");
    QFile::copy(GetAppPath() + "config.ini", source);
    QDir(dir_->path()).mkpath("app/toolimgs/x");
    tools().appendRunnerTool("Webkiosk", "u", 1, 2, title, source);
    // The entry is still stored under the title and the count rises to 1, but the icon is copied
    // to none of the three outside places.
    QCOMPARE(ReadConfig("Tools", "ItemName0"), title);
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("1"));
    QVERIFY(!QFile::exists(dir_->filePath("escaped.bmp")));
    QVERIFY(!QFile::exists(dir_->filePath("app/escaped.bmp")));
    QVERIFY(!QFile::exists("/tmp/escaped.bmp"));
}

// Captions are cut to at most 8 GBK bytes, with one byte per Latin letter and two per Chinese
// character, and a character is never split. For "a记事本程序", 1+2+2+2 = 7 bytes; 程 would need bytes 8
// and 9, so the caption stops at "a记事本". "abcdefg记" needs 9 bytes and drops the 记; "ab记事本" is
// exactly 8 and fits.
void TestToolsRecord::labelCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("short latin") << "Mail"
                                 << "Mail";
    QTest::newRow("eight latin") << "abcdefgh"
                                 << "abcdefgh";
    QTest::newRow("nine latin") << "abcdefghi"
                                << "abcdefgh";
    QTest::newRow("four chinese") << "单位换算"
                                  << "单位换算";
    QTest::newRow("five chinese") << "世界时钟表"
                                  << "世界时钟";
    QTest::newRow("odd byte would split") << "a记事本程序"
                                          << "a记事本";
    QTest::newRow("seven latin then chinese") << "abcdefg记"
                                              << "abcdefg";
    QTest::newRow("mixed fits") << "ab记事本"
                                << "ab记事本";
    QTest::newRow("empty") << ""
                           << "";
}

void TestToolsRecord::labelCut()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(ToolLabelText(name), caption);
    // The 8-byte bound is checked for every row, not only the expected text.
    QVERIFY(ToGbk(ToolLabelText(name)).size() <= 8);
}

// Accepted names: Chinese text, inner blanks, and a single inner dot. Refused names: a slash or
// backslash, "..", two dots inside, a colon, '*', a quote, a tab, a trailing dot, or blanks only.
void TestToolsRecord::validName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("chinese") << "记事本" << true;
    QTest::newRow("with blank") << "My Tool" << true;
    QTest::newRow("single dot inside") << "a.b" << true;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("dots inside") << "a..b" << false;
    QTest::newRow("colon") << "c:x" << false;
    QTest::newRow("star") << "a*" << false;
    QTest::newRow("quote") << "a\"b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("trailing dot") << "abc." << false;
    QTest::newRow("blank only") << "  " << false;
}

void TestToolsRecord::validName()
{
    QFETCH(QString, name);
    // IsValidToolName is a free function, so no Settings or files are involved.
    QTEST(IsValidToolName(name), "valid");
}

QTEST_GUILESS_MAIN(TestToolsRecord)
#include "tst_tools_record.moc"
