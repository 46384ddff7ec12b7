// Which Qt platform the programs ask for on the user's session, and that the choice does not leak into the
// environment of the programs they start.
#include <QTest>

#include "platform/DisplaySession.h"

namespace {
// The value expected for Wayland sessions: the xcb platform is listed before wayland, so Qt tries
// xcb first and falls back to wayland.
const QByteArray XcbFirst("xcb;wayland");
}  // namespace

class TestDisplaySession final : public QObject {
    Q_OBJECT

private slots:
    void platformForSession_data()
    {
        QTest::addColumn<QStringList>("variables");  // NAME=value
        QTest::addColumn<QByteArray>("expected");
        // An empty result means that no platform is chosen and Qt's own default stands.
        QTest::newRow("x11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << QByteArray();
        QTest::newRow("nothing known") << QStringList{} << QByteArray();
        QTest::newRow("wayland display") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << XcbFirst;
        QTest::newRow("wayland session type") << QStringList{"XDG_SESSION_TYPE=wayland"} << XcbFirst;
        // The session type is expected to be compared without regard to case.
        QTest::newRow("session type in capitals") << QStringList{"XDG_SESSION_TYPE=Wayland"} << XcbFirst;
        QTest::newRow("both, as GNOME sets them")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland", "DISPLAY=:0"} << XcbFirst;
        // An empty WAYLAND_DISPLAY counts as unset, so the x11 session type decides.
        QTest::newRow("empty wayland display")
            << QStringList{"WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=x11"} << QByteArray();
        QTest::newRow("tty session") << QStringList{"XDG_SESSION_TYPE=tty"} << QByteArray();
        // Any non-empty QT_QPA_PLATFORM set by the user wins, so nothing is chosen.
        QTest::newRow("user chose wayland")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0"} << QByteArray();
        QTest::newRow("user chose offscreen")
            << QStringList{"QT_QPA_PLATFORM=offscreen", "XDG_SESSION_TYPE=wayland"} << QByteArray();
        // An empty QT_QPA_PLATFORM is treated as unset, so the Wayland display still leads to
        // XcbFirst.
        QTest::newRow("empty choice counts as none")
            << QStringList{"QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=wayland-0"} << XcbFirst;
    }

    void platformForSession()
    {
        QFETCH(QStringList, variables);
        QFETCH(QByteArray, expected);
        QCOMPARE(platform::QtPlatformForSession(environment(variables)), expected);
    }

    void choiceIsTakenBackAfterRestore()
    {
        qunsetenv("QT_QPA_PLATFORM");
        // The constructor writes the choice into this process's environment, and restore() must
        // return the variable to unset, as it was before.
        platform::QtPlatformChoice choice(environment({"WAYLAND_DISPLAY=wayland-0"}));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), XcbFirst);
        choice.restore();
        QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
    }

    void usersChoiceIsLeftAlone()
    {
        qputenv("QT_QPA_PLATFORM", "wayland");
        {
            platform::QtPlatformChoice choice(
                environment({"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0"}));
            // The user's choice stands, so nothing is chosen, and leaving the scope must not
            // change the variable.
            QVERIFY(choice.chosen().isEmpty());
        }
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
        // Unset so that later tests start without a user choice.
        qunsetenv("QT_QPA_PLATFORM");
    }

private:
    static QProcessEnvironment environment(const QStringList& variables)
    {
        QProcessEnvironment result;
        for (const QString& variable : variables)
            result.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        return result;
    }
};

QTEST_GUILESS_MAIN(TestDisplaySession)
#include "test_display_session.moc"
