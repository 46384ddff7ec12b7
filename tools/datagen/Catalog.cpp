/*
 * Parses the tab-separated catalogue into a `Catalog`. A "class" line adds a category; an "app"
 * line adds an application to a category of flag 2 that appears earlier in the file. Applications
 * are numbered 1, 2, 3 … within their category, in file order. `findClass` returns a pointer into
 * `classes`, which a later `push_back` onto that vector can invalidate.
 */
#include "Catalog.h"

#include <QFile>
#include <map>

const CatalogClass* Catalog::findClass(int classId) const
{
    for (const CatalogClass& c : classes) {
        if (c.classId == classId) {
            return &c;
        }
    }
    return nullptr;
}

namespace {

bool toInt(const QString& text, int& value)
{
    bool ok = false;
    // `value` is overwritten even when the text is not a number; the returned flag is what tells
    // the caller.
    value = text.toInt(&ok);
    return ok;
}

}  // namespace

bool ReadCatalog(const QString& filePath, Catalog& catalog, QString& error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(filePath);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::map<int, int> lastOrder;
    for (int n = 0; n < lines.size(); ++n) {
        // The file is split at `\n` and each line's `\r` is removed, so CR LF files read the same
        // as LF files.
        const QString line = QString(lines.at(n)).remove(QLatin1Char('\r'));
        // Blank lines and lines whose first character is `#` are skipped; a `#` after leading
        // spaces is not a comment.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList f = line.split(QLatin1Char('\t'));
        const auto bad = [&](const char* why) {
            // Line numbers count from 1 and include skipped lines, so they match the file.
            error = QStringLiteral("%1:%2: %3").arg(filePath).arg(n + 1).arg(QLatin1String(why));
            return false;
        };
        if (f.at(0) == QLatin1String("class")) {
            CatalogClass c;
            // A class line needs at least five fields, and extra fields are allowed. The sixth
            // field, the colour, is read only when the flag is 2.
            if (f.size() < 5 || !toInt(f.at(1), c.classId) || !toInt(f.at(2), c.flag)) {
                return bad("expected: class, ClassId, nFlag, ClassName, sUrl [, colour]");
            }
            c.name = f.at(3);
            c.url = f.at(4);
            if (c.flag == 2) {
                // A missing sixth field gives an empty string, which makes an invalid colour and
                // so the error below.
                c.iconColour = QColor(f.value(5));
                if (!c.iconColour.isValid()) {
                    return bad("an application category needs an icon colour");
                }
            }
            if (catalog.findClass(c.classId)) {
                return bad("duplicate ClassId");
            }
            catalog.classes.push_back(c);
        } else if (f.at(0) == QLatin1String("app")) {
            CatalogApp a;
            // An app line must have exactly seven fields.
            if (f.size() != 7 || !toInt(f.at(1), a.classId) || !toInt(f.at(4), a.width) ||
                !toInt(f.at(5), a.height)) {
                return bad("expected: app, ClassId, slug, AppName, AppWidth, AppHeight, glyph");
            }
            const CatalogClass* owner = catalog.findClass(a.classId);
            if (!owner || owner->flag != 2) {
                return bad("the application's category is not an application category listed above");
            }
            a.slug = f.at(2);
            a.name = f.at(3);
            a.glyph = f.at(6);
            // The map starts each class at 0, so the first app of a class gets order 1.
            a.order = ++lastOrder[a.classId];
            catalog.apps.push_back(a);
        } else {
            return bad("unknown line kind");
        }
    }
    return true;
}
