/*
 * Serves scripted HTTP answers to tests over loopback connections. Each accepted socket becomes a
 * child of the server object and gathers bytes in pending_ until a blank line ends the headers.
 * The request path is then logged in requested_, and after the response's delay, if any, respond()
 * writes the status line, headers and body in the way its Delivery says and logs the path in
 * answered_. A path with no scripted response gets a 404. Only the path on the request line is
 * read; the method, the headers and any request body are ignored.
 */
#include "support/TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

bool TestHttpServer::start()
{
    // Port 0 lets the system choose a free port, so baseUrl() means something only after this
    // returned true.
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
}

void TestHttpServer::setResponse(const QString& path, const Response& response)
{
    responses_.insert(path, response);
}

QString TestHttpServer::unreachableBaseUrl()
{
    QTcpServer probe;
    // The probe takes a port from the system and gives it straight back, so nothing listens there
    // once close() has run.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

void TestHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // As children of this object, sockets still open are deleted along with the server; closed
        // ones delete themselves through deleteLater.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Drops the socket's partial request when the socket is destroyed, so pending_ keeps no
        // key for a dead socket.
        connect(socket, &QObject::destroyed, this, [this, socket] { pending_.remove(socket); });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket* socket)
{
    // operator[] makes an empty buffer on the first read from a socket.
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    // The headers may come over several readyRead signals; nothing is answered until the blank
    // line has arrived.
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // "GET /p.html HTTP/1.1" splits into three words, and the second, "/p.html" with any query
    // string, is matched exactly against the keys given to setResponse.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    // Bytes read after the blank line, such as a request body or a second request in the same
    // chunk, are dropped here.
    buffer.clear();
    // A request line of fewer than two words gives an empty path, which is answered 404 unless a
    // response was scripted for "".
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    requested_ << path;
    const int delay = responses_.value(path).delayMs;
    if (delay <= 0) {
        respond(socket, path);
        return;
    }
    // If the client goes and its socket is deleted during the delay, the guard turns null and the
    // delayed answer is skipped.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(delay, this, [this, guarded, path] {
        if (guarded)
            respond(guarded, path);
    });
}

void TestHttpServer::respond(QTcpSocket* socket, const QString& path)
{
    Response response;
    if (responses_.contains(path)) {
        response = responses_.value(path);
    } else {
        response.status = 404;
        response.body = "not found";
    }
    // A 40-byte Truncated body goes out under "Content-Length: 140", and the connection then
    // closes, so the client sees a short answer.
    const qsizetype announced =
        response.delivery == Delivery::Truncated ? response.body.size() + 100 : response.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    if (response.delivery != Delivery::Endless)
        head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    else if (response.announceBytes > 0)
        head += "Content-Length: " + QByteArray::number(response.announceBytes) + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    answered_ << path;
    if (response.delivery == Delivery::Endless) {
        // More once most of what was sent has gone out, so the client's reading sets the pace.
        const QByteArray piece = response.body.isEmpty() ? QByteArray(64 * 1024, 'x') : response.body;
        const auto more = [this, socket, piece] {
            // Tops the queue up to four pieces, 256 KiB for the default block; each bytesWritten
            // runs it again, and it stops once the socket is no longer connected.
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * piece.size()) {
                socket->write(piece);
                endlessSent_ += piece.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
        return;
    }
    if (response.delivery == Delivery::Stall) {
        // Integer halving: a 19-byte body sends its first 9 bytes. The flush pushes them out now,
        // and the connection is never closed.
        socket->write(response.body.left(response.body.size() / 2));
        socket->flush();
        return;
    }
    socket->write(response.body);
    // Complete and Truncated answers close after the body, as their Connection: close header says.
    socket->disconnectFromHost();
}
