#include "logic/bookmarks/NetscapeHtml.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr qint64 MaxFileSize = 512LL * 1024 * 1024;

// A tag as the scanner sees it: its name as written ("/DL" for an end tag) and the two attributes the reader
// uses, entities decoded. Other attributes are passed over without a copy: icons are data addresses of many
// kilobytes, and a hostile line may hold millions of attributes.
struct Tag {
    QStringView name;
    QString href;
    QString added;

    bool is(QLatin1String tagName) const { return name.compare(tagName, Qt::CaseInsensitive) == 0; }
};

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

class Scanner final {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The text up to the next tag, entities decoded.
    QString readText()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !(text_[pos_] == QLatin1Char('<') && startsTag(pos_)))
            ++pos_;
        return DecodeHtmlEntities(text_.mid(start, pos_ - start));
    }

    // Reads the tag at the current position. False for a tag that is broken (an attribute value whose
    // quote does not close on its line, or no ">" on the line): the scanner then skips to the next line.
    bool readTag(Tag& tag)
    {
        tag = Tag();
        ++pos_;  // '<'
        if (QStringView(text_).mid(pos_, 3) == QLatin1String("!--")) {
            const qsizetype end = text_.indexOf(QLatin1String("-->"), pos_);
            pos_ = end < 0 ? text_.size() : end + 3;
            tag.name = u"!--";
            return true;
        }
        const qsizetype nameStart = pos_;
        if (pos_ < text_.size() && (text_[pos_] == QLatin1Char('/') || text_[pos_] == QLatin1Char('!')))
            ++pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_]))
            ++pos_;
        tag.name = QStringView(text_).mid(nameStart, pos_ - nameStart);
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == QLatin1Char('>')) {
                ++pos_;
                return true;
            }
            if (c == QLatin1Char('\n') || c == QLatin1Char('<'))
                return skipLine();
            if (c.isSpace() || c == QLatin1Char('/')) {
                ++pos_;
                continue;
            }
            const qsizetype keyStart = pos_;
            while (pos_ < text_.size() && IsNameChar(text_[pos_]))
                ++pos_;
            if (pos_ == keyStart)
                return skipLine();
            const QStringView key = QStringView(text_).mid(keyStart, pos_ - keyStart);
            QStringView value;
            if (pos_ < text_.size() && text_[pos_] == QLatin1Char('=')) {
                ++pos_;
                if (pos_ < text_.size() &&
                    (text_[pos_] == QLatin1Char('"') || text_[pos_] == QLatin1Char('\''))) {
                    // One walk to the closing quote or the line's end, whichever comes first: searching
                    // for each of them separately would scan the rest of the line again for every
                    // attribute, or the rest of the file for a quote that never closes.
                    const QChar quote = text_[pos_++];
                    const qsizetype valueStart = pos_;
                    while (pos_ < text_.size() && text_[pos_] != quote && text_[pos_] != QLatin1Char('\n'))
                        ++pos_;
                    if (pos_ == text_.size() || text_[pos_] != quote)
                        return skipLine();
                    value = QStringView(text_).mid(valueStart, pos_ - valueStart);
                    ++pos_;
                } else {
                    const qsizetype valueStart = pos_;
                    while (pos_ < text_.size() && !text_[pos_].isSpace() && text_[pos_] != QLatin1Char('>'))
                        ++pos_;
                    value = QStringView(text_).mid(valueStart, pos_ - valueStart);
                }
            }
            if (key.compare(QLatin1String("HREF"), Qt::CaseInsensitive) == 0)
                tag.href = DecodeHtmlEntities(value.toString());
            else if (key.compare(QLatin1String("ADD_DATE"), Qt::CaseInsensitive) == 0)
                tag.added = DecodeHtmlEntities(value.toString());
        }
        return true;
    }

private:
    // "<" starts a tag only when a name, "/" or "!" follows; "a < b" in a title is text.
    bool startsTag(qsizetype at) const
    {
        if (at + 1 >= text_.size())
            return false;
        const QChar next = text_[at + 1];
        return next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!');
    }

    bool skipLine()
    {
        const qsizetype end = text_.indexOf(QLatin1Char('\n'), pos_);
        pos_ = end < 0 ? text_.size() : end + 1;
        return false;
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

// A name is the text up to its end tag, blanks included. Without an end tag on the line, the line ends it.
QString TitleText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            return text.left(i);
    }
    return text;
}

QDateTime UnixTime(const QString& seconds)
{
    bool ok = false;
    const qint64 value = seconds.trimmed().toLongLong(&ok);
    if (!ok || value <= 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(value, Qt::UTC);
}

// The file says its encoding in a META tag; UTF-8 when it does not or names one we cannot decode.
QString DecodeFile(const QByteArray& data)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(data.left(4096)));
    if (match.hasMatch() && !data.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(data);
    }
    return QString::fromUtf8(data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data);
}

QString Escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\'':
                out += QLatin1String("&#39;");
                break;
            case '\n':
                out += QLatin1String("&#10;");
                break;
            case '\r':
                out += QLatin1String("&#13;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString DateAttribute(const QDateTime& added)
{
    if (!added.isValid())
        return {};
    return QStringLiteral(" ADD_DATE=\"%1\"").arg(added.toSecsSinceEpoch());
}

void WriteChildren(const BookmarkNode& folder, int depth, QString& out)
{
    const QString indent(depth * 4, QLatin1Char(' '));
    for (const BookmarkNode& child : folder.children) {
        if (child.isFolder) {
            out += indent +
                   QStringLiteral("<DT><H3%1>%2</H3>\n").arg(DateAttribute(child.added), Escape(child.title));
            out += indent + QStringLiteral("<DL><p>\n");
            WriteChildren(child, depth + 1, out);
            out += indent + QStringLiteral("</DL><p>\n");
        } else {
            out += indent + QStringLiteral("<DT><A HREF=\"%1\"%2>%3</A>\n")
                                .arg(Escape(child.url), DateAttribute(child.added), Escape(child.title));
        }
    }
}

// The ";" that ends the reference starting with the "&" at 'amp', or -1. The longest one we decode,
// "&#x10FFFF;", has its ";" ten characters after the "&"; looking no further than that keeps decoding
// linear in a text of many "&" and no ";".
qsizetype EntityEnd(const QString& text, qsizetype amp)
{
    constexpr qsizetype MaxDistance = 10;
    const qsizetype last = std::min(text.size() - 1, amp + MaxDistance);
    for (qsizetype i = amp + 1; i <= last; ++i) {
        if (text[i] == QLatin1Char(';'))
            return i;
    }
    return -1;
}

}  // namespace

QString DecodeHtmlEntities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QString(QChar(0xA0))},
        {QStringLiteral("copy"), QString(QChar(0xA9))}, {QStringLiteral("reg"), QString(QChar(0xAE))},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype semicolon = text[i] == QLatin1Char('&') ? EntityEnd(text, i) : -1;
        if (semicolon < 0) {
            out += text[i];
            continue;
        }
        const QString entity = text.mid(i + 1, semicolon - i - 1);
        QString replacement;
        if (entity.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex =
                entity.size() > 1 && (entity[1] == QLatin1Char('x') || entity[1] == QLatin1Char('X'));
            const uint code = hex ? entity.mid(2).toUInt(&ok, 16) : entity.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t point = code;
                replacement = QString::fromUcs4(&point, 1);
            }
        } else {
            replacement = named.value(entity);
        }
        if (replacement.isEmpty()) {
            out += text[i];
            continue;
        }
        out += replacement;
        i = semicolon;
    }
    return out;
}

BookmarkRead ParseNetscapeHtml(const QByteArray& data)
{
    const QString text = DecodeFile(data);
    if (!text.contains(QLatin1String("<DT"), Qt::CaseInsensitive) &&
        !text.contains(QLatin1String("<DL"), Qt::CaseInsensitive))
        return BookmarkRead::Failure(QStringLiteral("not a bookmark file"));

    BookmarkRead read;
    // The open folders, innermost last. A pointer stays valid while only the innermost folder grows.
    std::vector<BookmarkNode*> open{&read.root};
    // How many <DL> lists each open folder has opened (a list without a heading before it belongs to the
    // folder around it), so </DL> closes the folder only when it ends the folder's own list.
    std::vector<int> lists{0};
    bool folderPending = false;  // an <H3> was read; its <DL> opens it

    Scanner scanner(text);
    Tag tag;
    while (!scanner.atEnd()) {
        scanner.readText();
        if (scanner.atEnd() || !scanner.readTag(tag))
            continue;
        if (tag.is(QLatin1String("H3"))) {
            const QString title = TitleText(scanner.readText());
            BookmarkNode folder = BookmarkNode::Folder(title, UnixTime(tag.added));
            open.back()->children.push_back(std::move(folder));
            folderPending = true;
        } else if (tag.is(QLatin1String("A"))) {
            const QString title = TitleText(scanner.readText());
            const QString url = tag.href.trimmed();
            if (!url.isEmpty())
                open.back()->children.push_back(BookmarkNode::Address(title, url, UnixTime(tag.added)));
            folderPending = false;
        } else if (tag.is(QLatin1String("DL"))) {
            if (folderPending && int(open.size()) < MaxBookmarkDepth) {
                open.push_back(&open.back()->children.back());
                lists.push_back(1);
            } else {
                ++lists.back();
            }
            folderPending = false;
        } else if (tag.is(QLatin1String("/DL"))) {
            if (--lists.back() <= 0 && open.size() > 1) {
                open.pop_back();
                lists.pop_back();
            }
            lists.back() = std::max(lists.back(), 0);
            folderPending = false;
        } else if (tag.is(QLatin1String("DD"))) {
            scanner.readText();  // the description of the entry before; not kept
        }
    }
    return read;
}

BookmarkRead ReadNetscapeHtml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BookmarkRead::Failure(file.errorString());
    if (file.size() > MaxFileSize)
        return BookmarkRead::Failure(QStringLiteral("file too large: %1").arg(path));
    return ParseNetscapeHtml(file.readAll());
}

QByteArray WriteNetscapeHtml(const BookmarkNode& root)
{
    QString out = QStringLiteral(
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- This is an automatically generated file.\n"
        "     It will be read and overwritten.\n"
        "     DO NOT EDIT! -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n"
        "<H1>Bookmarks</H1>\n"
        "<DL><p>\n");
    WriteChildren(root, 1, out);
    out += QStringLiteral("</DL><p>\n");
    return out.toUtf8();
}
