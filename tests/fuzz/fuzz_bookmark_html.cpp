// A bookmark HTML file the user picked: whatever it holds, the reader ends with a well-formed tree, and
// exporting that tree and reading the export gives the same tree back.
#include "BookmarkTreeCheck.h"

#include "logic/bookmarks/NetscapeHtml.h"

#include <QStringDecoder>

namespace {

// The export is UTF-8: text that UTF-8 cannot carry (a lone surrogate from a UTF-16 file) comes back as
// the replacement character, and that is all it may change. A title is never at the start of the file, so a
// byte-order mark at its start is text like any other.
QString AsExported(const QString& text)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(text.toUtf8());
}

void CheckSameTree(const BookmarkNode& read, const BookmarkNode& back)
{
    FUZZ_CHECK(back.isFolder == read.isFolder, read.title << back.title);
    FUZZ_CHECK(back.title == AsExported(read.title), read.title << back.title);
    FUZZ_CHECK(back.url == AsExported(read.url), read.url << back.url);
    FUZZ_CHECK(back.added == read.added, read.title << read.added << back.added);
    FUZZ_CHECK(back.children.size() == read.children.size(),
               read.title << read.children.size() << back.children.size());
    for (size_t i = 0; i < read.children.size(); ++i)
        CheckSameTree(read.children[i], back.children[i]);
}

void CheckAddresses(const BookmarkNode& node)
{
    for (const BookmarkNode& child : node.children) {
        if (child.isFolder) {
            CheckAddresses(child);
            continue;
        }
        // An entry without an address is left out; an address is kept without blanks around it.
        FUZZ_CHECK(!child.url.isEmpty() && child.url == child.url.trimmed(), child.url);
        FUZZ_CHECK(!child.title.contains(u'\n') && !child.title.contains(u'\r'), child.title);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const BookmarkRead read = ParseNetscapeHtml(FuzzBytes(data, size));
    if (!read.ok()) {
        FUZZ_CHECK(read.root.children.empty(), read.error);
        return 0;
    }
    CheckBookmarkTree(read.root);
    CheckAddresses(read.root);

    const QByteArray exported = WriteNetscapeHtml(read.root);
    const BookmarkRead back = ParseNetscapeHtml(exported);
    FUZZ_CHECK(back.ok(), back.error << exported);
    CheckSameTree(read.root, back.root);
    return 0;
}
