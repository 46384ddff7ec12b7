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
    QString target;  // what running it needs: an address, a command line
    QString icon;    // a tool's icon value as [Tools] stores it
    int id = -1;     // favourite and category ClassId, tool index, application row, tab Tag, Command
    int tab = 0;     // a category's tab Tag (1 site navigation, 5 common software, 6 application treasury)
    int width = 0;   // an application's window size
    int height = 0;

    // Filled by Prepare(): the forms matching works on.
    QString foldedName;
    // Host and path of a web address, without scheme and "www.", as matching sees it: usually a part of
    // target (addressFrom, addressLength), held as a copy only where target has capitals.
    QString foldedAddress;
    int addressFrom = 0;
    int addressLength = 0;
    int addressOffset = 0;  // where the address starts in detail, for marking it there
    LetterSets nameLetters;
    quint32 addressLetters = 0;
};

// What a command entry runs, in its id.
enum class Command { Settings, About, Update, Quit };

// The address as matching sees it (see Entry::foldedAddress); empty when the entry has none.
QStringView AddressView(const Entry& entry);

// The entry's name in the use counts, stable across runs: "fav:12", "tool:记事本", "app:<address>".
QString KeyOf(const Entry& entry);
QString KeyOf(EntryKind kind, int id, QStringView name, QStringView target);

// Fills the matching forms of an entry; an entry whose target is a web address also matches by it.
void Prepare(Entry& entry);

// The host and path of a web address, for matching: "https://www.github.com/x?y" -> "github.com/x?y".
QString AddressForMatch(const QString& address);

}  // namespace quick
