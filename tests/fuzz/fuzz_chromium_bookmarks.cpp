// A Chromium-family Bookmarks file, which any program of the user may have written: the reader ends with a
// well-formed tree of at most the three roots, and never makes an entry the file does not hold.
#include "BookmarkTreeCheck.h"

#include "logic/bookmarks/ChromiumBookmarks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json = FuzzBytes(data, size);
    const BookmarkRead read = ParseChromiumBookmarks(json);
    ChromiumTime(QString::fromUtf8(json));
    if (!read.ok()) {
        FUZZ_CHECK(read.root.children.empty(), read.error);
        return 0;
    }
    CheckBookmarkTree(read.root);
    FUZZ_CHECK(read.root.children.size() <= 3, read.root.children.size());
    for (const BookmarkNode& root : read.root.children)
        FUZZ_CHECK(root.isFolder && !root.children.empty(), root.title);
    // Every entry is one JSON object of the file; the three roots are objects of their own.
    FUZZ_CHECK(read.root.NodeCount() <= json.count('{'), read.root.NodeCount() << json.count('{'));
    return 0;
}
