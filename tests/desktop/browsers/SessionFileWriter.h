#pragma once
// Chromium-family session files made on the spot, command by command, as the browser writes them.
#include <QByteArray>
#include <QString>
#include <QtEndian>

class SessionFileWriter final {
public:
    explicit SessionFileWriter(qint32 version = 3)
    {
        bytes_ = "SNSS";
        int32(bytes_, version);
    }

    SessionFileWriter& tabWindow(qint32 window, qint32 tab) { return command(0, pair(window, tab)); }
    SessionFileWriter& tabIndex(qint32 tab, qint32 index) { return command(2, pair(tab, index)); }
    SessionFileWriter& selectedNavigation(qint32 tab, qint32 index) { return command(7, pair(tab, index)); }
    SessionFileWriter& selectedTab(qint32 window, qint32 index) { return command(8, pair(window, index)); }
    SessionFileWriter& tabClosed(qint32 tab) { return command(16, pair(tab, 0) + QByteArray(8, '\0')); }
    SessionFileWriter& windowClosed(qint32 window)
    {
        return command(17, pair(window, 0) + QByteArray(8, '\0'));
    }
    SessionFileWriter& other(quint8 id, const QByteArray& content) { return command(id, content); }

    // An entry as the browser writes it: its own size first, then tab, index, address, title, page state.
    SessionFileWriter& navigation(qint32 tab, qint32 index, const QByteArray& url, const QString& title = {})
    {
        QByteArray body;
        int32(body, tab);
        int32(body, index);
        padded(body, url, url.size());
        const QByteArray utf16(reinterpret_cast<const char*>(title.utf16()), title.size() * 2);
        padded(body, utf16, title.size());
        padded(body, QByteArray(40, 'x'), 40);  // page state
        QByteArray pickle;
        int32(pickle, body.size());
        return command(6, pickle + body);
    }

    // A command whose last bytes are not written yet.
    SessionFileWriter& cutShort(quint8 id, const QByteArray& content)
    {
        QByteArray whole;
        appendCommand(whole, id, content);
        bytes_ += whole.left(whole.size() - 3);
        return *this;
    }

    QByteArray bytes() const { return bytes_; }

private:
    static void int32(QByteArray& into, qint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        into.append(raw, 4);
    }
    static QByteArray pair(qint32 a, qint32 b)
    {
        QByteArray out;
        int32(out, a);
        int32(out, b);
        return out;
    }
    static void padded(QByteArray& into, const QByteArray& data, qint32 length)
    {
        int32(into, length);
        into += data;
        into += QByteArray((4 - data.size() % 4) % 4, '\0');
    }
    static void appendCommand(QByteArray& into, quint8 id, const QByteArray& content)
    {
        char size[2];
        qToLittleEndian(quint16(content.size() + 1), size);
        into.append(size, 2);
        into.append(char(id));
        into += content;
    }
    SessionFileWriter& command(quint8 id, const QByteArray& content)
    {
        appendCommand(bytes_, id, content);
        return *this;
    }

    QByteArray bytes_;
};
