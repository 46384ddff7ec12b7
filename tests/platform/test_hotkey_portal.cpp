// The hotkey through the desktop's GlobalShortcuts portal, against a fake portal on a private session bus:
// the binding it receives, its Activated signal reaching activated(), and the X grab taking over wherever
// the portal is missing, refuses or stays silent.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Platform.h"
#include "platform/SessionBus.h"
#include "platform/XvfbServer.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Set once in main, true only when the Xvfb display came up and xdotool was found; the tests check
// the X grab and press real keys only when it holds, and otherwise expect the fallback to be
// refused.
bool HaveX = false;
// Address of the private session bus started in main, read by every FakePortal to open its own
// connection; it must be set before the first test runs.
QString BusAddress;

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The portal as a desktop runs it, reduced to what the hotkey uses, on a connection of its own.
class FakePortal final : public QDBusVirtualObject {
    Q_OBJECT
public:
    // Answer plays the full exchange; NoInterface fails the version lookup; CreateFails answers
    // CreateSession with an error; BindingRefused replies to BindShortcuts but signals response
    // code 2; Silent never replies to CreateSession.
    enum class Behaviour { Answer, NoInterface, CreateFails, BindingRefused, Silent };
    // One entry per shortcut received through BindShortcuts; session is the object path passed as
    // its first argument, which activate() must echo for the hotkey to accept the signal.
    struct Binding {
        QString session;
        QString id;
        QString description;
        QString trigger;
    };

    // A separate named connection, so the portal owns the service name apart from the
    // application's own session bus connection and reaches it as another peer.
    FakePortal() : connection_(QDBusConnection::connectToBus(BusAddress, QStringLiteral("fake-portal"))) {}
    // Unregisters the path and the service name and drops the named connection, so the next test's
    // FakePortal can open a fresh connection and claim both again.
    ~FakePortal() override
    {
        connection_.unregisterObject(PortalPath, QDBusConnection::UnregisterTree);
        connection_.unregisterService(PortalService);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    // The behaviour is stored before registering, so the first message already sees it; SubPath
    // makes calls to request and session paths below PortalPath, such as Close, reach
    // handleMessage too; false if either registration fails.
    bool start(Behaviour behaviour)
    {
        behaviour_ = behaviour;
        return connection_.registerVirtualObject(PortalPath, this, QDBusConnection::SubPath) &&
               connection_.registerService(PortalService);
    }

    QString introspect(const QString&) const override { return {}; }

    // Dispatches on the member name alone, except that Get is answered only on the portal path
    // itself; anything else is reported as not handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const QString member = message.member();
        if (member == QLatin1String("Get") && message.path() == PortalPath)
            return answerVersion(message);
        if (member == QLatin1String("CreateSession"))
            return createSession(message);
        if (member == QLatin1String("BindShortcuts"))
            return bindShortcuts(message);
        if (member == QLatin1String("Close")) {
            // Session Close calls land on the session path, which is recorded so a test can
            // compare it with the binding's session.
            closed.append(message.path());
            connection_.send(message.createReply());
            return true;
        }
        return false;
    }

    // Emits Activated with the given session path and shortcut id, a fixed timestamp and empty
    // options; nothing checks that session or id exist, so tests can send signals that are meant
    // for someone else.
    void activate(const QString& session, const QString& id)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(PortalPath, ShortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234) << QVariantMap();
        connection_.send(signal);
    }

    int sessionsAsked = 0;
    QList<Binding> bindings;
    QStringList closed;

private:
    // Argument 0 of Properties.Get is the interface name: only GlobalShortcuts gets version 1,
    // wrapped in QDBusVariant so the reply has variant type; any other name, or the NoInterface
    // behaviour, gets InvalidArgs.
    bool answerVersion(const QDBusMessage& message)
    {
        if (behaviour_ == Behaviour::NoInterface || message.arguments().value(0) != ShortcutsInterface) {
            connection_.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                         QStringLiteral("No such interface")));
            return true;
        }
        connection_.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
        return true;
    }

    static QVariantMap Options(const QDBusMessage& message, int index)
    {
        // The a{sv} options arrive as a QDBusArgument and qdbus_cast demarshals them; a missing
        // index yields an empty map.
        return qdbus_cast<QVariantMap>(message.arguments().value(index));
    }

    // The request object a caller listens on, as every portal names it.
    static QString RequestPath(const QDBusMessage& message, const QVariantMap& options)
    {
        QString sender = message.service();
        // The sender's unique name loses its leading colon and its dots become underscores:
        // ":1.42" with handle_token "t" gives ".../request/1_42/t".
        sender.remove(0, 1).replace(u'.', u'_');
        return PortalPath + QStringLiteral("/request/") + sender + u'/' +
               options.value(QStringLiteral("handle_token")).toString();
    }

    // Response goes out as a signal on the request path after the method reply on the same
    // connection, so the caller has the path before it hears the response; code 0 is success, 2 is
    // what BindingRefused sends.
    void respond(const QString& requestPath, uint code, const QVariantMap& results)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << code << results;
        connection_.send(signal);
    }

    bool createSession(const QDBusMessage& message)
    {
        // Counted before any branch, so every behaviour that reaches CreateSession shows up in
        // sessionsAsked.
        ++sessionsAsked;
        if (behaviour_ == Behaviour::Silent) {
            // Only the delayed reply is promised; the caller is left waiting until its own timeout
            // gives up.
            message.setDelayedReply(true);  // and never answered
            return true;
        }
        if (behaviour_ == Behaviour::CreateFails) {
            connection_.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                                      QStringLiteral("no session for you")));
            return true;
        }
        const QVariantMap options = Options(message, 0);
        const QString request = RequestPath(message, options);
        connection_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        // section(u'/', -2, -2) picks the sender segment of the request path, so ":1.42" with
        // session_handle_token "s" gives ".../session/1_42/s", the path the hotkey later uses for
        // BindShortcuts and Close.
        const QString session = PortalPath + QStringLiteral("/session/") +
                                RequestPath(message, options).section(u'/', -2, -2) + u'/' +
                                options.value(QStringLiteral("session_handle_token")).toString();
        respond(request, 0, {{QStringLiteral("session_handle"), session}});
        return true;
    }

    bool bindShortcuts(const QDBusMessage& message)
    {
        // Arguments are the session path, the a(sa{sv}) shortcut list, the parent window and the
        // options at index 3.
        const QString session = message.arguments().value(0).value<QDBusObjectPath>().path();
        const QDBusArgument list = message.arguments().value(1).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString id;
            QVariantMap properties;
            list.beginStructure();
            list >> id >> properties;
            list.endStructure();
            // Each shortcut is recorded even when the binding is then refused, so its trigger can
            // still be checked.
            bindings.append({session, id, properties.value(QStringLiteral("description")).toString(),
                             properties.value(QStringLiteral("preferred_trigger")).toString()});
        }
        list.endArray();
        const QString request = RequestPath(message, Options(message, 3));
        connection_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        respond(request, behaviour_ == Behaviour::BindingRefused ? 2 : 0, {});
        return true;
    }

    QDBusConnection connection_;
    Behaviour behaviour_ = Behaviour::Answer;
};

// Another X client, to see whether a combination is held by someone.
bool CombinationIsFree(uint16_t modifiers, xcb_keysym_t letter)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    // Keycodes run from min to max inclusive, e.g. 8 to 255 gives 248 entries.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    xcb_keycode_t keycode = 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
    for (int key = 0; key < count && !keycode; ++key) {
        // The mapping stores keysyms_per_keycode entries per keycode, so the first one of key sits
        // at key times that width.
        if (keysyms[key * reply->keysyms_per_keycode] == letter)
            keycode = static_cast<xcb_keycode_t>(setup->min_keycode + key);
    }
    std::free(reply);
    const auto cookie = xcb_grab_key_checked(connection, 1, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                             XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    std::free(error);
    xcb_disconnect(connection);  // gives a grab that worked back
    return error == nullptr;
}

// Control plus Mod1, the X masks the tests expect ModControl | ModAlt to grab.
constexpr uint16_t CtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// The quick launcher's hotkey, bound through the same portal beside the hotkey under test. The portal speaks
// on one connection and we hear it on one, in the order it spoke: once this hotkey has heard what the portal
// said last, everything the portal said before has been heard too.
class LastWord final {
public:
    explicit LastWord(FakePortal& portal) : portal_(portal), hotkey_(platform::QuickLaunchHotkey(), nullptr)
    {
    }

    // Binds it; true once the portal holds its binding.
    bool bind()
    {
        // Registering may succeed before the portal holds anything, so the binding is awaited
        // separately.
        if (!hotkey_.registerHotkey(platform::ModControl | platform::ModAlt, platform::VirtualKeySpace))
            return false;
        return QTest::qWaitFor([this] { return binding() != nullptr; }, 5000);
    }
    // Has the portal activate it, and waits until that is heard.
    bool say()
    {
        const FakePortal::Binding* own = binding();
        if (!own)
            return false;
        const int before = heard_.count();
        portal_.activate(own->session, own->id);
        // Counting from before the activation, so an activation heard earlier does not count as
        // this one.
        return QTest::qWaitFor([&] { return heard_.count() > before; }, 5000);
    }

private:
    // Points into portal_.bindings; it stays valid only until that list grows again.
    const FakePortal::Binding* binding() const
    {
        for (const FakePortal::Binding& binding : portal_.bindings) {
            if (binding.id == QLatin1String("quick-launch"))
                return &binding;
        }
        return nullptr;
    }

    FakePortal& portal_;
    platform::GlobalHotkey hotkey_;
    // Declared after hotkey_, so it is built once the hotkey exists.
    QSignalSpy heard_{&hotkey_, &platform::GlobalHotkey::activated};
};

}  // namespace

// Needed so the behaviour can be a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(FakePortal::Behaviour)

class TestHotkeyPortal final : public QObject {
    Q_OBJECT

private slots:
    void bindingCarriesTheHotkeyAsATrigger_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<QString>("trigger");
        // Expected triggers name modifiers in CTRL, ALT, SHIFT order whatever order they were
        // given in, and letters in lower case; 0x7B and 0x70 are the virtual keys for F12 and F1,
        // 0x30 the digit 0.
        QTest::newRow("Ctrl+Alt+M") << (platform::ModControl | platform::ModAlt) << int('M') << "CTRL+ALT+m";
        QTest::newRow("Shift+F12") << platform::ModShift << 0x7B << "SHIFT+F12";
        QTest::newRow("Alt+F1") << platform::ModAlt << 0x70 << "ALT+F1";
        QTest::newRow("Ctrl+Shift+Alt+0")
            << (platform::ModControl | platform::ModShift | platform::ModAlt) << 0x30 << "CTRL+ALT+SHIFT+0";
        QTest::newRow("Z alone") << 0 << int('Z') << "z";
        QTest::newRow("Ctrl+Alt+Space")
            << (platform::ModControl | platform::ModAlt) << platform::VirtualKeySpace << "CTRL+ALT+space";
    }
    void bindingCarriesTheHotkeyAsATrigger()
    {
        QFETCH(int, modifiers);
        QFETCH(int, virtualKey);
        QFETCH(QString, trigger);
        FakePortal portal;
        QVERIFY(portal.start(FakePortal::Behaviour::Answer));
        platform::GlobalHotkey hotkey;
        QVERIFY(hotkey.registerHotkey(modifiers, virtualKey));
        // The binding arrives only after the session round trip, so the count is polled rather
        // than read once.
        QTRY_COMPARE(portal.bindings.size(), 1);
        QCOMPARE(portal.bindings[0].trigger, trigger);
        QVERIFY(!portal.bindings[0].id.isEmpty());
        QVERIFY(!portal.bindings[0].description.isEmpty());
        QVERIFY(hotkey.isRegistered());
    }

    void activatedSignalIsTheHotkey()
    {
        FakePortal portal;
        QVERIFY(portal.start(FakePortal::Behaviour::Answer));
        platform::GlobalHotkey hotkey;
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        QVERIFY(hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QTRY_COMPARE(portal.bindings.size(), 1);
        // Copied, because binding the quick launcher appends to the list.
        const FakePortal::Binding binding = portal.bindings[0];
        // Bound after the hotkey under test, so its activation is sent after the two foreign ones
        // below.
        LastWord lastWord(portal);
        QVERIFY(lastWord.bind());

        portal.activate(binding.session, binding.id);
        QTRY_COMPARE(activated.count(), 1);
        // Another shortcut or another program's session is not ours.
        portal.activate(binding.session, binding.id + QStringLiteral("-other"));
        portal.activate(binding.session + QStringLiteral("_other"), binding.id);
        QVERIFY(lastWord.say());
        QCOMPARE(activated.count(), 1);

        if (HaveX) {
            // The portal has the key; a grab of our own would take it from the desktop.
            QVERIFY(CombinationIsFree(CtrlAlt, 'm'));
        }
    }

    // The quick launcher's shortcut is bound under its own id, beside the main window's.
    void twoShortcutsAreBoundApart()
    {
        FakePortal portal;
        QVERIFY(portal.start(FakePortal::Behaviour::Answer));
        platform::GlobalHotkey main;
        platform::GlobalHotkey quick(platform::QuickLaunchHotkey(), nullptr);
        QSignalSpy mainActivated(&main, &platform::GlobalHotkey::activated);
        QSignalSpy quickActivated(&quick, &platform::GlobalHotkey::activated);
        QVERIFY(main.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QVERIFY(quick.registerHotkey(platform::ModControl | platform::ModAlt, platform::VirtualKeySpace));
        QTRY_COMPARE(portal.bindings.size(), 2);
        // The order asserted is the registration order of the two hotkeys.
        QCOMPARE(portal.bindings[0].id, QStringLiteral("show-main-window"));
        QCOMPARE(portal.bindings[1].id, QStringLiteral("quick-launch"));
        QCOMPARE(portal.bindings[1].trigger, QStringLiteral("CTRL+ALT+space"));
        portal.activate(portal.bindings[1].session, portal.bindings[1].id);
        QTRY_COMPARE(quickActivated.count(), 1);
        portal.activate(portal.bindings[0].session, portal.bindings[0].id);
        QTRY_COMPARE(mainActivated.count(), 1);
        // Still one: the main window's activation did not reach the quick launcher.
        QCOMPARE(quickActivated.count(), 1);
    }

    void unregisterClosesTheSession()
    {
        FakePortal portal;
        QVERIFY(portal.start(FakePortal::Behaviour::Answer));
        platform::GlobalHotkey hotkey;
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        QVERIFY(hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        QTRY_COMPARE(portal.bindings.size(), 1);
        const FakePortal::Binding binding = portal.bindings[0];
        LastWord lastWord(portal);
        QVERIFY(lastWord.bind());
        hotkey.unregisterHotkey();
        QVERIFY(!hotkey.isRegistered());
        // Exactly one Close, on the session this hotkey bound its shortcut in.
        QTRY_COMPARE(portal.closed, QStringList{binding.session});
        portal.activate(binding.session, binding.id);
        QVERIFY(lastWord.say());
        QCOMPARE(activated.count(), 0);
    }

    void keyOutsideTheTableIsNotOffered()
    {
        FakePortal portal;
        QVERIFY(portal.start(FakePortal::Behaviour::Answer));
        platform::GlobalHotkey hotkey;
        // Refused before any session is asked for, so the only session counted below is
        // LastWord's.
        QVERIFY(!hotkey.registerHotkey(platform::ModControl, 0x24));  // VK_HOME
        // A hotkey bound after it: by then a session asked for before would have been asked for too.
        LastWord lastWord(portal);
        QVERIFY(lastWord.bind());
        QCOMPARE(portal.sessionsAsked, 1);
        QCOMPARE(portal.bindings.size(), 1);
    }

    void xGrabTakesOverWithoutAWorkingPortal_data()
    {
        QTest::addColumn<bool>("portalOnBus");
        QTest::addColumn<FakePortal::Behaviour>("behaviour");
        QTest::newRow("no portal on the bus") << false << FakePortal::Behaviour::Answer;
        QTest::newRow("portal without GlobalShortcuts") << true << FakePortal::Behaviour::NoInterface;
        QTest::newRow("session refused with an error") << true << FakePortal::Behaviour::CreateFails;
        QTest::newRow("binding refused") << true << FakePortal::Behaviour::BindingRefused;
        QTest::newRow("portal never answers") << true << FakePortal::Behaviour::Silent;
    }
    void xGrabTakesOverWithoutAWorkingPortal()
    {
        QFETCH(bool, portalOnBus);
        QFETCH(FakePortal::Behaviour, behaviour);
        FakePortal portal;
        if (portalOnBus)
            QVERIFY(portal.start(behaviour));
        platform::GlobalHotkey hotkey;
        QSignalSpy activated(&hotkey, &platform::GlobalHotkey::activated);
        // Registration succeeds even with a broken portal; the fallback decides later, within the
        // polled timeouts that also outlast the Silent case.
        QVERIFY(hotkey.registerHotkey(platform::ModControl | platform::ModAlt, 'M'));
        if (!HaveX) {
            // Without X the fallback is tried and refused too.
            QTRY_VERIFY_WITH_TIMEOUT(!hotkey.isRegistered(), 6000);
            return;
        }
        // The grab taken by the hotkey makes the combination unavailable to another client.
        QTRY_VERIFY_WITH_TIMEOUT(!CombinationIsFree(CtrlAlt, 'm'), 6000);
        QVERIFY(hotkey.isRegistered());
        QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("key"), QStringLiteral("ctrl+alt+m")}) == 0);
        QVERIFY(activated.wait(3000));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    // Points the runtime directory at a temporary one that lives until main returns.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // Bus and X server must be up before the application starts: Qt connects to the session bus once.
    testing::SessionBus bus;
    if (!bus.start()) {
        // The install script brings dbus-daemon: a missing one is a broken setup, not a pass.
        qCritical("no private session bus could be started (dbus-daemon)");
        return 1;
    }
    // Published before any FakePortal is built and before the application exists, and exported so
    // Qt's own session bus connection uses the same bus.
    BusAddress = bus.address();
    qputenv("DBUS_SESSION_BUS_ADDRESS", BusAddress.toLocal8Bit());
    testing::XvfbServer server;
    // X counts only when both the display and xdotool are there, since the X checks press keys
    // through xdotool.
    HaveX = server.startAsDisplay() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    QGuiApplication app(argc, argv);
    TestHotkeyPortal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hotkey_portal.moc"
