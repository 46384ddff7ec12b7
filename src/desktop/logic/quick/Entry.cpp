/*
 * Turns entries into the forms matching compares: a folded name with its letter sets, and for http
 * and https targets the host and path. These are kept as a range of target when target holds that
 * text unchanged, or as a copy otherwise. KeyOf gives each kind a stable text key, and AddressView
 * reads back whichever form Prepare chose.
 */
#include "logic/quick/Entry.h"

#include <algorithm>

namespace quick {

QString AddressForMatch(const QString& address)
{
    QString text = FoldForMatch(address).trimmed();
    const int scheme = text.indexOf(QStringLiteral("://"));
    if (scheme > 0 && scheme < 12)
        text.remove(0, scheme + 3);
    if (text.startsWith(QStringLiteral("www.")))
        text.remove(0, 4);
    // Only one trailing slash is dropped.
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

QString KeyOf(const Entry& entry)
{
    return KeyOf(entry.kind, entry.id, entry.name, entry.target);
}

QString KeyOf(EntryKind kind, int id, QStringView name, QStringView target)
{
    switch (kind) {
        // Favourites and folders are both Fav rows numbered by ClassId, so they share the "fav:"
        // prefix.
        case EntryKind::Favorite:
        case EntryKind::Folder:
            return QStringLiteral("fav:") + QString::number(id);
        case EntryKind::Category:
            return QStringLiteral("class:") + QString::number(id);
        case EntryKind::Tab:
            return QStringLiteral("tab:") + QString::number(id);
        case EntryKind::Command:
            return QStringLiteral("cmd:") + QString::number(id);
        case EntryKind::Tool:
            // Tools are keyed by name and applications by target, not by id.
            return QStringLiteral("tool:").append(name);
        case EntryKind::Application:
            return QStringLiteral("app:").append(target);
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

QStringView AddressView(const Entry& entry)
{
    if (!entry.foldedAddress.isEmpty())
        return entry.foldedAddress;
    return QStringView(entry.target).mid(entry.addressFrom, entry.addressLength);
}

void Prepare(Entry& entry)
{
    entry.foldedName = FoldForMatch(entry.name);
    entry.nameLetters = LettersOf(entry.foldedName);
    const bool webAddress = entry.target.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                            entry.target.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    // Cleared so an entry prepared again keeps no address from before.
    entry.foldedAddress.clear();
    entry.addressFrom = entry.addressLength = entry.addressOffset = 0;
    entry.addressLetters = 0;
    if (!webAddress)
        return;
    const QString address = AddressForMatch(entry.target);
    const int from = static_cast<int>(FoldForMatch(entry.target).indexOf(address));
    if (from >= 0 && QStringView(entry.target).mid(from, address.size()) == address) {
        entry.addressFrom = from;
        entry.addressLength = static_cast<int>(address.size());
    } else {
        entry.foldedAddress = address;
    }
    entry.addressLetters = LetterMask(address);
    // When the address is not found in the folded detail, indexOf gives -1, and the offset becomes
    // 0.
    entry.addressOffset = std::max(0, static_cast<int>(FoldForMatch(entry.detail).indexOf(address)));
}

}  // namespace quick
