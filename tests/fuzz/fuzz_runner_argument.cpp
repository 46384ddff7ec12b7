// The runner's one argument, as any command line may hold it: the split always ends, and the five values the
// main program writes in its format come back unchanged.
#include "FuzzCheck.h"

#include <QStringList>

#include "runner/RunnerArgument.h"

namespace {

bool IsSeparator(QChar c)
{
    return c.unicode() <= u' ' || c == u';';
}

QString WithoutSeparators(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (!IsSeparator(c))
            kept += c;
    }
    return kept;
}

// The argument as the main program builds it; a value cannot hold a separator, which would end it.
QString WrittenArgument(const QStringList& values)
{
    return QStringLiteral("surl=") + values[0] + QStringLiteral(";nwidth=") + values[1] +
           QStringLiteral(";nheight=") + values[2] + QStringLiteral(";stitle=") + values[3] +
           QStringLiteral(";sIco=") + values[4];
}

void CheckSplit(const QString& argument)
{
    const QStringList items = SplitArgumentItems(argument);
    // Each item but a final empty one takes at least one character of the argument.
    FUZZ_CHECK(items.size() <= argument.size() + 1, argument << items);
    if (argument.contains(u'"'))
        return;
    // Without quotes the items are the argument's runs between separators, in order.
    for (const QString& item : items) {
        for (const QChar c : item)
            FUZZ_CHECK(!IsSeparator(c), argument << items);
    }
    FUZZ_CHECK(items.join(QString()) == WithoutSeparators(argument), argument << items);
}

void CheckWrittenArgument(const QString& input)
{
    QStringList values = input.split(u'|');
    values.resize(5);
    for (QString& value : values)
        value = WithoutSeparators(value);
    const QString argument = WrittenArgument(values);
    FUZZ_CHECK(IsRunnerArgument(argument), argument);
    const RunnerArgument parsed = ParseRunnerArgument(argument);
    const QStringList back{parsed.url, parsed.widthText, parsed.heightText, parsed.title, parsed.icon};
    FUZZ_CHECK(back == values, argument << back << values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(FuzzBytes(data, size));
    CheckSplit(input);
    ParseRunnerArgument(input);
    CheckWrittenArgument(input);
    return 0;
}
