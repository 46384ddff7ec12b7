#include "core/settings/GbkCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// One conversion descriptor per thread and direction: iconv descriptors keep state and are not
// shareable, and opening one costs more than a whole short conversion.
class IconvHandle final {
public:
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (valid())
            iconv_close(cd_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
int Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Runs the whole input through iconv; an unconvertible sequence becomes "?" and is skipped by
// skipLength(byte) bytes. Output grows as needed.
template <typename SkipLength>
QByteArray Convert(iconv_t cd, const QByteArray& input, qsizetype expectedSize, SkipLength skipLength)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray output(expectedSize + 8, Qt::Uninitialized);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    qsizetype written = 0;
    while (inLeft > 0) {
        char* out = output.data() + written;
        size_t outLeft = static_cast<size_t>(output.size() - written);
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        written = out - output.data();
        if (result != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: a sequence that cannot be converted, or one cut off at the end.
        if (written >= output.size())
            output.resize(output.size() * 2);
        output[written++] = '?';
        const size_t skip =
            std::min<size_t>(inLeft, static_cast<size_t>(skipLength(static_cast<unsigned char>(*in))));
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    output.truncate(written);
    return output;
}

}  // namespace

QByteArray EncodeGbk(QStringView text)
{
    thread_local IconvHandle toGbk("CP936", "UTF-8");
    const QByteArray utf8 = text.toUtf8();
    if (!toGbk.valid())
        return utf8;
    // GBK needs at most two bytes where UTF-8 needs at least one.
    return Convert(toGbk.get(), utf8, utf8.size() * 2, Utf8SequenceLength);
}

QString DecodeGbk(QByteArrayView bytes)
{
    thread_local IconvHandle fromGbk("UTF-8", "CP936");
    const QByteArray input = bytes.toByteArray();
    if (!fromGbk.valid())
        return QString::fromLatin1(input);
    // A single byte (0x80, the euro sign) can need three UTF-8 bytes.
    const QByteArray utf8 = Convert(fromGbk.get(), input, input.size() * 3, [](unsigned char) { return 1; });
    return QString::fromUtf8(utf8);
}
