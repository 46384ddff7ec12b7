#include "platform/common/WindowBusFrame.h"

#include <QString>
#include <QtEndian>

namespace platform::detail {

namespace {
constexpr char Tag0 = 'N', Tag1 = 'B';
constexpr int HeaderSize = 8;  // tag (2), kind (1), reserved (1), message (4, little-endian)
}  // namespace

QByteArray EncodeFrame(const BusFrame& frame)
{
    QByteArray bytes(HeaderSize, '\0');
    bytes[0] = Tag0;
    bytes[1] = Tag1;
    bytes[2] = static_cast<char>(frame.kind);
    qToLittleEndian<qint32>(frame.message, bytes.data() + 4);
    bytes.append(frame.payload);
    return bytes;
}

std::optional<BusFrame> DecodeFrame(const QByteArray& bytes)
{
    if (bytes.size() < HeaderSize || bytes[0] != Tag0 || bytes[1] != Tag1)
        return std::nullopt;
    const auto kind = static_cast<quint8>(bytes[2]);
    if (kind < static_cast<quint8>(FrameKind::Post) || kind > static_cast<quint8>(FrameKind::Answer))
        return std::nullopt;
    BusFrame frame;
    frame.kind = static_cast<FrameKind>(kind);
    frame.message = qFromLittleEndian<qint32>(bytes.constData() + 4);
    frame.payload = bytes.mid(HeaderSize);
    return frame;
}

QByteArray EndpointPrefix(const QString& title)
{
    return title.toUtf8().toHex() + '-';
}

bool IsPlausibleEndpointId(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (QChar c : id) {
        if (!(c.isDigit() || (c >= u'a' && c <= u'f') || c == u'-'))
            return false;
    }
    return true;
}

}  // namespace platform::detail
