// The isolation every test builds on: nothing of a test may reach the machine, or the next test.
#include <QtTest>

#include "core/settings/AppPath.h"
#include "core/settings/Settings.h"
#include "core/system/Messages.h"
#include "platform/Platform.h"
#include "support/IsolatedApp.h"
#include "widgets/MessageBoxes.h"

class TestIsolatedApp final : public QObject {
    Q_OBJECT

private slots:
    void everythingGoesBackAfterwards()
    {
        qputenv("XDG_CONFIG_HOME", "/before/config");
        qunsetenv("NIMBO_FAVORITES_DIR");
        qputenv("XDG_RUNTIME_DIR", "/before/runtime");
        qunsetenv("NIMBO_PORTAL_URL");
        QString folder;
        {
            testing::IsolatedApp app({QStringLiteral("config.ini")});
            QVERIFY(app.isValid());
            folder = app.folder();
            QCOMPARE(GetAppPath(), folder);
            QVERIFY(QFile::exists(app.path(QStringLiteral("config.ini"))));
            QVERIFY(!qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QStringLiteral("/before")));
            QVERIFY(qEnvironmentVariableIsSet("NIMBO_FAVORITES_DIR"));
            // The runtime folder is private, as Qt and the instance guard want it.
            const QFileInfo runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
            QVERIFY(runtime.isDir());
            const QFile::Permissions ours = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
            QCOMPARE(runtime.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), ours);
            // A variable of the test's own goes back too.
            app.setEnv("NIMBO_PORTAL_URL", "http://portal.test/");
            QCOMPARE(qEnvironmentVariable("NIMBO_PORTAL_URL"), QStringLiteral("http://portal.test/"));
            // The model objects work on the folder's files.
            app.settings().setFloatPosition(7, 8);
            QCOMPARE(app.settings().floatLeft(), std::optional<int>(7));
            // The seams catch.
            ShowMsg(1, QStringLiteral("hello"));
            platform::ShellOpen(QStringLiteral("https://example.org/"));
            app.answer = false;
            QVERIFY(!AskQuestion(QStringLiteral("caption"), QStringLiteral("sure?")));
            app.choice = 1;
            QCOMPARE(AskChoice(QStringLiteral("caption"), QStringLiteral("which?"), {"a", "b"}, 0), 1);
            QCOMPARE(app.messages, QStringList{"1|hello"});
            QCOMPARE(app.opened, QStringList{"https://example.org/"});
            QCOMPARE(app.questions, QStringList{"caption|sure?"});
            QCOMPARE(app.choices, QStringList{"caption|which?"});
        }
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(GetAppPath() != folder);
        QCOMPARE(qEnvironmentVariable("XDG_CONFIG_HOME"), QStringLiteral("/before/config"));
        QVERIFY(!qEnvironmentVariableIsSet("NIMBO_FAVORITES_DIR"));
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/before/runtime"));
        QVERIFY(!qEnvironmentVariableIsSet("NIMBO_PORTAL_URL"));
        // A message now reaches no test's list: the handler is the program's own again.
        QVERIFY(!SetMessageHandler({}));
        QVERIFY(!SetChoiceAnswerer({}));
    }
};

QTEST_MAIN(TestIsolatedApp)
#include "test_isolated_app.moc"
