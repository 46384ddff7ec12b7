/*
 * Turns UTF-8 text into GBK bytes with CR LF line ends. `withCrLf` first removes a byte-order mark
 * and normalises the line ends, then a single iconv call converts the whole buffer. On failure,
 * the error reports the byte offset and whether the text had a character with no GBK form or was
 * bad UTF-8.
 */
#include "GbkText.h"

#include <iconv.h>

#include <cerrno>

namespace {

QByteArray withCrLf(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    // The order matters: CR LF becomes LF first, then a lone CR becomes LF, and only then does
    // every LF become CR LF. Handling lone CR first would turn each CR LF into two line ends.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace("\n", "\r\n");
    return text;
}

}  // namespace

bool Utf8ToGbkCrLf(const QByteArray& utf8, QByteArray& gbk, QString& error)
{
    const QByteArray in = withCrLf(utf8);
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1)) {
        error = QStringLiteral("no UTF-8 to GBK converter");
        return false;
    }
    // The buffer is sized at twice the input plus 16. A GBK character takes at most two bytes, and
    // each UTF-8 character takes at least one, so twice the input always fits.
    QByteArray out(in.size() * 2 + 16, '\0');
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // `errno` is saved right after `iconv`, before `iconv_close` can change it.
    const int why = errno;
    iconv_close(cd);
    if (rc == size_t(-1)) {
        // The offset counts within the text after the mark was removed and the line ends changed,
        // so it can differ from the position in the source file.
        error = QStringLiteral("text is not convertible to GBK at byte %1 (%2)")
                    .arg(qsizetype(inPtr - in.constData()))
                    .arg(why == EILSEQ ? QStringLiteral("no GBK form") : QStringLiteral("bad UTF-8"));
        return false;
    }
    // The output is cut to the bytes actually written, which is the buffer size minus the space
    // iconv left unused.
    out.truncate(qsizetype(out.size() - qsizetype(outLeft)));
    gbk = out;
    return true;
}
