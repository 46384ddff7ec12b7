/*
 * Converts between UTF-16 text and GBK bytes with the Windows code-page API. Each direction first
 * calls with no output buffer to learn the length, then fills a buffer of exactly that length.
 */
#include "core/settings/GbkCodec.h"

#include <windows.h>

namespace {
constexpr UINT gbkCodePage = 936;
}

QByteArray EncodeGbk(QStringView text)
{
    if (text.isEmpty())
        return {};
    // QChar and wchar_t are both 16-bit UTF-16 units on Windows, so the string's own buffer is
    // passed as is.
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int wideLength = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(gbkCodePage, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(gbkCodePage, 0, wide, wideLength, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

QString DecodeGbk(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const int byteLength = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(gbkCodePage, 0, bytes.data(), byteLength, nullptr, 0);
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(gbkCodePage, 0, bytes.data(), byteLength, reinterpret_cast<wchar_t*>(text.data()),
                        length);
    return text;
}
