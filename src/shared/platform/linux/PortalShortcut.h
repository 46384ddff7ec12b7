#pragma once
// One global shortcut bound through the desktop's GlobalShortcuts portal on the session bus: where Wayland
// windows have the keyboard, only the compositor sees a key, so only it can report the hotkey.
#include <QObject>
#include <QString>
#include <QTimer>

namespace platform::detail {

class PortalShortcut final : public QObject {
    Q_OBJECT
public:
    // False when this session has no bus to ask, so there is no portal to wait for.
    static bool SessionBusAvailable();

    // Starts asking at once, without blocking: ends in bound() or failed(), exactly one of them. A portal
    // that is missing, refuses or does not answer within answerMs fails. Once the binding is asked for, its
    // answer is awaited without a time limit: the desktop may first ask the user to confirm the shortcut.
    PortalShortcut(const QString& id, const QString& description, const QString& trigger, int answerMs,
                   QObject* parent = nullptr);
    // Closes the session, so the desktop drops the binding at once.
    ~PortalShortcut() override;

signals:
    void bound();
    void failed();
    void activated();

private:
    void askVersion();
    void createSession();
    void sessionCreated(uint response, const QVariantMap& results);
    void bindShortcut();
    void shortcutBound(uint response, const QVariantMap& results);
    void shortcutActivated(const QString& sessionHandle, const QString& shortcutId);
    // Calls a portal method whose answer comes later as the Response of a request object named by a
    // fresh token; onResponse receives it. The token goes into options as handle_token.
    void request(const QString& method, QList<QVariant> arguments, int optionsIndex,
                 void (PortalShortcut::*onResponse)(uint, const QVariantMap&));
    void fail();

    QString id_;
    QString description_;
    QString trigger_;
    QString session_;
    QTimer answerTimer_;
    bool finished_ = false;
    bool bound_ = false;
};

}  // namespace platform::detail
