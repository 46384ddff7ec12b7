// Where the platform layer keeps things, and that each place can be pointed elsewhere.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Platform.h"

#include <unistd.h>

class TestFolders final : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // HOME is pointed at an empty folder so the Favorites lookup sees only what this test
        // creates.
        qputenv("HOME", home_.path().toLocal8Bit());
    }

    void favoritesFolder()
    {
        qunsetenv("NIMBO_FAVORITES_DIR");
        QCOMPARE(platform::FavoritesFolder(), QString());  // nobody put one in the home folder
        QVERIFY(QDir(home_.path()).mkdir(QStringLiteral("Favorites")));
        QCOMPARE(platform::FavoritesFolder(), home_.path() + QStringLiteral("/Favorites"));
        // The environment setting takes precedence over the folder in home.
        qputenv("NIMBO_FAVORITES_DIR", "/somewhere/else");
        QCOMPARE(platform::FavoritesFolder(), QStringLiteral("/somewhere/else"));
        qunsetenv("NIMBO_FAVORITES_DIR");
    }

    void userDataFolderIsMadeWhenAskedFor()
    {
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        const QString folder = platform::UserDataFolder();
        // The folder is named under XDG_DATA_HOME and created on the first call; the second call
        // must return the same path.
        QCOMPARE(folder, data.path() + QStringLiteral("/Nimbo桌面"));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(platform::UserDataFolder(), folder);
    }

    void runtimeFolder_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("used");
        // "@" stands in the row for the temporary folder, whose path only exists once the test
        // runs.
        QTest::newRow("set") << QByteArray("@") << true;
        QTest::newRow("unset") << QByteArray() << false;
        // A relative setting and a missing folder are both rejected in favour of the per-user
        // folder in /tmp.
        QTest::newRow("relative") << QByteArray("run/user") << false;
        QTest::newRow("missing") << QByteArray("/nonexistent/runtime") << false;
    }
    void runtimeFolder()
    {
        QFETCH(QByteArray, setting);
        QFETCH(bool, used);
        QTemporaryDir runtime;
        if (setting == "@")
            setting = runtime.path().toLocal8Bit();
        if (setting.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", setting);

        const QString folder = platform::RuntimeFolder();
        if (used) {
            QCOMPARE(folder, runtime.path());
        } else {
            // Our own folder in /tmp, which nobody else may enter.
            QCOMPARE(folder, QStringLiteral("/tmp/nimbo-%1").arg(::getuid()));
            const QFileInfo info(folder);
            QVERIFY(info.isDir());
            QCOMPARE(info.ownerId(), ::getuid());
            // All group and other permission bits must be clear, so only the owner can enter the
            // folder.
            QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                     QFile::Permissions());
        }
        // The hand-over icon always lives in whichever runtime folder was chosen.
        QCOMPARE(platform::HandOverIconPath(), folder + QStringLiteral("/deskNimbo.bmp"));
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
