#pragma once
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server for tests, on 127.0.0.1 with a port of the system's choosing, answering each path as
// scripted. Runs on the thread that made it; a client that waits in a nested event loop is served.
class TestHttpServer final : public QObject {
    Q_OBJECT
public:
    enum class Delivery {
        Complete,   // headers and the whole body, then close
        Truncated,  // announces more than the body, sends the body, then closes
        Stall,      // headers and the first half of the body, then nothing (the connection stays open)
        Endless,    // the body again and again, as fast as the client takes it, until the client goes; no
                    // length is announced unless announceBytes says one
    };
    struct Response {
        int status = 200;
        QByteArray body;
        Delivery delivery = Delivery::Complete;
        int delayMs = 0;      // before anything is sent
        QByteArray location;  // a Location header (redirects)
        QByteArray contentType = "application/octet-stream";
        qint64 announceBytes = 0;  // Endless: the length announced (0: none)
    };

    explicit TestHttpServer(QObject* parent = nullptr);
    bool start();
    QString baseUrl() const;  // "http://127.0.0.1:<port>/"
    void setResponse(const QString& path, const Response& response);
    QStringList requestedPaths() const { return requested_; }
    // The paths answered so far (the whole answer or, for Stall, its first part), in the order sent.
    QStringList answeredPaths() const { return answered_; }
    // The body bytes sent by Endless answers so far.
    qint64 endlessBytesSent() const { return endlessSent_; }

    // A base address on which nothing listens (a port just given back by the system).
    static QString unreachableBaseUrl();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QString& path);

    QTcpServer server_;
    QHash<QString, Response> responses_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QStringList requested_;
    QStringList answered_;
    qint64 endlessSent_ = 0;
};
