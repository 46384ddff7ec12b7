#pragma once
#include "logic/quick/Matcher.h"

#include <QString>

namespace quick {

// What a result is; the order is the order of kinds in the result list where everything else ties.
enum class EntryKind { Command, Tab, Application, Tool, Favorite, Folder, Category };

// One thing the quick launcher can find and run.
struct Entry {
    EntryKind kind = EntryKind::Favorite;
    QString name;    // shown and matched
    QString detail;  // the second line: address, command line, category
    QString key;     // stable across runs, for the use counts: "fav:12", "tool:记事本"
    QString target;  // what running it needs: an address, a command line, a category id
    int id = -1;     // a row id or index where the kind has one

    // Filled by Prepare(): the forms matching works on.
    QString foldedName;
    QString foldedAddress;  // host and path of a web address, without scheme and "www."
    int addressOffset = 0;  // where foldedAddress starts in detail, for marking it there
    LetterSets nameLetters;
    quint32 addressLetters = 0;
};

// Fills the matching forms of an entry; an entry whose target is a web address also matches by it.
void Prepare(Entry& entry);

// The host and path of a web address, for matching: "https://www.github.com/x?y" -> "github.com/x?y".
QString AddressForMatch(const QString& address);

}  // namespace quick
