#include "logic/quick/PinyinTable.h"

#include <algorithm>
#include <vector>

namespace quick {
namespace {

// Most names only use the unified ideographs of the BMP; a direct index makes their look-up one load, which
// matters because matching looks up every character of every candidate on each keystroke.
constexpr char32_t kDirectFirst = 0x3400;
constexpr char32_t kDirectLast = 0x9fff;
constexpr unsigned short kNone = 0xffff;

struct DirectIndex {
    std::vector<unsigned short> slots;
    DirectIndex() : slots(kDirectLast - kDirectFirst + 1, kNone)
    {
        for (int i = 0; i < pinyin_data::kCodeCount; ++i) {
            const char32_t code = pinyin_data::kCodes[i];
            if (code >= kDirectFirst && code <= kDirectLast)
                slots[code - kDirectFirst] = static_cast<unsigned short>(i);
        }
    }
};

const DirectIndex& Direct()
{
    static const DirectIndex index;
    return index;
}

Readings ReadingsAt(int position)
{
    const unsigned int from = pinyin_data::kFirst[position];
    const unsigned int to = pinyin_data::kFirst[position + 1];
    return {pinyin_data::kReadings + from, static_cast<int>(to - from)};
}

}  // namespace

Readings ReadingsOf(char32_t character)
{
    if (character < 0x3007)
        return {};
    if (character >= kDirectFirst && character <= kDirectLast) {
        const unsigned short slot = Direct().slots[character - kDirectFirst];
        return slot == kNone ? Readings{} : ReadingsAt(slot);
    }
    const char32_t* end = pinyin_data::kCodes + pinyin_data::kCodeCount;
    const char32_t* found = std::lower_bound(pinyin_data::kCodes, end, character);
    if (found == end || *found != character)
        return {};
    return ReadingsAt(static_cast<int>(found - pinyin_data::kCodes));
}

// The syllables with their lengths: matching asks for a syllable's text for every reading it tries, and
// measuring a C string each time was a noticeable part of each keystroke.
struct SyllableViews {
    std::vector<std::string_view> views;
    SyllableViews() : views(pinyin_data::kSyllables, pinyin_data::kSyllables + pinyin_data::kSyllableCount) {}
};

std::string_view SyllableText(unsigned short syllable)
{
    static const SyllableViews syllables;
    if (syllable >= syllables.views.size())
        return {};
    return syllables.views[syllable];
}

int SyllableCount()
{
    return pinyin_data::kSyllableCount;
}

int TableSize()
{
    return pinyin_data::kCodeCount;
}

}  // namespace quick
