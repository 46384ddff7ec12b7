// The generated character-to-pinyin table: coverage and the readings matching relies on.
#include "core/settings/GbkCodec.h"
#include "logic/quick/PinyinTable.h"

#include <QTest>

#include <string>

namespace {

// Looks up the first code point of the text, or 0 if the text is empty, and returns the syllable
// text of each of its readings. An empty list means the table has no reading for it.
QStringList ReadingsText(const QString& character)
{
    const QList<uint> codes = character.toUcs4();
    const quick::Readings readings = quick::ReadingsOf(codes.value(0));
    QStringList texts;
    for (int r = 0; r < readings.count; ++r) {
        // readings.first points at count syllable ids, and SyllableText gives each one as Latin-1
        // text.
        const std::string_view s = quick::SyllableText(readings.first[r]);
        texts << QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    }
    return texts;
}

}  // namespace

class TestPinyinTable : public QObject {
    Q_OBJECT

private slots:
    void everyGb2312CharacterHasAReading()
    {
        QString missing;
        int seen = 0;
        // Walks the GB2312 Chinese character rows 0xb0 to 0xf7 and cells 0xa1 to 0xfe, decoding
        // each two-byte code through the GBK codec.
        for (int row = 0xb0; row <= 0xf7; ++row) {
            for (int cell = 0xa1; cell <= 0xfe; ++cell) {
                // The last five cells of row 0xd7, 0xfa to 0xfe, are skipped.
                if (row == 0xd7 && cell > 0xf9)
                    continue;
                const char bytes[] = {static_cast<char>(row), static_cast<char>(cell)};
                const QString character = DecodeGbk(QByteArrayView(bytes, 2));
                ++seen;
                if (ReadingsText(character).isEmpty())
                    missing += character;
            }
        }
        // 72 rows of 94 cells make 6768 codes, and leaving out the 5 skipped cells gives 6763.
        QCOMPARE(seen, 6763);
        // The failure message lists every character that has no reading.
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no reading: ") + missing));
    }

    void readings_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("mustHave");
        QTest::newRow("one reading") << QStringLiteral("哔") << QStringList{QStringLiteral("bi")};
        QTest::newRow("polyphone 乐")
            << QStringLiteral("乐") << QStringList{QStringLiteral("le"), QStringLiteral("yue")};
        QTest::newRow("polyphone 行")
            << QStringLiteral("行") << QStringList{QStringLiteral("xing"), QStringLiteral("hang")};
        // ü is spelled v, so 绿 must read lv.
        QTest::newRow("ü as v") << QStringLiteral("绿") << QStringList{QStringLiteral("lv")};
        QTest::newRow("ü as v, 女") << QStringLiteral("女") << QStringList{QStringLiteral("nv")};
        // Outside the Basic Multilingual Plane, in the standard list of common characters.
        QTest::newRow("U+2CB4E") << QString::fromUcs4(U"\U0002CB4E") << QStringList{QStringLiteral("hong")};
        QTest::newRow("ling zero") << QStringLiteral("〇") << QStringList{QStringLiteral("ling")};
    }

    void readings()
    {
        QFETCH(QString, character);
        QFETCH(QStringList, mustHave);
        const QStringList readings = ReadingsText(character);
        for (const QString& reading : mustHave)
            QVERIFY2(readings.contains(reading),
                     qPrintable(character + QStringLiteral(": ") + readings.join(',')));
    }

    void notChinese_data()
    {
        QTest::addColumn<QString>("character");
        QTest::newRow("latin") << QStringLiteral("a");
        QTest::newRow("digit") << QStringLiteral("7");
        // Wide characters that are not Han, such as this comma and kana, must get no reading
        // either.
        QTest::newRow("full-width comma") << QStringLiteral("，");
        QTest::newRow("hiragana") << QStringLiteral("あ");
    }

    void notChinese()
    {
        QFETCH(QString, character);
        QVERIFY(ReadingsText(character).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPinyinTable)
#include "tst_pinyin_table.moc"
