// A Chromium-family session file, which the browser may be writing while we read it: the replay ends, and
// every page it reports is one whose address the file holds.
#include "FuzzCheck.h"

#include "logic/browsers/ChromiumSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const SessionRead read = ParseChromiumSession(bytes);
    if (!read.ok()) {
        FUZZ_CHECK(read.shown.empty(), read.error);
        return 0;
    }
    // Each window is named by a command of at least eleven bytes.
    FUZZ_CHECK(qsizetype(read.shown.size()) <= bytes.size() / 11, read.shown.size());
    for (const ShownPage& page : read.shown)
        FUZZ_CHECK(bytes.contains(page.url.toUtf8()), page.url);
    return 0;
}
