#pragma once
#include "logic/quick/Matcher.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace quick {

// One fuzzy rule as the user sees it: the two spellings it lets stand for each other ("z", "zh").
struct FuzzyPair {
    FuzzyRule rule;
    const char* first;
    const char* second;
    // How [Options] QuickFuzzy names it: "z-zh".
    QString key() const;
};

// Every rule in the order the settings show them and the stored list names them.
const std::array<FuzzyPair, 8>& FuzzyPairs();

struct FuzzySetting {
    unsigned rules = 0;
    QStringList ignored;  // items that name no rule, as they were written
};

// [Options] QuickFuzzy: the enabled rules as "z-zh,l-n,in-ing". The older on/off value still counts: "1" is
// every rule, "0" none. Case, spaces and repeats do not matter; an item naming no rule is skipped and
// reported.
FuzzySetting ParseFuzzySetting(QStringView stored);

// The stored form of rules, in the order of FuzzyPairs(); empty for none.
QString FormatFuzzySetting(unsigned rules);

}  // namespace quick
