// What the error page says for each way a page can fail to load.
#include <QtTest>

#include "web/LoadFailure.h"

// Table-driven: each row feeds one error domain and code to DescribeLoadFailure and gives the
// heading, the start of the reason and the noAnswer flag it expects.
class TestLoadFailure final : public QObject {
    Q_OBJECT

private slots:
    void describe_data();
    void describe();
};

void TestLoadFailure::describe_data()
{
    using Info = QWebEngineLoadingInfo;
    // The domain is kept as an int in the table and turned back into an ErrorDomain when
    // DescribeLoadFailure is called.
    QTest::addColumn<int>("domain");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("heading");  // "" : no failure to show
    QTest::addColumn<QString>("reasonStart");
    // Only refused, unknown-name and timed-out rows expect noAnswer; a connection cut mid-answer
    // and every HTTP status count as the server having answered.
    QTest::addColumn<bool>("noAnswer");
    QTest::newRow("refused") << int(Info::ConnectionErrorDomain) << -102 << "无法连接到门户服务器"
                             << "服务器拒绝了连接" << true;
    QTest::newRow("name unknown") << int(Info::DnsErrorDomain) << -105 << "无法连接到门户服务器"
                                  << "找不到服务器的地址" << true;
    QTest::newRow("timed out") << int(Info::ConnectionErrorDomain) << -118 << "无法连接到门户服务器"
                               << "连接服务器超时" << true;
    QTest::newRow("cut off mid-answer: the server did answer")
        << int(Info::ConnectionErrorDomain) << -354 << "无法连接到门户服务器"
        << "网页没有能够载入" << false;
    QTest::newRow("page missing") << int(Info::HttpStatusCodeDomain) << 404 << "门户服务器无法提供这个网页"
                                  << "服务器上没有这个网页（HTTP 404）" << false;
    QTest::newRow("server error") << int(Info::HttpStatusCodeDomain) << 503 << "门户服务器无法提供这个网页"
                                  << "服务器答复了错误（HTTP 503）" << false;
    QTest::newRow("certificate") << int(Info::CertificateErrorDomain) << -200 << "无法安全地连接到门户服务器"
                                 << "服务器的安全证书无效" << false;
    // Code -3 in the connection domain must give an empty heading and reason, like a real success.
    QTest::newRow("replaced by another load") << int(Info::ConnectionErrorDomain) << -3 << ""
                                              << "" << false;
    // HTTP 200 in the status domain is not shown as a failure.
    QTest::newRow("a status that is no error") << int(Info::HttpStatusCodeDomain) << 200 << ""
                                               << "" << false;
    QTest::newRow("no error") << int(Info::NoErrorDomain) << 0 << ""
                              << "" << false;
}

void TestLoadFailure::describe()
{
    QFETCH(int, domain);
    QFETCH(int, code);
    QFETCH(QString, heading);
    QFETCH(QString, reasonStart);
    QFETCH(bool, noAnswer);
    // The server name passed here is the one the expected headings name. "net::ERR_SOMETHING"
    // stands for the engine's own error text and is looked for at the end.
    const LoadFailure failure = DescribeLoadFailure("门户服务器", QWebEngineLoadingInfo::ErrorDomain(domain),
                                                    code, "net::ERR_SOMETHING");
    QCOMPARE(failure.heading, heading);
    // When there is no failure, the reason must be empty as well.
    if (heading.isEmpty())
        QVERIFY(failure.reason.isEmpty());
    else
        QVERIFY2(failure.reason.startsWith(reasonStart), qPrintable(failure.reason));
    QCOMPARE(failure.noAnswer, noAnswer);
    // The engine's own words go along for whoever has to find the cause.
    if (!heading.isEmpty() && domain != int(QWebEngineLoadingInfo::HttpStatusCodeDomain))
        QVERIFY2(failure.reason.contains("net::ERR_SOMETHING"), qPrintable(failure.reason));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLoadFailure)
#include "tst_load_failure.moc"
