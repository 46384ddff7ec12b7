// The web profiles: the portal's and each web application's persistent profile, and the private fallback when
// another runner holds an application's profile.
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtTest>
#include <memory>

#include "web/WebEngineSetup.h"
#include "web/WebProfiles.h"

class TestWebProfiles final : public QObject {
    Q_OBJECT
private slots:
    void portalProfileIsPersistentAndShared();
    void appProfileIsPersistentPerApplication();
    void profileInUseFallsBackToPrivate();
    void appStorageSurvivesReopening();
};

void TestWebProfiles::portalProfileIsPersistentAndShared()
{
    QWebEngineProfile* portal = PortalProfile();
    QVERIFY(portal);
    QCOMPARE(PortalProfile(), portal);
    QVERIFY(!portal->isOffTheRecord());
    QVERIFY2(portal->persistentStoragePath().startsWith(ProfileFolder("portal")),
             qPrintable(portal->persistentStoragePath()));
    QCOMPARE(portal->persistentCookiesPolicy(), QWebEngineProfile::ForcePersistentCookies);
    // Portal pages have no room for scroll bars; web applications keep theirs.
    QVERIFY(!portal->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
}

void TestWebProfiles::appProfileIsPersistentPerApplication()
{
    QObject owner;
    QWebEngineProfile* app = CreateAppProfile("http://apps.test:8765/notes/index.html", &owner);
    QVERIFY(!app->isOffTheRecord());
    QVERIFY2(app->persistentStoragePath().startsWith(ProfileFolder("app-apps.test-")),
             qPrintable(app->persistentStoragePath()));
    QVERIFY(app->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    // Another application of the same portal runs at the same time with a persistent profile of its own.
    QWebEngineProfile* other = CreateAppProfile("http://apps.test:8765/todo/index.html", &owner);
    QVERIFY(!other->isOffTheRecord());
    QVERIFY(other->persistentStoragePath() != app->persistentStoragePath());
    // The same application, addressed with another query, is the same application.
    QObject later;
    QVERIFY(CreateAppProfile("http://apps.test:8765/notes/index.html?x=1", &later)->isOffTheRecord());
    // Whatever the address holds, the folder stays inside the profiles' folder.
    QWebEngineProfile* odd = CreateAppProfile("not a url/../..", &owner);
    QVERIFY(QDir::cleanPath(odd->persistentStoragePath()).startsWith(QDir::cleanPath(ProfileFolder(""))));
}

void TestWebProfiles::profileInUseFallsBackToPrivate()
{
    const QString url = "http://busy.test/app.html";
    auto first = std::make_unique<QObject>();
    QWebEngineProfile* held = CreateAppProfile(url, first.get());
    QVERIFY(!held->isOffTheRecord());
    QObject second;
    QWebEngineProfile* fallback = CreateAppProfile(url, &second);
    QVERIFY(fallback->isOffTheRecord());
    QVERIFY(fallback->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    // Once the first runner has gone, the profile is free again.
    first.reset();
    QObject third;
    QVERIFY(!CreateAppProfile(url, &third)->isOffTheRecord());
}

void TestWebProfiles::appStorageSurvivesReopening()
{
    // What a web application keeps in its storage is there when its runner opens again.
    QTemporaryDir site;
    QFile page(site.filePath("app.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body>app</body></html>");
    page.close();
    const QUrl url = QUrl::fromLocalFile(page.fileName());
    const auto run = [&url](const QString& script) {
        QObject owner;
        QWebEnginePage web(CreateAppProfile(url.toString(), &owner));
        QSignalSpy loaded(&web, &QWebEnginePage::loadFinished);
        web.load(url);
        if (!loaded.wait(20000))
            return QString("<not loaded>");
        QString result;
        bool done = false;
        web.runJavaScript(script, [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        return QTest::qWaitFor([&done] { return done; }, 10000) ? result : QString("<no answer>");
    };
    QCOMPARE(run("localStorage.setItem('kept', 'yes'); localStorage.getItem('kept')"), QString("yes"));
    QCOMPARE(run("localStorage.getItem('kept')"), QString("yes"));
}

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    TestWebProfiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_profiles.moc"
