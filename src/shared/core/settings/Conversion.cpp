#include "core/settings/Conversion.h"

#include <limits>

NimboError::NimboError(const QString& message) : std::runtime_error(message.toStdString()), message_(message)
{
}

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

}  // namespace

int StrToInt(const QString& text)
{
    const auto fail = [&text]() {
        return NimboError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    };

    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;

    bool negative = false;
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) {
        negative = text[begin] == u'-';
        ++begin;
    }
    if (begin == end)
        throw fail();

    // Accumulate as a negative number so that the smallest int is accepted without overflow.
    constexpr long long lowest = std::numeric_limits<int>::min();
    long long value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw fail();
        value = value * 10 - (c - u'0');
        if (value < lowest)
            throw fail();
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max())
            throw fail();
    }
    return static_cast<int>(value);
}
