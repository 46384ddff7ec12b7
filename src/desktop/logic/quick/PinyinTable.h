#pragma once
#include <string_view>

namespace quick {

// The readings of one character as indices into the syllable list, most common reading first.
struct Readings {
    const unsigned short* first = nullptr;
    int count = 0;
};

// Every toneless reading of a Chinese character (ü written as v); none for anything else.
Readings ReadingsOf(char32_t character);

// The text of a syllable index from Readings, lower case ("yue").
std::string_view SyllableText(unsigned short syllable);

int SyllableCount();

// Number of characters the table knows.
int TableSize();

namespace pinyin_data {
extern const char* const kSyllables[];
extern const int kSyllableCount;
extern const char32_t kCodes[];
extern const int kCodeCount;
extern const unsigned int kFirst[];
extern const unsigned short kReadings[];
}  // namespace pinyin_data

}  // namespace quick
