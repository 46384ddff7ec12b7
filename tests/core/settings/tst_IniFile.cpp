/*
 * Tests ReadIniValue and WriteIniValue by writing exact bytes to a file and comparing exact bytes
 * back, together with the GBK helpers and ReadConfig/WriteConfig. init gives every test function
 * and every data row a fresh temporary folder with path_ pointing at test.ini inside it, and
 * cleanup removes that folder and clears the application path override. The data-driven reading
 * rows check what a value reads as and that a read leaves the file unchanged. The writing rows
 * compare the whole file after one write. The line-end rows also read back every key after the
 * write and after two further writes.
 */
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace {

// GBK bytes of the Chinese text used below.
const QByteArray gbkZhongWen = QByteArray::fromHex("d6d0cec4");  // 中文
// Must be the same text as gbkZhongWen, since rows build files from one and expect the other back.
const QString zhongWen = QString::fromUtf8("中文");

}  // namespace

class TestIniFile final : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and before each data row, so rows never see one
    // another's files.
    void init();
    // Resetting dir_ deletes the folder and every file in it; clearing the override keeps
    // configFollowsApplicationFolder from redirecting later tests.
    void cleanup();

    void readsProfileFormat_data();
    void readsProfileFormat();
    void writesInPlace_data();
    void writesInPlace();
    void writeKeepsOtherKeysWhateverTheLastLineEnd_data();
    void writeKeepsOtherKeysWhateverTheLastLineEnd();
    void gbkRoundTrip();
    void refusedWriteThrows_data();
    void refusedWriteThrows();
    void writeKeepsPermissionsAndLeavesNoTemporaryFiles();
    void configFollowsApplicationFolder();

private:
    // A pointer, so init can replace it with a new folder each time.
    std::unique_ptr<QTemporaryDir> dir_;
    // init does not create this file; rows that want "no file" simply never write it.
    QString path_;
};

void TestIniFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(QStringLiteral("test.ini"));
}

void TestIniFile::cleanup()
{
    SetAppPathOverride(QString());
    dir_.reset();
}

void TestIniFile::readsProfileFormat_data()
{
    QTest::addColumn<QByteArray>("file");  // null: no file at all
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // CR LF line ends, as the writer itself produces.
    const QByteArray tools = "[Tools]\r\nItemCount=3\r\n";
    // A null QByteArray means no file is written at all, while QByteArray("") writes an empty
    // file; both read as an empty value.
    QTest::newRow("no file") << QByteArray() << "Tools"
                             << "ItemCount"
                             << "";
    QTest::newRow("empty file") << QByteArray("") << "Tools"
                                << "ItemCount"
                                << "";
    QTest::newRow("plain") << tools << "Tools"
                           << "ItemCount"
                           << "3";
    QTest::newRow("missing section") << tools << "App"
                                     << "ItemCount"
                                     << "";
    QTest::newRow("missing key") << tools << "Tools"
                                 << "ItemName0"
                                 << "";
    // Section and key names match regardless of case, whether the file or the query is the one in
    // other case.
    QTest::newRow("lower-case file") << QByteArray("[tools]\r\nitemcount=3\r\n") << "Tools"
                                     << "ItemCount"
                                     << "3";
    QTest::newRow("upper-case query") << tools << "TOOLS"
                                      << "ITEMCOUNT"
                                      << "3";
    // A key is looked up only inside its own section.
    QTest::newRow("key of another section")
        << QByteArray("[App]\r\nTop=1\r\n[Tools]\r\nLeft=2\r\n") << "Tools"
        << "Top"
        << "";
    // Lines above the first header belong to no section.
    QTest::newRow("key before any section") << QByteArray("Top=1\r\n[App]\r\n") << "App"
                                            << "Top"
                                            << "";
    // Spaces and tabs are trimmed from both ends of the value before anything else.
    QTest::newRow("blanks around value") << QByteArray("[A]\r\nk= \t spaced out \t \r\n") << "A"
                                         << "k"
                                         << "spaced out";
    QTest::newRow("blanks around key and line") << QByteArray("  [A]  \r\n   k \t= v\r\n") << "A"
                                                << "k"
                                                << "v";
    QTest::newRow("blanks inside brackets") << QByteArray("[ A ]\r\nk=v\r\n") << "A"
                                            << "k"
                                            << "v";
    // One matching pair of outer quotes, double or single, is removed.
    QTest::newRow("double quotes") << QByteArray("[A]\r\nk=\"quoted\"\r\n") << "A"
                                   << "k"
                                   << "quoted";
    QTest::newRow("single quotes") << QByteArray("[A]\r\nk='quoted'\r\n") << "A"
                                   << "k"
                                   << "quoted";
    // The quotes are stripped after trimming, so blanks inside them are kept.
    QTest::newRow("quotes keep inner blanks") << QByteArray("[A]\r\nk= \" in \" \r\n") << "A"
                                              << "k"
                                              << " in ";
    // Only the outermost pair goes: ""x"" reads as "x".
    QTest::newRow("only one pair of quotes") << QByteArray("[A]\r\nk=\"\"x\"\"\r\n") << "A"
                                             << "k"
                                             << "\"x\"";
    QTest::newRow("empty quotes") << QByteArray("[A]\r\nk=\"\"\r\n") << "A"
                                  << "k"
                                  << "";
    // Unless the first and last characters are the same quote, the value is kept exactly as
    // written.
    QTest::newRow("mismatched quotes") << QByteArray("[A]\r\nk=\"x'\r\n") << "A"
                                       << "k"
                                       << "\"x'";
    QTest::newRow("opening quote only") << QByteArray("[A]\r\nk=\"x\r\n") << "A"
                                        << "k"
                                        << "\"x";
    QTest::newRow("a lone quote") << QByteArray("[A]\r\nk=\"\r\n") << "A"
                                  << "k"
                                  << "\"";
    // An empty value still counts as found, so the later duplicate is not consulted.
    QTest::newRow("empty value") << QByteArray("[A]\r\nk=\r\nk=later\r\n") << "A"
                                 << "k"
                                 << "";
    // Only the first equals sign splits key from value.
    QTest::newRow("equals sign in value") << QByteArray("[A]\r\nurl=http://h/p?a=b&c=d\r\n") << "A"
                                          << "url"
                                          << "http://h/p?a=b&c=d";
    // The first key that matches without regard to case wins.
    QTest::newRow("duplicate keys: first wins") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A"
                                                << "k"
                                                << "1";
    QTest::newRow("duplicate sections: first wins") << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << "A"
                                                    << "k"
                                                    << "1";
    // Only the first matching section is searched, even when the key is missing there and present
    // in a later one.
    QTest::newRow("duplicate sections: only the first is consulted")
        << QByteArray("[A]\r\nx=1\r\n[A]\r\nk=2\r\n") << "A"
        << "k"
        << "";
    // Neither a line without an equals sign nor a line starting with a semicolon ever supplies a
    // key.
    QTest::newRow("line without equals sign") << QByteArray("[A]\r\nk\r\n") << "A"
                                              << "k"
                                              << "";
    QTest::newRow("comment line") << QByteArray("[A]\r\n;k=1\r\n") << "A"
                                  << "k"
                                  << "";
    // Keys are compared whole: ItemName10 does not match a query for ItemName1.
    QTest::newRow("key is a prefix") << QByteArray("[A]\r\nItemName10=x\r\nItemName1=y\r\n") << "A"
                                     << "ItemName1"
                                     << "y";
    // LF-only files parse like CR LF files.
    QTest::newRow("LF line ends") << QByteArray("[A]\nk=v\n[B]\nk=w\n") << "B"
                                  << "k"
                                  << "w";
    QTest::newRow("no final line break") << QByteArray("[A]\r\nk=v") << "A"
                                         << "k"
                                         << "v";
    QTest::newRow("LF file, no final line break") << QByteArray("[A]\nk=v") << "A"
                                                  << "k"
                                                  << "v";
    // A lone CR at the end of the file ends the last line.
    QTest::newRow("lone CR at the end") << QByteArray("[A]\r\nk=v\r") << "A"
                                        << "k"
                                        << "v";
    // The header still parses, but the section holds no keys.
    QTest::newRow("lone CR ends the section name") << QByteArray("[A]\r") << "A"
                                                   << "k"
                                                   << "";
    // Earlier writes left "ItemCount=1\r\r\n" after a file ending in a lone CR: CRs right before a line end
    // are part of it, so such files read right again.
    QTest::newRow("CRs before the line break") << QByteArray("[A]\r\nk=1\r\r\n[B]\r\n") << "A"
                                               << "k"
                                               << "1";
    // Several CRs before the end are dropped too.
    QTest::newRow("CRs at the end") << QByteArray("[A]\r\nk=1\r\r") << "A"
                                    << "k"
                                    << "1";
    // Elsewhere a CR is part of its line.
    QTest::newRow("lone CR inside a line") << QByteArray("[A]\r\nk=v\rw=1\r\n") << "A"
                                           << "k"
                                           << "v\rw=1";
    // Values are cut to 2047 bytes of the file: 3000 bytes become 2047, and exactly 2047 pass
    // unchanged.
    QTest::newRow("3000 bytes read as 2047")
        << QByteArray("[A]\r\nk=" + QByteArray(3000, 'x') + "\r\n") << "A"
        << "k" << QString(2047, u'x');
    QTest::newRow("2047 bytes read whole") << QByteArray("[A]\r\nk=" + QByteArray(2047, 'y') + "\r\n") << "A"
                                           << "k" << QString(2047, u'y');
    // 2047 bytes inside quotes are 2049 bytes in the file, and removing the quotes first leaves
    // all 2047.
    QTest::newRow("quotes removed before the cut")
        << QByteArray("[A]\r\nk=\"" + QByteArray(2047, 'q') + "\"\r\n") << "A"
        << "k" << QString(2047, u'q');
    // 2047 is odd: the cut falls inside the 1024th character, which is dropped rather than half kept.
    QTest::newRow("cut keeps whole characters")
        << QByteArray("[A]\r\nk=" + gbkZhongWen.repeated(750) + "\r\n") << "A"
        << "k" << zhongWen.repeated(511) + zhongWen.left(1);
    // Section, key and value are decoded from GBK before they are compared.
    QTest::newRow("GBK section and key")
        << QByteArray("[" + gbkZhongWen + "]\r\n" + gbkZhongWen + "=" + gbkZhongWen + "\r\n") << zhongWen
        << zhongWen << zhongWen;
    // 0x81 0x41 and 0x81 0x61 are two different characters whose second bytes look like "A" and "a".
    QTest::newRow("trail bytes are not letters")
        << QByteArray("[\x81\x61]\r\nk=wrong\r\n[\x81\x41]\r\nk=right\r\n") << FromGbk("\x81\x41") << "k"
        << "right";
    // Case folding is not limited to ASCII: a header written with capital sigma is found by a
    // query with small sigma.
    QTest::newRow("non-ASCII names fold case")
        << QByteArray("[" + ToGbk(QString::fromUtf8("Σ")) + "]\r\nk=greek\r\n") << QString::fromUtf8("σ")
        << "k"
        << "greek";
}

void TestIniFile::readsProfileFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Null rows skip the write, so the read is done with no file there.
    if (!file.isNull())
        WriteFileBytes(path_, file);
    // 750 pairs in the cut row are 3000 bytes; 2047 bytes hold 1023 whole two-byte characters,
    // which is 511 pairs plus one more character.
    const QString value = ReadIniValue(section, key, path_);
    QCOMPARE(value, expected);
    QVERIFY(!value.isNull() || expected.isEmpty());
    // For the no-file row this is compared against an empty array, so a read must not create the
    // file.
    QCOMPARE(ReadFileBytes(path_), file.isNull() ? QByteArray() : file);  // a read never changes the file
}

void TestIniFile::writesInPlace_data()
{
    QTest::addColumn<QByteArray>("before");  // null: no file at all
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The first write creates the file with its header, CR LF line ends and nothing else.
    QTest::newRow("first write creates the file") << QByteArray() << "Tools"
                                                  << "ItemCount"
                                                  << "0" << QByteArray("[Tools]\r\nItemCount=0\r\n");
    // A replaced line keeps its position among the others.
    QTest::newRow("replace keeps order") << QByteArray("[A]\r\na=1\r\nk=old\r\nb=2\r\n") << "A"
                                         << "k"
                                         << "new" << QByteArray("[A]\r\na=1\r\nk=new\r\nb=2\r\n");
    // The replaced line is rewritten as key=value, with the key spelled as passed and no blanks,
    // while the header keeps the file's own spelling.
    QTest::newRow("replace any case, blanks dropped") << QByteArray("[a]\r\n  K = old \r\nb=2\r\n") << "A"
                                                      << "k"
                                                      << "new" << QByteArray("[a]\r\nk=new\r\nb=2\r\n");
    // Only the first key in the first matching section is replaced.
    QTest::newRow("replace the first of duplicates")
        << QByteArray("[A]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\n") << "A"
        << "k"
        << "x" << QByteArray("[A]\r\nk=x\r\nk=2\r\n[A]\r\nk=3\r\n");
    // The section is matched without regard to case, and the new key goes after its last non-blank
    // line, so the blank line before [B] stays where it was.
    QTest::newRow("new key into its section, not at the end")
        << QByteArray("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n") << "a"
        << "k"
        << "v" << QByteArray("[A]\r\na=1\r\nk=v\r\n\r\n[B]\r\nb=2\r\n");
    // In a section with no lines, the key goes right after the header.
    QTest::newRow("new key into an empty section") << QByteArray("[A]\r\n[B]\r\nb=2\r\n") << "A"
                                                   << "k"
                                                   << "v" << QByteArray("[A]\r\nk=v\r\n[B]\r\nb=2\r\n");
    QTest::newRow("new key into the first of duplicate sections")
        << QByteArray("[A]\r\na=1\r\n[A]\r\nb=2\r\n") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\na=1\r\nk=v\r\n[A]\r\nb=2\r\n");
    // An unknown section is appended at the end with its header.
    QTest::newRow("new section at the end") << QByteArray("[A]\r\na=1\r\n") << "B"
                                            << "k"
                                            << "v" << QByteArray("[A]\r\na=1\r\n[B]\r\nk=v\r\n");
    // CR LF is added to an unfinished last line before anything is appended after it.
    QTest::newRow("new section after a last line without break")
        << QByteArray("[A]\r\na=1") << "B"
        << "k"
        << "v" << QByteArray("[A]\r\na=1\r\n[B]\r\nk=v\r\n");
    QTest::newRow("new key after a last line without break") << QByteArray("[A]\r\na=1") << "A"
                                                             << "k"
                                                             << "v" << QByteArray("[A]\r\na=1\r\nk=v\r\n");
    // Comments and lines without an equals sign are kept byte for byte.
    QTest::newRow("comments and lines without equals sign stay")
        << QByteArray("; shipped settings\r\n[A]\r\nnoequals\r\n;k=comment\r\nk=1\r\n  # odd line\r\n") << "A"
        << "k"
        << "2"
        << QByteArray("; shipped settings\r\n[A]\r\nnoequals\r\n;k=comment\r\nk=2\r\n  # odd line\r\n");
    // The key goes after the comment and the line without an equals sign, but before the blank
    // line.
    QTest::newRow("new key after the section's comments")
        << QByteArray("[A]\r\nnoequals\r\n;c\r\n\r\n[B]\r\n") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\nnoequals\r\n;c\r\nk=v\r\n\r\n[B]\r\n");
    QTest::newRow("empty value") << QByteArray("[A]\r\nk=1\r\n") << "A"
                                 << "k"
                                 << "" << QByteArray("[A]\r\nk=\r\n");
    // Each CR and LF in the value becomes a blank, so the value cannot start a new line or
    // section; ItemCount still reads 1.
    QTest::newRow("line breaks in a value become blanks")
        << QByteArray("[Tools]\r\nItemCount=1\r\n") << "Tools"
        << "ItemName0"
        << "x\r\n[Tools]\nItemCount=99"
        << QByteArray("[Tools]\r\nItemCount=1\r\nItemName0=x  [Tools] ItemCount=99\r\n");
}

// One write, then the whole file is compared, which also checks every line the write did not
// touch.
void TestIniFile::writesInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (!before.isNull())
        WriteFileBytes(path_, before);
    WriteIniValue(section, key, value, path_);
    QCOMPARE(ReadFileBytes(path_), after);
}

// Files edited by hand or by other tools end in CR LF, in LF, in a lone CR or in no line end at all. A write
// into any of them replaces or adds its own line ending in CR LF, and no other key's value changes, now or
// after later writes.
void TestIniFile::writeKeepsOtherKeysWhateverTheLastLineEnd_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    // The same two sections in each file; only the line ends differ.
    const QByteArray crLf = "[App]\r\nTop=7\r\n[Tools]\r\nItemCount=";
    const QByteArray lf = "[App]\nTop=7\n[Tools]\nItemCount=";
    // One entry per line-end shape: the loop adds three rows for each.
    const struct {
        const char* name;
        QByteArray body;              // up to the last value
        QByteArray end;               // the last line's end
        QByteArray endBeforeNewLine;  // the same once a line is added after it
    } files[] = {
        {"CR LF", crLf, "\r\n", "\r\n"},
        {"LF", lf, "\n", "\n"},
        {"lone CR", crLf, "\r", "\r\n"},
        {"no line end", crLf, "", "\r\n"},
    };
    // For the lone CR shape, adding a key turns "1\r" into "1\r\n" before "ItemName0=2\r\n";
    // replacing the last key rewrites the whole line as "2\r\n" whatever its end was.
    for (const auto& f : files) {
        const QByteArray before = f.body + "1" + f.end;
        QTest::addRow("%s: replace the last key", f.name) << before << "Tools"
                                                          << "ItemCount" << QByteArray(f.body + "2\r\n");
        QTest::addRow("%s: key into the last section", f.name)
            << before << "Tools"
            << "ItemName0" << QByteArray(f.body + "1" + f.endBeforeNewLine + "ItemName0=2\r\n");
        QTest::addRow("%s: new section", f.name)
            << before << "Menu"
            << "Left" << QByteArray(f.body + "1" + f.endBeforeNewLine + "[Menu]\r\nLeft=2\r\n");
    }
    // A line above the last one is replaced; the last line keeps its end as it was.
    QTest::newRow("lone CR: replace a key above")
        << QByteArray(crLf + "1\r") << "App"
        << "Top" << QByteArray("[App]\r\nTop=2\r\n[Tools]\r\nItemCount=1\r");
    // A line damaged by an earlier write into a file ending in a lone CR is whole again once written.
    QTest::newRow("CRs before the line break: replace the key")
        << QByteArray(crLf + "1\r\r\n[Menu]\r\nLeft=5\r\n") << "Tools"
        << "ItemCount" << QByteArray(crLf + "2\r\n[Menu]\r\nLeft=5\r\n");
    // A new key leaves the damaged line as it stands: only the line that is written gets
    // rewritten.
    QTest::newRow("CRs before the line break: key into the section")
        << QByteArray(crLf + "1\r\r\n[Menu]\r\nLeft=5\r\n") << "Tools"
        << "ItemName0" << QByteArray(crLf + "1\r\r\nItemName0=2\r\n[Menu]\r\nLeft=5\r\n");
    // Trailing CRs collapse into one CR LF before the new section.
    QTest::newRow("CRs at the end: new section") << QByteArray(crLf + "1\r\r") << "Menu"
                                                 << "Left" << QByteArray(crLf + "1\r\n[Menu]\r\nLeft=2\r\n");
    // Only the rewritten line gets CR LF; the other lines keep their LF, which leaves mixed line
    // ends.
    QTest::newRow("LF: replace a key above") << QByteArray(lf + "1\n") << "App"
                                             << "Top" << QByteArray("[App]\nTop=2\r\n[Tools]\nItemCount=1\n");
}

// Writes "2" into the given file shape, compares the bytes, and then reads every known key back,
// not just the one written.
void TestIniFile::writeKeepsOtherKeysWhateverTheLastLineEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    // One expected value; entries tracks what each key must read as after every step.
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // The two keys that every before file holds with these values.
    QList<Entry> entries = {{"App", "Top", "7"}, {"Tools", "ItemCount", "1"}};
    WriteFileBytes(path_, before);

    WriteIniValue(section, key, QStringLiteral("2"), path_);
    QCOMPARE(ReadFileBytes(path_), after);
    // The written key replaces its old entry if it had one, or becomes new.
    entries.removeIf([&](const Entry& e) { return e.section == section && e.key == key; });
    entries.append({section, key, QStringLiteral("2")});
    for (const Entry& e : entries)
        QCOMPARE(ReadIniValue(e.section, e.key, path_), e.value);

    // A line end left unfinished would damage its line only when the next line is added after it.
    WriteIniValue(QStringLiteral("Tools"), QStringLiteral("Later"), QStringLiteral("3"), path_);
    // A new section, added after the line the previous write just appended to Tools.
    WriteIniValue(QStringLiteral("Later"), QStringLiteral("k"), QStringLiteral("4"), path_);
    entries.append({QStringLiteral("Tools"), QStringLiteral("Later"), QStringLiteral("3")});
    entries.append({QStringLiteral("Later"), QStringLiteral("k"), QStringLiteral("4")});
    for (const Entry& e : entries)
        QCOMPARE(ReadIniValue(e.section, e.key, path_), e.value);
}

// Non-ASCII values and section names go through GBK on disk and come back as written, with
// case-insensitive lookup still working.
void TestIniFile::gbkRoundTrip()
{
    const QString name = QString::fromUtf8("百度地图");
    // The emoji is one character made of two UTF-16 units, and it must become a single "?", giving
    // "a?b".
    const QString emoji = QString::fromUtf8("a\U0001F600b");
    WriteIniValue(QStringLiteral("Tools"), QStringLiteral("ItemName0"), zhongWen, path_);
    WriteIniValue(QStringLiteral("Tools"), QStringLiteral("ItemName1"), name, path_);
    WriteIniValue(zhongWen, QStringLiteral("k"), QStringLiteral("v"), path_);
    WriteIniValue(QStringLiteral("Tools"), QStringLiteral("ItemName2"), emoji, path_);

    QCOMPARE(ReadIniValue(QStringLiteral("tools"), QStringLiteral("itemname0"), path_), zhongWen);
    QCOMPARE(ReadIniValue(QStringLiteral("Tools"), QStringLiteral("ItemName1"), path_), name);
    QCOMPARE(ReadIniValue(zhongWen, QStringLiteral("k"), path_), QStringLiteral("v"));
    // GBK has no emoji; it is stored as "?" as the target systems do, and the rest survives.
    QCOMPARE(ReadIniValue(QStringLiteral("Tools"), QStringLiteral("ItemName2"), path_),
             QStringLiteral("a?b"));

    // On disk: GBK bytes, CR LF, no byte-order mark.
    const QByteArray expected = "[Tools]\r\nItemName0=" + gbkZhongWen +
                                "\r\nItemName1=" + QByteArray::fromHex("b0d9b6c8b5d8cdbc") +
                                "\r\nItemName2=a?b\r\n[" + gbkZhongWen + "]\r\nk=v\r\n";
    // ItemName2 was written after the section named in Chinese was created, yet it sits inside
    // Tools, because new keys are placed into their own section.
    QCOMPARE(ReadFileBytes(path_), expected);
    // The GBK helpers are checked on their own against the bytes found in the file.
    QCOMPARE(ToGbk(name), QByteArray::fromHex("b0d9b6c8b5d8cdbc"));
    QCOMPARE(FromGbk(QByteArray::fromHex("b0d9b6c8b5d8cdbc")), name);
    QCOMPARE(FromGbk(QByteArray("\x80", 1)), QString::fromUtf8("€"));  // code page 936's single euro byte
}

void TestIniFile::refusedWriteThrows_data()
{
    QTest::addColumn<QString>("relativePath");
    // Tests run as root, which ignores permission bits: refuse by the shape of the path instead.
    QTest::newRow("missing folder") << "missing/config.ini";
    QTest::newRow("parent is a file") << "plain.txt/config.ini";
    QTest::newRow("a folder in place of the file") << "folder";
}

// Every row expects the same error, naming the path with native separators. The failed path must
// then read as empty, and the unrelated file must stay untouched.
void TestIniFile::refusedWriteThrows()
{
    QFETCH(QString, relativePath);
    // Both obstacles are created for every row, so each row finds the same folder contents.
    WriteFileBytes(dir_->filePath(QStringLiteral("plain.txt")), "not a folder");
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    const QString path = dir_->filePath(relativePath);
    try {
        WriteIniValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"), path);
        QFAIL("no error");
    } catch (const NimboError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    }
    QCOMPARE(ReadIniValue(QStringLiteral("A"), QStringLiteral("k"), path), QString());
    // The write through plain.txt must not have replaced or changed it.
    QCOMPARE(ReadFileBytes(dir_->filePath(QStringLiteral("plain.txt"))), QByteArray("not a folder"));
}

// Twenty writes into an existing file must keep its permission bits and leave only the settings
// file and its lock file in the folder.
void TestIniFile::writeKeepsPermissionsAndLeavesNoTemporaryFiles()
{
    WriteFileBytes(path_, "[A]\r\na=1\r\n");
    // Owner read-write plus group read, so a change to any of these bits shows up.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path_, permissions));
    const auto before = QFile::permissions(path_);
    for (int i = 0; i < 20; ++i)
        WriteIniValue(QStringLiteral("A"), QStringLiteral("k%1").arg(i), QString::number(i), path_);
    QCOMPARE(QFile::permissions(path_), before);
    // Hidden is included so that hidden leftovers would fail the comparison too.
    const QStringList files = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);
    // The lock file stays after writes; any further entry, such as a leftover temporary, fails
    // here.
    QCOMPARE(files, QStringList({QStringLiteral("test.ini"), QStringLiteral("test.ini.lock")}));
}

// ReadConfig and WriteConfig use config.ini in the folder set by SetAppPathOverride.
void TestIniFile::configFollowsApplicationFolder()
{
    SetAppPathOverride(dir_->path());
    const QString config = dir_->filePath(QStringLiteral("config.ini"));
    // Reading a missing config returns empty and does not create the file.
    QCOMPARE(ReadConfig(QStringLiteral("Tools"), QStringLiteral("ItemCount")), QString());
    QVERIFY(!QFile::exists(config));
    WriteConfig(QStringLiteral("Tools"), QStringLiteral("ItemCount"), QStringLiteral("0"));
    QCOMPARE(ReadFileBytes(config), QByteArray("[Tools]\r\nItemCount=0\r\n"));
    // A value another program writes between two reads is seen by the second: nothing is cached.
    QCOMPARE(ReadConfig(QStringLiteral("Tools"), QStringLiteral("ItemCount")), QStringLiteral("0"));
    // Written straight to the file, as another program would, so the next ReadConfig shows that no
    // cached value is returned.
    WriteIniValue(QStringLiteral("Tools"), QStringLiteral("ItemCount"), QStringLiteral("1"), config);
    QCOMPARE(ReadConfig(QStringLiteral("Tools"), QStringLiteral("ItemCount")), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_IniFile.moc"
