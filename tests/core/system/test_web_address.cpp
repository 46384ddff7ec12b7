// Which links a page may hand to the outside browser.
#include <QtTest>

#include "core/system/WebAddress.h"

// Checks IsOutsideWebAddress row by row; QTest runs the test slot once per row of the _data slot,
// so a failure names the row's label.
class TestWebAddress final : public QObject {
    Q_OBJECT
private slots:
    void outsideAddresses_data();
    void outsideAddresses();
};

// Accepted rows show that an upper-case scheme, blanks around the address, ftp and mailto all
// pass. Refused rows cover an empty string, a relative name, bare Unix and Windows paths, file,
// javascript and data schemes, an http address with no host, and a mailto with nothing after it.
void TestWebAddress::outsideAddresses_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("handedOut");
    QTest::newRow("http") << "http://outside.test/offer.html?a=1&b=2" << true;
    QTest::newRow("https, upper-case scheme") << "HTTPS://outside.test/" << true;
    QTest::newRow("blanks around") << "  http://outside.test/  " << true;
    QTest::newRow("ftp") << "ftp://files.test/a.zip" << true;
    QTest::newRow("mail") << "mailto:someone@mail.test" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("relative") << "offer.html" << false;
    QTest::newRow("local program") << "/usr/bin/xterm" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("desktop entry") << "file:///home/u/evil.desktop" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("windows path") << "C:\\Windows\\system32\\cmd.exe" << false;
    QTest::newRow("http without host") << "http:///etc/passwd" << false;
    QTest::newRow("empty mail") << "mailto:" << false;
}

void TestWebAddress::outsideAddresses()
{
    QFETCH(QString, href);
    QFETCH(bool, handedOut);
    QCOMPARE(IsOutsideWebAddress(href), handedOut);
}

QTEST_GUILESS_MAIN(TestWebAddress)
#include "test_web_address.moc"
