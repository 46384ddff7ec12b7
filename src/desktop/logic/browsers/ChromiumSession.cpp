#include "logic/browsers/ChromiumSession.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// The commands that decide which page a window shows; the others (bounds, pinning, groups, ...) are skipped.
enum Command : quint8 {
    SetTabWindow = 0,
    SetTabIndexInWindow = 2,
    UpdateTabNavigation = 6,
    SetSelectedNavigationIndex = 7,
    SetSelectedTabInIndex = 8,
    TabClosed = 16,
    WindowClosed = 17,
};

// A title longer than this is no page title; it also bounds what one command can make us allocate.
constexpr qint32 MaxTextLength = 1 << 20;

// Reads little-endian values from one command's content, never past its end.
class Reader final {
public:
    Reader(const char* data, qsizetype size) : data_(data), size_(size) {}

    std::optional<qint32> int32()
    {
        if (size_ - pos_ < 4)
            return std::nullopt;
        quint32 value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<quint8>(data_[pos_ + i]);
        pos_ += 4;
        qint32 result;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }

    // A string of the serialised form: its length, its bytes, then padding to a multiple of four.
    std::optional<QByteArray> bytes(qint32 unitSize)
    {
        const std::optional<qint32> length = int32();
        if (!length || *length < 0 || *length > MaxTextLength)
            return std::nullopt;
        const qsizetype byteCount = qsizetype(*length) * unitSize;
        if (size_ - pos_ < byteCount)
            return std::nullopt;
        QByteArray result(data_ + pos_, byteCount);
        pos_ += std::min(size_ - pos_, (byteCount + 3) / 4 * 4);
        return result;
    }

private:
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

struct Tab {
    qint32 window = 0;
    bool hasWindow = false;
    qint32 visualIndex = 0;
    qint64 firstSeen = 0;  // breaks ties between equal visual indexes
    std::optional<qint32> selectedNavigation;
    QHash<qint32, ShownPage> navigations;
};

struct Window {
    qint32 selectedTab = 0;
    bool closed = false;
};

class Replay final {
public:
    void apply(quint8 id, Reader content)
    {
        switch (id) {
            case SetTabWindow: {
                const auto window = content.int32();
                const auto tab = content.int32();
                if (window && tab) {
                    Tab& t = tabNamed(*tab);
                    t.window = *window;
                    t.hasWindow = true;
                    windowNamed(*window);
                }
                break;
            }
            case SetTabIndexInWindow: {
                const auto tab = content.int32();
                const auto index = content.int32();
                if (tab && index)
                    tabNamed(*tab).visualIndex = *index;
                break;
            }
            case UpdateTabNavigation:
                navigation(content);
                break;
            case SetSelectedNavigationIndex: {
                const auto tab = content.int32();
                const auto index = content.int32();
                if (tab && index)
                    tabNamed(*tab).selectedNavigation = *index;
                break;
            }
            case SetSelectedTabInIndex: {
                const auto window = content.int32();
                const auto index = content.int32();
                if (window && index)
                    windowNamed(*window).selectedTab = *index;
                break;
            }
            case TabClosed:
                if (const auto tab = content.int32())
                    tabs_.remove(*tab);
                break;
            case WindowClosed:
                if (const auto window = content.int32())
                    windowNamed(*window).closed = true;
                break;
            default:
                break;
        }
    }

    std::vector<ShownPage> shownPages() const
    {
        QHash<qint32, std::vector<const Tab*>> strips;
        for (const Tab& tab : tabs_) {
            if (tab.hasWindow)
                strips[tab.window].push_back(&tab);
        }
        std::vector<ShownPage> shown;
        for (const qint32 id : windowOrder_) {
            const Window& window = windows_.value(id);
            std::vector<const Tab*>& strip = strips[id];
            if (window.closed || strip.empty())
                continue;
            // The window's selected index counts its tabs in the order they stand in the tab strip.
            std::sort(strip.begin(), strip.end(), [](const Tab* a, const Tab* b) {
                return std::make_pair(a->visualIndex, a->firstSeen) <
                       std::make_pair(b->visualIndex, b->firstSeen);
            });
            const qsizetype last = qsizetype(strip.size()) - 1;
            const Tab* selected = strip[std::clamp<qsizetype>(window.selectedTab, 0, last)];
            const ShownPage* page = currentPage(*selected);
            if (page && !page->url.isEmpty())
                shown.push_back(*page);
        }
        return shown;
    }

private:
    Tab& tabNamed(qint32 id)
    {
        auto it = tabs_.find(id);
        if (it == tabs_.end()) {
            it = tabs_.insert(id, Tab{});
            it->firstSeen = ++counter_;
        }
        return *it;
    }

    Window& windowNamed(qint32 id)
    {
        auto it = windows_.find(id);
        if (it == windows_.end()) {
            it = windows_.insert(id, Window{});
            windowOrder_.push_back(id);
        }
        return *it;
    }

    // The content is a pickle: its own size, the tab, the entry's index, the address (bytes), the title
    // (UTF-16), then page state this reader does not need.
    void navigation(Reader content)
    {
        const auto pickleSize = content.int32();
        const auto tab = content.int32();
        const auto index = content.int32();
        const auto url = content.bytes(1);
        if (!pickleSize || !tab || !index || !url)
            return;
        ShownPage page;
        page.url = QString::fromUtf8(*url);
        // The browser writes addresses in their encoded form; bytes that are not even UTF-8 are no address,
        // and the tab's page is then unknown rather than the entry before.
        if (page.url.toUtf8() != *url)
            page.url.clear();
        if (const auto title = content.bytes(2)) {
            page.title =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(title->constData()), title->size() / 2);
        }
        tabNamed(*tab).navigations.insert(*index, page);
    }

    // The selected entry; without a selection the last one, as the browser itself restores a tab.
    static const ShownPage* currentPage(const Tab& tab)
    {
        if (tab.navigations.isEmpty())
            return nullptr;
        if (tab.selectedNavigation) {
            const auto it = tab.navigations.constFind(*tab.selectedNavigation);
            return it == tab.navigations.cend() ? nullptr : &*it;
        }
        qint32 newest = std::numeric_limits<qint32>::min();
        for (auto it = tab.navigations.cbegin(); it != tab.navigations.cend(); ++it)
            newest = std::max(newest, it.key());
        return &*tab.navigations.constFind(newest);
    }

    QHash<qint32, Tab> tabs_;
    QHash<qint32, Window> windows_;
    std::vector<qint32> windowOrder_;
    qint64 counter_ = 0;
};

}  // namespace

SessionRead ParseChromiumSession(const QByteArray& bytes)
{
    SessionRead read;
    // "SNSS", then the format version: 1, or 3 with a marker command after the first full state. Version 2
    // is encrypted with a key this program does not have.
    if (bytes.size() < 8 || !bytes.startsWith("SNSS")) {
        read.error = QStringLiteral("not a session file");
        return read;
    }
    const auto version = Reader(bytes.constData() + 4, 4).int32();
    if (version != 1 && version != 3) {
        read.error = QStringLiteral("session file version %1 is not read").arg(version.value_or(0));
        return read;
    }
    Replay replay;
    const char* data = bytes.constData();
    qsizetype pos = 8;
    while (bytes.size() - pos >= 2) {
        const qsizetype size = static_cast<quint8>(data[pos]) | (static_cast<quint8>(data[pos + 1]) << 8);
        pos += 2;
        if (size == 0 || bytes.size() - pos < size)
            break;  // cut short: the rest is not written yet
        replay.apply(static_cast<quint8>(data[pos]), Reader(data + pos + 1, size - 1));
        pos += size;
    }
    read.shown = replay.shownPages();
    return read;
}
