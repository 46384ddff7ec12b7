// Without an X server (offscreen, Wayland) there is no global hotkey: registering says no and nothing breaks.
#include <QGuiApplication>
#include <QTest>

#include "platform/Platform.h"

class TestHotkeyOffscreen final : public QObject {
    Q_OBJECT

private slots:
    void registeringIsRefusedPolitely()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        platform::GlobalHotkey hotkey;
        QVERIFY(!hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QVERIFY(!hotkey.isRegistered());
        hotkey.unregisterHotkey();
    }
};

QTEST_MAIN(TestHotkeyOffscreen)
#include "test_hotkey_offscreen.moc"
