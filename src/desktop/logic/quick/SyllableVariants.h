#pragma once
#include <QtGlobal>

#include <string>
#include <vector>

namespace quick {

// Each syllable of the table with the spellings the chosen fuzzy rules let stand for it ("zhang" with z/zh
// and an/ang: zhang, zang, zhan, zan). Built once per query; about 400 syllables.
class SyllableVariants final {
public:
    explicit SyllableVariants(unsigned fuzzyRules);
    const std::vector<std::string>& of(unsigned short syllable) const { return m_variants[syllable]; }
    // Letters a variant may have that its syllable lacks; a query's letter filter must not demand them.
    quint32 lettersItMayAdd() const { return m_added; }

private:
    std::vector<std::vector<std::string>> m_variants;
    quint32 m_added = 0;
};

// The spellings of one syllable under the rules, the syllable itself first.
std::vector<std::string> FuzzySpellings(const std::string& syllable, unsigned fuzzyRules);

}  // namespace quick
