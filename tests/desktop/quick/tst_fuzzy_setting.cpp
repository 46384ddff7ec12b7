// [Options] QuickFuzzy as the quick launcher reads it and the settings write it: the list of rules, the older
// on/off value, and hand-edited text that must never switch on a rule nobody named.
#include "logic/quick/FuzzySetting.h"

#include <QTest>

class TestFuzzySetting : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<unsigned>("rules");
        QTest::addColumn<QStringList>("ignored");
        // Shorthand that keeps each row on one line; it returns the new row so the columns can be
        // streamed onto it.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        const QStringList none;
        // Each rule alone.
        row("z-zh") << "z-zh" << unsigned(quick::FuzzyZZh) << none;
        row("c-ch") << "c-ch" << unsigned(quick::FuzzyCCh) << none;
        row("s-sh") << "s-sh" << unsigned(quick::FuzzySSh) << none;
        row("l-n") << "l-n" << unsigned(quick::FuzzyLN) << none;
        row("f-h") << "f-h" << unsigned(quick::FuzzyFH) << none;
        row("an-ang") << "an-ang" << unsigned(quick::FuzzyAnAng) << none;
        row("en-eng") << "en-eng" << unsigned(quick::FuzzyEnEng) << none;
        row("in-ing") << "in-ing" << unsigned(quick::FuzzyInIng) << none;
        row("several") << "z-zh,l-n,in-ing" << unsigned(quick::FuzzyZZh | quick::FuzzyLN | quick::FuzzyInIng)
                       << none;
        row("any order") << "in-ing,z-zh" << unsigned(quick::FuzzyZZh | quick::FuzzyInIng) << none;
        // The older on/off value.
        row("1 is every rule") << "1" << unsigned(quick::FuzzyAll) << none;
        row("1 with spaces") << " 1 " << unsigned(quick::FuzzyAll) << none;
        row("0 is none") << "0" << 0u << none;
        row("empty is none") << "" << 0u << none;
        row("blank is none") << "   " << 0u << none;
        // Written by hand.
        row("spaces") << " z-zh , l - n " << unsigned(quick::FuzzyZZh | quick::FuzzyLN) << none;
        row("upper case") << "Z-ZH,AN-Ang" << unsigned(quick::FuzzyZZh | quick::FuzzyAnAng) << none;
        // Repeats and case differences set the same bit once, and none of them lands in ignored.
        row("duplicates") << "l-n,l-n,L-N" << unsigned(quick::FuzzyLN) << none;
        // The order within a pair does not matter: zh-z is z-zh.
        row("pair reversed") << "zh-z" << unsigned(quick::FuzzyZZh) << none;
        // A full-width comma separates items just as an ASCII comma does.
        row("full-width comma") << QStringLiteral("z-zh，l-n") << unsigned(quick::FuzzyZZh | quick::FuzzyLN)
                                << none;
        row("empty items") << ",,z-zh,," << unsigned(quick::FuzzyZZh) << none;
        // Unknown items are kept in ignored, in their order, and do not stop the known items
        // around them.
        row("unknown item") << "z-zh,k-g,l-n" << unsigned(quick::FuzzyZZh | quick::FuzzyLN)
                            << QStringList{"k-g"};
        // Half a pair sets nothing, and each piece is reported in ignored.
        row("half a pair") << "z,zh,z-" << 0u << QStringList{"z", "zh", "z-"};
        row("two rules glued") << "z-zh-l-n" << 0u << QStringList{"z-zh-l-n"};
        row("1 inside a list") << "1,l-n" << unsigned(quick::FuzzyLN) << QStringList{"1"};
        row("other words") << "yes" << 0u << QStringList{"yes"};
        // A semicolon is not a separator, so the whole text is one unknown item.
        row("other separator") << "z-zh;l-n" << 0u << QStringList{"z-zh;l-n"};
        // ignored keeps an unknown item trimmed but otherwise spelled as typed.
        row("unknown keeps its spelling")
            << QStringLiteral(" 平翘舌 ") << 0u << QStringList{QStringLiteral("平翘舌")};
    }

    void parse()
    {
        QFETCH(QString, stored);
        QFETCH(unsigned, rules);
        QFETCH(QStringList, ignored);
        const quick::FuzzySetting setting = quick::ParseFuzzySetting(stored);
        QCOMPARE(setting.rules, rules);
        QCOMPARE(setting.ignored, ignored);
    }

    void format_data()
    {
        QTest::addColumn<unsigned>("rules");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << 0u << "";
        QTest::newRow("one") << unsigned(quick::FuzzyFH) << "f-h";
        // The order of the settings menu, whatever order the bits were set in.
        QTest::newRow("fixed order") << unsigned(quick::FuzzyInIng | quick::FuzzyLN | quick::FuzzyZZh)
                                     << "z-zh,l-n,in-ing";
        QTest::newRow("all") << unsigned(quick::FuzzyAll) << "z-zh,c-ch,s-sh,l-n,f-h,an-ang,en-eng,in-ing";
        // 0x100 is outside FuzzyAll, so it is left out of the text. format() then expects parsing
        // to give back only rules & FuzzyAll.
        QTest::newRow("bits of no rule") << (unsigned(quick::FuzzyCCh) | 0x100u) << "c-ch";
    }

    void format()
    {
        QFETCH(unsigned, rules);
        QFETCH(QString, stored);
        QCOMPARE(quick::FormatFuzzySetting(rules), stored);
        // Round trip: parsing the written text gives the same rules, with nothing ignored.
        const quick::FuzzySetting back = quick::ParseFuzzySetting(stored);
        QCOMPARE(back.rules, rules & quick::FuzzyAll);
        QVERIFY(back.ignored.isEmpty());
    }

    // A damaged file may hold a very long value; reading it must stay a single pass.
    void longValueStaysCheap()
    {
        QString stored;
        // 50000 copies of "l-n,x-y," make 400000 characters. The result is one known rule and
        // 50000 unknown x-y items, and the trailing empty item is dropped.
        for (int i = 0; i < 50000; ++i)
            stored += QStringLiteral("l-n,x-y,");
        const quick::FuzzySetting setting = quick::ParseFuzzySetting(stored);
        QCOMPARE(setting.rules, unsigned(quick::FuzzyLN));
        QCOMPARE(setting.ignored.size(), 50000);
    }
};

QTEST_GUILESS_MAIN(TestFuzzySetting)
#include "tst_fuzzy_setting.moc"
