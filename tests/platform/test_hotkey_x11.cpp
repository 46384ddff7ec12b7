// The global hotkey under a real X server: a key press faked with xdotool reaches activated(), a combination
// another client holds is refused, and NumLock does not get in the way.
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Platform.h"
#include "platform/XvfbServer.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

bool HaveX = false;

// Presses keys on the test's display as a user would.
bool PressKeys(const QString& keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

// Another X client: the program that already holds a combination.
class OtherClient final {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(connection_); }
    xcb_connection_t* connection() const { return connection_; }
    bool grab(uint16_t modifiers, char letter)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const auto cookie = xcb_grab_key_checked(connection_, 1, root, modifiers, keycode(letter),
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
        std::free(error);
        return error == nullptr;
    }

    xcb_keycode_t keycode(char letter)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* reply = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
        xcb_keycode_t found = 0;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        for (int key = 0; key < count && !found; ++key) {
            if (keysyms[key * reply->keysyms_per_keycode] == static_cast<xcb_keysym_t>(letter))
                found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
        }
        std::free(reply);
        return found;
    }

private:
    xcb_connection_t* connection_;
};

constexpr uint16_t CtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// The quick launcher's hotkey, pressed after the keys under test. The server hands key presses to us in the
// order they were made: once this one has been reported, whatever the keys before it did has been too.
class LastKey final {
public:
    LastKey() : hotkey_(platform::QuickLaunchHotkey(), nullptr)
    {
        registered_ =
            hotkey_.registerHotkey(platform::ModControl | platform::ModAlt, platform::VirtualKeySpace);
    }
    // Presses it and waits until it is reported.
    bool press()
    {
        const int before = reported_.count();
        return registered_ && PressKeys(QStringLiteral("ctrl+alt+space")) &&
               QTest::qWaitFor([&] { return reported_.count() > before; }, 3000);
    }

private:
    platform::GlobalHotkey hotkey_;
    QSignalSpy reported_{&hotkey_, &platform::GlobalHotkey::activated};
    bool registered_ = false;
};

}  // namespace

class TestHotkeyX11 final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!HaveX)
            QSKIP("no Xvfb or xdotool here");
    }

    void pressedHotkeyIsReported()
    {
        platform::GlobalHotkey hotkey;
        QVERIFY(hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QVERIFY(hotkey.isRegistered());
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        QVERIFY(PressKeys(QStringLiteral("ctrl+alt+m")));
        QVERIFY(activated.wait(3000));
        QCOMPARE(activated.count(), 1);

        // Another combination of the same key is not ours.
        LastKey lastKey;
        QVERIFY(PressKeys(QStringLiteral("ctrl+m")));
        QVERIFY(lastKey.press());
        QCOMPARE(activated.count(), 1);
    }

    // The main window's hotkey and the quick launcher's are held at once, and each reports only its own key.
    void twoHotkeysEachReportTheirOwn()
    {
        platform::GlobalHotkey main;
        platform::GlobalHotkey quick(platform::QuickLaunchHotkey(), nullptr);
        QVERIFY(main.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QVERIFY(quick.registerHotkey(platform::ModControl | platform::ModAlt, platform::VirtualKeySpace));
        QSignalSpy mainActivated(&main, &platform::GlobalHotkey::activated);
        QSignalSpy quickActivated(&quick, &platform::GlobalHotkey::activated);
        QVERIFY(PressKeys(QStringLiteral("ctrl+alt+space")));
        QVERIFY(quickActivated.wait(3000));
        QVERIFY(PressKeys(QStringLiteral("ctrl+alt+m")));
        QVERIFY(mainActivated.wait(3000));
        // The quick launcher's key once more: by the time it is reported, anything else the main window's
        // key did has been reported too.
        QVERIFY(PressKeys(QStringLiteral("ctrl+alt+space")));
        QVERIFY(quickActivated.wait(3000));
        QCOMPARE(mainActivated.count(), 1);
        QCOMPARE(quickActivated.count(), 2);
    }

    void activationComesFromTheEventLoop()
    {
        // What the hotkey opens may be a whole window: it must not be built inside X event handling.
        platform::GlobalHotkey hotkey;
        QVERIFY(hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        OtherClient keyboard;
        xcb_key_press_event_t press{};
        press.response_type = XCB_KEY_PRESS;
        press.detail = keyboard.keycode('m');
        press.root = xcb_setup_roots_iterator(xcb_get_setup(keyboard.connection())).data->root;
        press.event = press.root;
        press.state = CtrlAlt | XCB_MOD_MASK_2;  // NumLock on
        QVERIFY(press.detail != 0);
        qintptr result = 0;
        QVERIFY(
            QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &press, &result));
        QCOMPARE(activated.count(), 0);
        QTRY_COMPARE(activated.count(), 1);
    }

    void keysOfTheTable_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<QString>("keys");
        QTest::newRow("Shift+F12") << platform::ModShift << 0x7B << "shift+F12";
        QTest::newRow("Alt+F1") << platform::ModAlt << 0x70 << "alt+F1";
        QTest::newRow("Alt+Ctrl+0") << (platform::ModAlt | platform::ModControl) << 0x30 << "ctrl+alt+0";
        QTest::newRow("Ctrl+Shift+Alt+Z")
            << (platform::ModAlt | platform::ModControl | platform::ModShift) << 0x5A << "ctrl+shift+alt+z";
        QTest::newRow("Ctrl+Alt+Space")
            << (platform::ModAlt | platform::ModControl) << platform::VirtualKeySpace << "ctrl+alt+space";
    }
    void keysOfTheTable()
    {
        QFETCH(int, modifiers);
        QFETCH(int, virtualKey);
        QFETCH(QString, keys);
        platform::GlobalHotkey hotkey;
        QVERIFY(hotkey.registerHotkey(modifiers, virtualKey));
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        QVERIFY(PressKeys(keys));
        QVERIFY(activated.wait(3000));
    }

    void numLockOrCapsLockStillTriggers_data()
    {
        QTest::addColumn<QString>("lockKey");
        QTest::newRow("NumLock") << "Num_Lock";
        QTest::newRow("CapsLock") << "Caps_Lock";
    }
    void numLockOrCapsLockStillTriggers()
    {
        QFETCH(QString, lockKey);
        platform::GlobalHotkey hotkey;
        QVERIFY(hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        QVERIFY(PressKeys(lockKey));  // on
        QVERIFY(PressKeys(QStringLiteral("ctrl+alt+m")));
        const bool seen = activated.wait(3000);
        QVERIFY(PressKeys(lockKey));  // off again for the next test
        QVERIFY(seen);
    }

    void takenCombinationIsRefusedAndLeavesNoGrabBehind_data()
    {
        QTest::addColumn<uint16_t>("heldVariant");
        QTest::newRow("plain") << uint16_t(0);
        QTest::newRow("with NumLock") << uint16_t(XCB_MOD_MASK_2);
        QTest::newRow("with NumLock and CapsLock") << uint16_t(XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK);
    }
    void takenCombinationIsRefusedAndLeavesNoGrabBehind()
    {
        QFETCH(uint16_t, heldVariant);
        OtherClient other;
        QVERIFY(other.grab(CtrlAlt | heldVariant, 'k'));
        platform::GlobalHotkey hotkey;
        QVERIFY(!hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'K'));
        QVERIFY(!hotkey.isRegistered());
        // The variants grabbed before the refusal were given back: the other client can take them all.
        OtherClient third;
        for (int variant :
             {0, int(XCB_MOD_MASK_2), int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK)}) {
            if (variant != heldVariant)
                QVERIFY2(third.grab(CtrlAlt | variant, 'k'), qPrintable(QString::number(variant)));
        }
    }

    void unregisterGivesTheCombinationBack()
    {
        platform::GlobalHotkey hotkey;
        QVERIFY(hotkey.registerHotkey(platform::ModControl | platform::ModShift, 'J'));
        {
            OtherClient other;
            QVERIFY(!other.grab(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, 'j'));
        }
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        hotkey.unregisterHotkey();
        QVERIFY(!hotkey.isRegistered());
        OtherClient other;
        QVERIFY(other.grab(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, 'j'));
        LastKey lastKey;
        QVERIFY(PressKeys(QStringLiteral("ctrl+shift+j")));
        QVERIFY(lastKey.press());
        QCOMPARE(activated.count(), 0);
    }

    void keysOutsideTheTableAreRefused()
    {
        platform::GlobalHotkey hotkey;
        QVERIFY(!hotkey.registerHotkey(platform::ModControl, 0x24));  // VK_HOME
        QVERIFY(!hotkey.registerHotkey(platform::ModControl, 0));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The X server must be up before the application picks its platform.
    testing::XvfbServer server;
    HaveX = server.startAsDisplay() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    QGuiApplication app(argc, argv);
    TestHotkeyX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hotkey_x11.moc"
