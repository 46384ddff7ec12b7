// The settings text of the global hotkey: the lenient reading and the text the dialog writes.
#include <QTest>

#include "core/UnitPublicDefine.h"
#include "logic/HotKeyText.h"

class TestHotKeyText final : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void unknownKeyKeepsIndex();
    void composes_data();
    void composes();
    void composedTextReadsBack();
    void readsQuickKey_data();
    void readsQuickKey();
};

void TestHotKeyText::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("keyCode");  // 0 = no key, no hotkey

    QTest::newRow("default Ctrl+Alt+M") << "Ctrl+Alt+M" << true << false << true << 0x4D;
    QTest::newRow("lower case") << "ctrl+alt+m" << true << false << true << 0x4D;
    QTest::newRow("Shift+F12") << "Shift+F12" << false << true << false << 0x7B;
    QTest::newRow("Alt+F1") << "Alt+F1" << false << false << true << 0x70;
    QTest::newRow("Alt+F10 is not F1") << "Alt+F10" << false << false << true << 0x79;
    QTest::newRow("word order free") << "Alt+Ctrl+0" << true << false << true << 0x30;
    QTest::newRow("digit 1") << "Ctrl+1" << true << false << false << 0x31;
    QTest::newRow("key alone") << "M" << false << false << false << 0x4D;
    QTest::newRow("all three") << "Ctrl+Shift+Alt+Z" << true << true << true << 0x5A;
    QTest::newRow("nothing after +") << "Ctrl+Alt+" << true << false << true << 0;
    QTest::newRow("empty") << "" << false << false << false << 0;
    QTest::newRow("key not in table") << "Ctrl+Home" << true << false << false << 0;
    QTest::newRow("modifier word only") << "Alt" << false << false << true << 0;
    QTest::newRow("words found anywhere") << "xxCTRLyy+shiftALT+q" << true << true << true << 0x51;
    QTest::newRow("blank before key is kept") << "Ctrl+ M" << true << false << false << 0;
    // Only a-z are raised: a dotless i must not become "I" and match.
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("Ctrl+ı") << true << false << false << 0;
}

void TestHotKeyText::reads()
{
    QFETCH(QString, text);
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(int, keyCode);
    const HotKeyChoice choice = ReadHotKey(text);
    QCOMPARE(choice.ctrl, ctrl);
    QCOMPARE(choice.shift, shift);
    QCOMPARE(choice.alt, alt);
    QCOMPARE(HotKeyCodes[choice.index], keyCode);
    QCOMPARE(choice.index == 0, keyCode == 0);
}

void TestHotKeyText::readsQuickKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("virtualKey");
    QTest::newRow("missing: the default") << "" << true << false << true << 0x20;
    QTest::newRow("default") << "Ctrl+Alt+Space" << true << false << true << 0x20;
    QTest::newRow("lower case space") << "shift+space" << false << true << false << 0x20;
    QTest::newRow("a key of the table") << "Ctrl+Shift+K" << true << true << false << 0x4B;
    QTest::newRow("F12") << "Alt+F12" << false << false << true << 0x7B;
    QTest::newRow("unknown key") << "Ctrl+Home" << true << false << false << 0;
    QTest::newRow("space inside a word") << "Ctrl+Spacebar" << true << false << false << 0;
}

void TestHotKeyText::readsQuickKey()
{
    QFETCH(QString, text);
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(int, virtualKey);
    const HotKeyChoice choice = ReadQuickKey(text);
    QCOMPARE(choice.ctrl, ctrl);
    QCOMPARE(choice.shift, shift);
    QCOMPARE(choice.alt, alt);
    QCOMPARE(HotKeyVirtualKey(choice.index), virtualKey);
    if (virtualKey != 0)
        QCOMPARE(ReadQuickKey(HotKeyText(ctrl, shift, alt, HotKeyKeyName(choice.index))).index, choice.index);
}

void TestHotKeyText::unknownKeyKeepsIndex()
{
    QCOMPARE(ReadHotKey("Ctrl+Home", 13).index, 13);
    QCOMPARE(ReadHotKey("Ctrl+B", 13).index, 2);
}

void TestHotKeyText::composes_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("fixed order") << true << true << true << "M"
                                 << "Ctrl+Shift+Alt+M";
    QTest::newRow("ctrl alt") << true << false << true << "M"
                              << "Ctrl+Alt+M";
    QTest::newRow("no box ticked") << false << false << false << "Q"
                                   << "Q";
    QTest::newRow("no key selected") << true << false << true << ""
                                     << "Ctrl+Alt+";
    QTest::newRow("nothing at all") << false << false << false << ""
                                    << "";
    QTest::newRow("shift F12") << false << true << false << "F12"
                               << "Shift+F12";
}

void TestHotKeyText::composes()
{
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(HotKeyText(ctrl, shift, alt, key), text);
}

// Every combination the dialog can write reads back as itself.
void TestHotKeyText::composedTextReadsBack()
{
    for (int flags = 0; flags < 8; ++flags) {
        for (int index = 1; index <= HotKeyCount; ++index) {
            const bool ctrl = flags & 1, shift = flags & 2, alt = flags & 4;
            const HotKeyChoice choice = ReadHotKey(HotKeyText(ctrl, shift, alt, HotKeyNames[index]));
            QCOMPARE(choice.ctrl, ctrl);
            QCOMPARE(choice.shift, shift);
            QCOMPARE(choice.alt, alt);
            QCOMPARE(choice.index, index);
        }
    }
}

QTEST_GUILESS_MAIN(TestHotKeyText)
#include "test_hotkey_text.moc"
