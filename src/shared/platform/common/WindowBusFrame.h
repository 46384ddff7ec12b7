#pragma once
// The few bytes that travel between window endpoints: who asks what, and the payload. Shared by every backend
// so the two programs agree on the layout whatever carries the bytes.
#include <QByteArray>
#include <optional>

namespace platform::detail {

enum class FrameKind : quint8 { Post = 1, Query = 2, Answer = 3 };

struct BusFrame {
    FrameKind kind = FrameKind::Post;
    qint32 message = 0;
    QByteArray payload;
};

// Largest payload we send; keeps a whole frame inside one datagram or one pipe write.
constexpr int MaxFramePayload = 60000;

QByteArray EncodeFrame(const BusFrame& frame);
// Nothing for bytes that are not one of our frames (wrong tag, unknown kind, short).
std::optional<BusFrame> DecodeFrame(const QByteArray& bytes);

// The file-name form of a title, so every endpoint of one title shares a prefix ("<hex>-").
QByteArray EndpointPrefix(const QString& title);
// An endpoint id is a plain file name made by us: no separators, no dots, not empty.
bool IsPlausibleEndpointId(const QString& id);

}  // namespace platform::detail
