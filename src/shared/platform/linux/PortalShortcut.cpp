#include "platform/linux/PortalShortcut.h"

#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRandomGenerator>

namespace platform::detail {

// One entry of BindShortcuts' list: (id, {description, preferred_trigger}).
struct PortalShortcutEntry {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

}  // namespace platform::detail

Q_DECLARE_METATYPE(platform::detail::PortalShortcutEntry)

namespace platform::detail {

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString DesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// Only for receiving signals: Qt delivers a bus signal to the Qt signal of the same name and types, so a
// typed connect is possible.
class PortalRequest final : public QDBusAbstractInterface {
    Q_OBJECT
public:
    PortalRequest(const QString& path, QObject* parent)
        : QDBusAbstractInterface(Service, path, "org.freedesktop.portal.Request",
                                 QDBusConnection::sessionBus(), parent)
    {
    }
signals:
    void Response(uint response, const QVariantMap& results);
};

class PortalShortcuts final : public QDBusAbstractInterface {
    Q_OBJECT
public:
    explicit PortalShortcuts(QObject* parent)
        : QDBusAbstractInterface(Service, DesktopPath, "org.freedesktop.portal.GlobalShortcuts",
                                 QDBusConnection::sessionBus(), parent)
    {
    }
signals:
    void Activated(const QDBusObjectPath& sessionHandle, const QString& shortcutId, qulonglong timestamp,
                   const QVariantMap& options);
};

// Object path elements allow letters, digits and "_" only.
QString NewToken()
{
    return QStringLiteral("nimbo_%1").arg(QRandomGenerator::global()->generate());
}

// Where the portal puts the request object for a token: our unique bus name without ":" and with "_" for ".".
QString RequestPath(const QString& token)
{
    QString sender = QDBusConnection::sessionBus().baseService();
    sender.remove(0, 1).replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QDBusMessage PortalCall(const QString& method, const QList<QVariant>& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, DesktopPath, ShortcutsInterface, method);
    call.setArguments(arguments);
    return call;
}

}  // namespace

bool PortalShortcut::SessionBusAvailable()
{
    // Without an address Qt would try to start a bus of its own; a session without one has no portal.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
           QDBusConnection::sessionBus().isConnected();
}

PortalShortcut::PortalShortcut(const QString& id, const QString& description, const QString& trigger,
                               int answerMs, QObject* parent)
    : QObject(parent), id_(id), description_(description), trigger_(trigger)
{
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, &PortalShortcut::fail);
    answerTimer_.start(answerMs);
    // Started from the event loop, so a caller connects to failed() before it can be emitted.
    QMetaObject::invokeMethod(this, &PortalShortcut::askVersion, Qt::QueuedConnection);
}

PortalShortcut::~PortalShortcut()
{
    if (session_.isEmpty())
        return;
    QDBusMessage close = QDBusMessage::createMethodCall(
        Service, session_, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close"));
    close.setAutoStartService(false);
    QDBusConnection::sessionBus().send(close);
}

void PortalShortcut::askVersion()
{
    if (!SessionBusAvailable()) {
        fail();
        return;
    }
    // A desktop portal without this interface answers with an error; an absent one may be started by the
    // bus first, which the answer timer bounds.
    QDBusMessage get = QDBusMessage::createMethodCall(
        Service, DesktopPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({ShortcutsInterface, QStringLiteral("version")});
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError() || reply.value().variant().toUInt() < 1) {
            fail();
            return;
        }
        createSession();
    });
}

void PortalShortcut::createSession()
{
    const QVariantMap options{{QStringLiteral("session_handle_token"), NewToken()}};
    request(QStringLiteral("CreateSession"), {options}, 0, &PortalShortcut::sessionCreated);
}

void PortalShortcut::sessionCreated(uint response, const QVariantMap& results)
{
    // The handle is a string by the interface's description; some portals send it as an object path.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    session_ =
        handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    if (response != 0 || session_.isEmpty()) {
        fail();
        return;
    }
    auto* shortcuts = new PortalShortcuts(this);
    connect(shortcuts, &PortalShortcuts::Activated, this,
            [this](const QDBusObjectPath& sessionHandle, const QString& shortcutId) {
                shortcutActivated(sessionHandle.path(), shortcutId);
            });
    bindShortcut();
}

void PortalShortcut::bindShortcut()
{
    const PortalShortcutEntry entry{
        id_,
        {{QStringLiteral("description"), description_}, {QStringLiteral("preferred_trigger"), trigger_}}};
    const QList<QVariant> arguments{QVariant::fromValue(QDBusObjectPath(session_)),
                                    QVariant::fromValue(QList<PortalShortcutEntry>{entry}), QString(),
                                    QVariantMap()};
    request(QStringLiteral("BindShortcuts"), arguments, 3, &PortalShortcut::shortcutBound);
}

void PortalShortcut::shortcutBound(uint response, const QVariantMap&)
{
    if (response != 0) {
        fail();
        return;
    }
    if (!finished_) {
        finished_ = true;
        bound_ = true;
        answerTimer_.stop();
        emit bound();
    }
}

void PortalShortcut::shortcutActivated(const QString& sessionHandle, const QString& shortcutId)
{
    if (bound_ && sessionHandle == session_ && shortcutId == id_)
        emit activated();
}

void PortalShortcut::request(const QString& method, QList<QVariant> arguments, int optionsIndex,
                             void (PortalShortcut::*onResponse)(uint, const QVariantMap&))
{
    const QString token = NewToken();
    QVariantMap options = arguments[optionsIndex].toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments[optionsIndex] = options;

    // Listening before calling: the answer may come right after the reply, or even before it is read.
    const auto listen = [this, onResponse](const QString& path) {
        auto* pending = new PortalRequest(path, this);
        connect(pending, &PortalRequest::Response, this,
                [this, pending, onResponse](uint response, const QVariantMap& results) {
                    pending->deleteLater();
                    (this->*onResponse)(response, results);
                });
    };
    const QString expected = RequestPath(token);
    listen(expected);

    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(PortalCall(method, arguments)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method, expected, listen](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *call;
                if (reply.isError()) {
                    fail();
                    return;
                }
                // A portal older than the fixed request path names its own.
                if (reply.value().path() != expected)
                    listen(reply.value().path());
                // From here the desktop may be asking the user, who takes the time they need.
                if (method == QLatin1String("BindShortcuts"))
                    answerTimer_.stop();
            });
}

void PortalShortcut::fail()
{
    if (finished_)
        return;
    finished_ = true;
    answerTimer_.stop();
    emit failed();
}

}  // namespace platform::detail

#include "PortalShortcut.moc"
