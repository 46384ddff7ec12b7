#include "platform/linux/DesktopEntry.h"

#include <QHash>

namespace platform {
namespace {

// Characters that make the desktop-entry rules require a quoted argument.
const QString ReservedChars = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Inside a quoted argument these are preceded by a backslash.
const QString QuotedEscapes = QStringLiteral("\"`$\\");

// The string-level escapes of a desktop-entry value.
QString EscapeString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString UnescapeString(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        switch (next.unicode()) {
            case 's':
                out += QLatin1Char(' ');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            default:
                out += next;
                break;  // "\\" and anything unknown: the character itself
        }
    }
    return out;
}

}  // namespace

QString DesktopExecValue(const QString& program)
{
    QString argument = program;
    argument.replace(QLatin1Char('%'), QLatin1String("%%"));
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || ReservedChars.contains(c);
    if (needsQuotes) {
        QString quoted = QStringLiteral("\"");
        for (const QChar c : argument) {
            if (QuotedEscapes.contains(c))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        argument = quoted + QLatin1Char('"');
    }
    return EscapeString(argument);
}

namespace {

// The arguments of an Exec value with its quoting undone but "%" sequences left for the caller.
QStringList SplitExecValue(const QString& value)
{
    const QString text = UnescapeString(value);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       QuotedEscapes.contains(text.at(i + 1))) {
                current += text.at(++i);
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return {};  // an unterminated quote: not a command we can read
    if (inArgument)
        arguments << current;
    return arguments;
}

// "%%" becomes "%"; with dropFieldCodes every other "%x" goes, as the desktop does when it hands the
// program no file, URL or icon.
QString ExpandPercents(const QString& argument, bool dropFieldCodes)
{
    QString out;
    for (int i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (c != QLatin1Char('%') || i + 1 >= argument.size()) {
            out += c;
            continue;
        }
        const QChar code = argument.at(++i);
        if (code == QLatin1Char('%'))
            out += code;
        else if (!dropFieldCodes)
            out += c + QString(code);
    }
    return out;
}

// The keys of the [Desktop Entry] group; a key given twice keeps its first value.
QHash<QString, QString> MainGroup(const QByteArray& contents)
{
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    for (const QString& rawLine : QString::fromUtf8(contents).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Only the first group describes the application; the rest (actions and the like) come after.
            if (inMainGroup)
                break;
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

// The keys a localised value is looked up under, best first: lang_COUNTRY@MODIFIER, lang_COUNTRY,
// lang@MODIFIER, lang. The encoding part of a locale name plays no part.
QStringList LocaleKeys(const QString& key, const QString& locale)
{
    QString name = locale;
    QString modifier;
    const int at = name.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        modifier = name.mid(at);
        name.truncate(at);
    }
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    const int underscore = name.indexOf(QLatin1Char('_'));
    const QString language = underscore >= 0 ? name.left(underscore) : name;
    QStringList tried;
    if (underscore >= 0) {
        if (!modifier.isEmpty())
            tried << name + modifier;
        tried << name;
    }
    if (!modifier.isEmpty())
        tried << language + modifier;
    if (!language.isEmpty())
        tried << language;
    QStringList keys;
    for (const QString& suffix : tried)
        keys << key + QLatin1Char('[') + suffix + QLatin1Char(']');
    return keys << key;
}

QString Localised(const QHash<QString, QString>& keys, const QString& key, const QString& locale)
{
    for (const QString& candidate : LocaleKeys(key, locale)) {
        const QString value = UnescapeString(keys.value(candidate));
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

bool IsTrue(const QHash<QString, QString>& keys, const QString& key)
{
    return keys.value(key) == QLatin1String("true");
}

}  // namespace

QStringList ParseDesktopExecValue(const QString& value)
{
    QStringList arguments = SplitExecValue(value);
    for (QString& argument : arguments)
        argument = ExpandPercents(argument, false);
    return arguments;
}

QStringList DesktopCommandArguments(const QString& execValue)
{
    QStringList arguments;
    for (const QString& raw : SplitExecValue(execValue)) {
        const QString argument = ExpandPercents(raw, true);
        // An argument that was only a field code stands for files we do not pass: it goes entirely.
        if (!argument.isEmpty() || raw.isEmpty())
            arguments << argument;
    }
    return arguments;
}

QString JoinCommandLine(const QStringList& arguments)
{
    QStringList parts;
    for (const QString& argument : arguments) {
        if (argument.isEmpty())
            continue;
        bool plain = true;
        for (const QChar c : argument)
            plain = plain && !c.isSpace() && c != QLatin1Char('"');
        if (plain) {
            parts << argument;
            continue;
        }
        // Inside quotes three quote characters stand for one.
        QString quoted = argument;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\"\""));
        parts << QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return parts.join(QLatin1Char(' '));
}

std::optional<InstalledApp> ReadDesktopApplication(const QByteArray& contents, const QString& locale)
{
    if (contents.size() > MaxDesktopEntrySize)
        return std::nullopt;
    const QHash<QString, QString> keys = MainGroup(contents);
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") ||
        IsTrue(keys, QStringLiteral("Hidden")) || IsTrue(keys, QStringLiteral("NoDisplay")))
        return std::nullopt;
    InstalledApp app;
    app.name = Localised(keys, QStringLiteral("Name"), locale);
    app.command = JoinCommandLine(DesktopCommandArguments(keys.value(QStringLiteral("Exec"))));
    app.icon = UnescapeString(keys.value(QStringLiteral("Icon")));
    if (app.name.isEmpty() || app.command.isEmpty())
        return std::nullopt;
    return app;
}

}  // namespace platform
