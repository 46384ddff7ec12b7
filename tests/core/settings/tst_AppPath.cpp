/*
 * Checks the folder and server-address functions. GetAppPath must give the executable's folder
 * with a trailing slash, and give the same value before and after the QCoreApplication exists. An
 * override redirects both GetAppPath and GetProgramPath, and an empty override restores them. Each
 * server-address function reads its own environment variable and adds a missing trailing slash.
 * When the variable is unset or empty, it falls back to a built-in http address.
 */
#include "core/settings/AppPath.h"
#include "core/settings/ServerUrls.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

namespace {
// Taken in main() before the application object exists, as the single-instance check does.
QString appPathBeforeApplication;
}  // namespace

class TestAppPath final : public QObject {
    Q_OBJECT

private slots:
    void isExecutableFolderWithSlash();
    void overrideRedirectsAndResets();
    void serverUrls_data();
    void serverUrls();
};

void TestAppPath::isExecutableFolderWithSlash()
{
    // Built from the executable's absolute folder plus one '/', the same form GetAppPath is
    // expected to return.
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + u'/';
    QCOMPARE(GetAppPath(), expected);
    QCOMPARE(appPathBeforeApplication, expected);
    // The test's own folder is writable, so it is a portable folder: data and program in one place.
    QCOMPARE(GetProgramPath(), expected);
}

void TestAppPath::overrideRedirectsAndResets()
{
    const QString normal = GetAppPath();
    SetAppPathOverride(QStringLiteral("/tmp/nimbo-app"));
    QCOMPARE(GetAppPath(), QStringLiteral("/tmp/nimbo-app/"));
    QCOMPARE(GetProgramPath(), QStringLiteral("/tmp/nimbo-app/"));
    // An override that already ends in a slash must not get a second one.
    SetAppPathOverride(QStringLiteral("/tmp/nimbo-app/"));
    QCOMPARE(GetAppPath(), QStringLiteral("/tmp/nimbo-app/"));
    // A null QString clears the override, so both paths return to the values taken before it was
    // set.
    SetAppPathOverride(QString());
    QCOMPARE(GetAppPath(), normal);
    QCOMPARE(GetProgramPath(), normal);
}

void TestAppPath::serverUrls_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");  // empty: the built-in address
    QTest::newRow("unset") << QString() << QString();
    // A variable that is set but empty must act like an unset one. The "empty" row passes "",
    // which is not null, so it is really set.
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("with slash") << "http://example.test:9000/base/"
                                << "http://example.test:9000/base/";
    QTest::newRow("slash added") << "http://example.test:9000/base"
                                 << "http://example.test:9000/base/";
}

void TestAppPath::serverUrls()
{
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    const QList<std::pair<const char*, QString (*)()>> servers = {{"NIMBO_PORTAL_URL", &PortalUrl},
                                                                  {"NIMBO_MIRROR_URL", &MirrorUrl},
                                                                  {"NIMBO_SHOP_URL", &ShopUrl},
                                                                  {"NIMBO_FEEDBACK_URL", &FeedbackUrl}};
    for (const auto& [variable, url] : servers) {
        // A null entry means the variable is removed and an empty one means it is set to nothing;
        // isNull, not isEmpty, tells the two rows apart.
        if (environment.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, environment.toUtf8());
        const QString result = url();
        if (expected.isEmpty()) {
            // The built-in address is not fixed by the test, so only its shape is checked: it
            // starts with "http" and ends with '/'.
            QVERIFY2(result.startsWith(QStringLiteral("http")) && result.endsWith(u'/'), qPrintable(result));
        } else {
            QCOMPARE(result, expected);
        }
        // Cleared after each function so the next function and the next data row start with no
        // variable set.
        qunsetenv(variable);
    }
}

int main(int argc, char** argv)
{
    // Taken before QCoreApplication is constructed, so the comparison in
    // isExecutableFolderWithSlash shows that GetAppPath works without the application object.
    appPathBeforeApplication = GetAppPath();
    QCoreApplication app(argc, argv);
    TestAppPath test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AppPath.moc"
