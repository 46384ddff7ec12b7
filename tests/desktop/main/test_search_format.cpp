/*
 * Checks FormatSearchTemplate and EncodeSearchText against data-driven rows, where each _data slot
 * adds columns and rows and its test slot fetches one row per run. A template takes the text in
 * place of every %s and reads %% as one literal percent sign. Any other percent sign makes
 * FormatSearchTemplate throw a NimboError whose message contains the template. EncodeSearchText
 * trims the text and percent-encodes it, so that decoding the result gives back the trimmed text.
 */
#include <QTest>

#include "core/settings/Conversion.h"
#include "logic/SearchFormat.h"

class TestSearchFormat final : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void strayPercentFails_data();
    void strayPercentFails();
    void encodesQueryText_data();
    void encodesQueryText();
};

void TestSearchFormat::formats_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::newRow("text in place of %s") << "https://e.test/s?wd=%s"
                                         << "abc"
                                         << "https://e.test/s?wd=abc";
    QTest::newRow("%% is one percent sign") << "https://e.test/s?q=%s&p=100%%"
                                            << "x"
                                            << "https://e.test/s?q=x&p=100%";
    // %% is paired before the following s is looked at, so %%s yields a literal %s and only the
    // later %s takes the text.
    QTest::newRow("%% before s is not a placeholder") << "https://e.test/%%s?q=%s"
                                                      << "x"
                                                      << "https://e.test/%s?q=x";
    QTest::newRow("no %s: the template itself") << "https://e.test/home"
                                                << "ignored"
                                                << "https://e.test/home";
    QTest::newRow("two %s take the text twice") << "https://e.test/%s/%s"
                                                << "a"
                                                << "https://e.test/a/a";
    // The inserted text is not scanned again, so its own %41 and %s come out unchanged.
    QTest::newRow("percent signs in the text stay") << "https://e.test/?q=%s"
                                                    << "%41%s"
                                                    << "https://e.test/?q=%41%s";
    QTest::newRow("Chinese text") << QString::fromUtf8("https://e.test/?q=%s") << QString::fromUtf8("中文")
                                  << QString::fromUtf8("https://e.test/?q=中文");
    // An empty template has no placeholder, so the result is empty whatever the text is.
    QTest::newRow("empty template") << ""
                                    << "x"
                                    << "";
}

void TestSearchFormat::formats()
{
    QFETCH(QString, urlTemplate);
    QFETCH(QString, text);
    QFETCH(QString, address);
    QCOMPARE(FormatSearchTemplate(urlTemplate, text), address);
}

void TestSearchFormat::strayPercentFails_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::newRow("%d") << "https://e.test/?n=%d";
    QTest::newRow("lone % in the middle") << "https://e.test/?q=%s&r=50%x";
    QTest::newRow("% at the end") << "https://e.test/?q=%s%";
    // %20 is not taken as an escape but as a stray percent, so a literal percent sign in a
    // template must be written %%.
    QTest::newRow("escaped-looking %20") << "https://e.test/a%20b?q=%s";
}

void TestSearchFormat::strayPercentFails()
{
    QFETCH(QString, urlTemplate);
    // Reaching QFAIL means the call returned instead of throwing. The caught error's message must
    // contain the whole template, and it is printed if that check fails.
    try {
        FormatSearchTemplate(urlTemplate, QStringLiteral("x"));
        QFAIL("no error for a stray percent sign");
    } catch (const NimboError& error) {
        QVERIFY2(error.message().contains(urlTemplate), qPrintable(error.message()));
    }
}

void TestSearchFormat::encodesQueryText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("blanks around are removed") << "  abc  "
                                               << "abc";
    QTest::newRow("inner blank") << "a b"
                                 << "a%20b";
    // & and # are encoded as %26 and %23, so they stay part of the query value instead of starting
    // another parameter or a fragment.
    QTest::newRow("& and # stay in the query") << "tom&jerry #1"
                                               << "tom%26jerry%20%231";
    QTest::newRow("percent sign") << "100%"
                                  << "100%25";
    // Trimming also removes the tab. 中文 becomes six UTF-8 bytes, three per character, each written
    // as %XX.
    QTest::newRow("Chinese as UTF-8, blanks around removed")
        << QString::fromUtf8(" \t中文 ") << "%E4%B8%AD%E6%96%87";
}

void TestSearchFormat::encodesQueryText()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(EncodeSearchText(text), encoded);
    // What the engine gets back when it decodes the query.
    QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1()), text.trimmed());
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application, and the .moc include supplies the
// meta-object code for the class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSearchFormat)
#include "test_search_format.moc"
