#pragma once
#include <QString>
#include <QVector>
#include <optional>

// The program's version, written to [Update] Ver at every start and shown by the about dialog.
inline constexpr const char* ProgramVersion = "V1.0.0.0";

// A version text as numbers: an optional "V" or "v", then one to four numbers separated by dots
// ("V1.0.2.10"); blanks around it are ignored. None for anything else, or a number past 999,999,999.
std::optional<QVector<int>> ParseVersion(const QString& text);

// Whether offered is a later version than than: compared number by number, a missing number counting as 0,
// so "v1.0" and "V1.0.0.0" are the same version. A text that is not a version is never later, and nothing is
// later than a text that is not a version.
bool IsLaterVersion(const QString& offered, const QString& than);
