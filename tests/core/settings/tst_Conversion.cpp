/*
 * Checks StrToInt against data-driven rows. It must accept optionally signed ASCII decimal text,
 * with blanks around it, across the full int range. Anything else must throw NimboError, whose
 * message quotes the original text and matches what().
 */
#include "core/settings/Conversion.h"

#include <QTest>

class TestConversion final : public QObject {
    Q_OBJECT

private slots:
    void acceptsDecimalText_data();
    void acceptsDecimalText();
    void rejectsOtherText_data();
    void rejectsOtherText();
};

void TestConversion::acceptsDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("plain") << "100" << 100;
    QTest::newRow("leading zeros") << "007" << 7;
    // Blanks, a tab included, are dropped only around the number; the "blank inside" row shows
    // that inner blanks are rejected.
    QTest::newRow("blanks around") << "  42 \t" << 42;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("minus sign") << "-200" << -200;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // The literal 2147483648 does not fit in an int, so the smallest int is written as -2147483647
    // - 1.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
}

void TestConversion::acceptsDecimalText()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(StrToInt(text), expected);
}

void TestConversion::rejectsOtherText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty (a missing ItemCount)") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("word") << "abc";
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("blank inside") << "1 2";
    QTest::newRow("sign only") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("blank after sign") << "- 1";
    QTest::newRow("fraction") << "1.5";
    QTest::newRow("hex") << "0x1F";
    // One past the largest int must be rejected rather than wrapped to a negative value.
    QTest::newRow("too large") << "2147483648";
    QTest::newRow("too small") << "-2147483649";
    QTest::newRow("far too large") << "99999999999999999999999";
    // Full-width and Arabic-Indic digits are digits in Unicode but must still be rejected; only
    // ASCII 0-9 count.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２");
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663");
}

void TestConversion::rejectsOtherText()
{
    QFETCH(QString, text);
    try {
        StrToInt(text);
        // Reached only when StrToInt returns instead of throwing.
        QFAIL("no error");
    } catch (const NimboError& error) {
        // The text as the caller passed it, blanks included.
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        // what() must carry the same text as message(), so a handler that only sees std::exception
        // reports the same words.
        QCOMPARE(QString::fromStdString(error.what()), error.message());
    }
}

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_Conversion.moc"
