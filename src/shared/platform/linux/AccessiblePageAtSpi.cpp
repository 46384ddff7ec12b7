#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/AccessiblePage.h"

// The desktop's accessibility bus (AT-SPI): the registry lists the applications; a browser's frame (its
// top-level window) names the document of its shown tab with an "embeds" relation, and the document
// interface tells the document's address. Every call is asynchronous; each answer is checked against the
// latest question, so a slow browser never answers for a page the user has left.

namespace platform {

namespace {

const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr uint RelationEmbeds = 13;
constexpr int CallTimeoutMs = 3000;

struct Ref {
    QString service;
    QString path;
};

// a(so)
QList<Ref> Refs(const QDBusArgument& argument)
{
    QList<Ref> refs;
    argument.beginArray();
    while (!argument.atEnd()) {
        Ref ref;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> ref.service >> path;
        argument.endStructure();
        ref.path = path.path();
        refs << ref;
    }
    argument.endArray();
    return refs;
}

// a(ua(so)): the targets of the first relation of the type.
QList<Ref> RelationTargets(const QDBusArgument& argument, uint type)
{
    QList<Ref> targets;
    argument.beginArray();
    while (!argument.atEnd()) {
        uint relation = 0;
        argument.beginStructure();
        argument >> relation;
        const QList<Ref> refs = Refs(argument);
        argument.endStructure();
        if (relation == type && targets.isEmpty())
            targets = refs;
    }
    argument.endArray();
    return targets;
}

QDBusArgument FirstArgument(const QDBusMessage& reply)
{
    return reply.arguments().value(0).value<QDBusArgument>();
}

QString VariantText(const QDBusMessage& reply)
{
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

}  // namespace

struct AccessiblePageReader::State {
    std::unique_ptr<QDBusConnection> bus;  // the accessibility bus, once its address is known
    quint64 question = 0;                  // the latest question; older answers are dropped
    QHash<qint64, QString> serviceOfPid;
};

AccessiblePageReader::AccessiblePageReader(QObject* parent)
    : QObject(parent), state_(std::make_unique<State>())
{
}

bool AccessiblePageReader::readsChromiumFamily()
{
    return false;
}

AccessiblePageReader::~AccessiblePageReader()
{
    if (state_->bus)
        QDBusConnection::disconnectFromBus(state_->bus->name());
}

void AccessiblePageReader::ask(quint64 window, qint64 pid, const QString& windowTitle)
{
    const quint64 question = ++state_->question;
    QPointer<AccessiblePageReader> self(this);
    // Sends one call; the answer is handled only while this question is the latest.
    auto call = [self, question](const QDBusConnection& bus, const QString& service, const QString& path,
                                 const QString& interface, const QString& method,
                                 const QVariantList& arguments,
                                 std::function<void(const QDBusMessage&)> handle) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, CallTimeoutMs), self.data());
        QObject::connect(
            watcher, &QDBusPendingCallWatcher::finished, self.data(),
            [self, question, watcher, handle = std::move(handle)] {
                watcher->deleteLater();
                const QDBusMessage reply = watcher->reply();
                if (!self || self->state_->question != question || reply.type() != QDBusMessage::ReplyMessage)
                    return;
                handle(reply);
            });
    };
    auto getProperty = [call](const QDBusConnection& bus, const Ref& ref, const QString& interface,
                              const QString& name, std::function<void(const QDBusMessage&)> handle) {
        call(bus, ref.service, ref.path, QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"), {interface, name}, std::move(handle));
    };

    // The document: its name and its address, then the answer.
    auto readDocument = [self, window, call, getProperty](const QDBusConnection& bus, const Ref& document) {
        getProperty(bus, document, AccessibleInterface, QStringLiteral("Name"),
                    [self, window, call, bus, document](const QDBusMessage& name) {
                        const QString title = VariantText(name);
                        call(bus, document.service, document.path, QStringLiteral("org.a11y.atspi.Document"),
                             QStringLiteral("GetAttributeValue"), {QStringLiteral("DocURL")},
                             [self, window, title](const QDBusMessage& url) {
                                 emit self->pageRead(window, title, url.arguments().value(0).toString());
                             });
                    });
    };
    // The frame of the window: the one titled like it, or the only one.
    auto readFrames = [call, getProperty, readDocument, windowTitle](const QDBusConnection& bus,
                                                                     const QString& service) {
        call(bus, service, RootPath, AccessibleInterface, QStringLiteral("GetChildren"), {},
             [call, getProperty, readDocument, windowTitle, bus](const QDBusMessage& children) {
                 const QList<Ref> frames = Refs(FirstArgument(children));
                 for (const Ref& frame : frames) {
                     const bool only = frames.size() == 1;
                     getProperty(
                         bus, frame, AccessibleInterface, QStringLiteral("Name"),
                         [call, readDocument, windowTitle, bus, frame, only](const QDBusMessage& name) {
                             if (!only && VariantText(name) != windowTitle)
                                 return;
                             call(bus, frame.service, frame.path, AccessibleInterface,
                                  QStringLiteral("GetRelationSet"), {},
                                  [readDocument, bus](const QDBusMessage& relations) {
                                      const QList<Ref> embedded =
                                          RelationTargets(FirstArgument(relations), RelationEmbeds);
                                      if (!embedded.isEmpty())
                                          readDocument(bus, embedded.first());
                                  });
                         });
                 }
             });
    };
    // The application of the process: the registry's children, each asked for its process.
    auto findApplication = [self, call, readFrames, pid](const QDBusConnection& bus) {
        const QString known = self->state_->serviceOfPid.value(pid);
        if (!known.isEmpty()) {
            readFrames(bus, known);
            return;
        }
        call(bus, QStringLiteral("org.a11y.atspi.Registry"), RootPath, AccessibleInterface,
             QStringLiteral("GetChildren"), {},
             [self, call, readFrames, pid, bus](const QDBusMessage& children) {
                 for (const Ref& application : Refs(FirstArgument(children))) {
                     call(bus, QStringLiteral("org.freedesktop.DBus"),
                          QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                          QStringLiteral("GetConnectionUnixProcessID"), {application.service},
                          [self, readFrames, pid, bus, application](const QDBusMessage& owner) {
                              if (owner.arguments().value(0).toLongLong() != pid)
                                  return;
                              self->state_->serviceOfPid.insert(pid, application.service);
                              readFrames(bus, application.service);
                          });
                 }
             });
    };

    if (state_->bus) {
        findApplication(*state_->bus);
        return;
    }
    // The accessibility bus's address comes from the session bus; asking starts the bus where it is not up.
    call(QDBusConnection::sessionBus(), QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
         QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"), {},
         [self, findApplication](const QDBusMessage& address) {
             if (self->state_->bus)
                 return;
             const QDBusConnection bus = QDBusConnection::connectToBus(
                 address.arguments().value(0).toString(), QStringLiteral("nimbo-page-reader"));
             if (!bus.isConnected())
                 return;
             self->state_->bus = std::make_unique<QDBusConnection>(bus);
             findApplication(bus);
         });
}

}  // namespace platform
