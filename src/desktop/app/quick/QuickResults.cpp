/*
 * List model for the quick launcher's results. Each row holds an entry, its ranking, an engine
 * index (-1 for entries) and a key. replaceRows resets the whole list and notes when it was shown.
 * updateRows, used for results that arrive later, replaces the list too while it is still
 * settling; after that it only inserts rows whose keys are new. data serves the text, match marks,
 * kind and icon, asking the icon source once per key and caching the answer.
 */
#include "app/quick/QuickResults.h"

#include <QSet>

#include "core/system/Clock.h"

QuickResults::QuickResults(QObject* parent) : QAbstractListModel(parent) {}

void QuickResults::replaceRows(std::vector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    // updateRows measures the settling time from this last full replace.
    shownAt_ = MonotonicMs();
}

void QuickResults::updateRows(std::vector<Row> rows)
{
    // Before any replace, or within SettleMs of the last one, the rows are swapped whole; after
    // that, rows on screen keep their positions.
    if (!shownAt_ || MonotonicMs() - *shownAt_ < SettleMs) {
        replaceRows(std::move(rows));
        return;
    }
    // Entries already shown keep their places; new entries go below them, engine rows stay last.
    QSet<QString> present;
    // Rows already shown are never removed or reordered here, even when the new rows no longer
    // contain them.
    for (const Row& row : rows_)
        present.insert(row.key);
    std::vector<Row> entries;
    std::vector<Row> engines;
    for (Row& row : rows) {
        if (!present.contains(row.key))
            (row.engine < 0 ? entries : engines).push_back(std::move(row));
    }
    if (!entries.empty()) {
        // New entries go in before the first engine row: with 3 entries and 2 engines shown, 2 new
        // entries take rows 3 and 4, and the engines move to 5 and 6.
        int firstEngine = 0;
        while (firstEngine < static_cast<int>(rows_.size()) && rows_[firstEngine].engine < 0)
            ++firstEngine;
        beginInsertRows({}, firstEngine, firstEngine + static_cast<int>(entries.size()) - 1);
        rows_.insert(rows_.begin() + firstEngine, std::make_move_iterator(entries.begin()),
                     std::make_move_iterator(entries.end()));
        endInsertRows();
    }
    if (!engines.empty()) {
        // New engine rows go after everything, including the entries just inserted.
        const int first = static_cast<int>(rows_.size());
        beginInsertRows({}, first, first + static_cast<int>(engines.size()) - 1);
        rows_.insert(rows_.end(), std::make_move_iterator(engines.begin()),
                     std::make_move_iterator(engines.end()));
        endInsertRows();
    }
}

const QuickResults::Row* QuickResults::rowAt(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[row] : nullptr;
}

int QuickResults::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

namespace {

QVariantList MarkList(const std::vector<quick::Mark>& marks)
{
    QVariantList list;
    // Each mark becomes a QPoint with its start in x and its length in y.
    for (const quick::Mark& mark : marks)
        list << QVariant::fromValue(QPoint(mark.from, mark.length));
    return list;
}

}  // namespace

QVariant QuickResults::data(const QModelIndex& index, int role) const
{
    const Row* row = rowAt(index.row());
    if (!row)
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return row->entry.name;
        case DetailRole:
            return row->entry.detail;
        case Qt::AccessibleTextRole:
            // A screen reader reads both lines.
            return row->entry.detail.isEmpty() ? row->entry.name
                                               : row->entry.name + QStringLiteral("，") + row->entry.detail;
        case Qt::ToolTipRole:
            return row->entry.detail;
        case MarksRole:
            // byAddress decides whether the marks go to the name or to the detail line; the other
            // role gets an empty list.
            return row->ranked.byAddress ? QVariantList() : MarkList(row->ranked.marks);
        case DetailMarksRole:
            return row->ranked.byAddress ? MarkList(row->ranked.marks) : QVariantList();
        case KindRole:
            // Engine rows all report kind -1, so the palette's Tab treats them as one group.
            return row->engine >= 0 ? -1 : static_cast<int>(row->entry.kind);
        case Qt::DecorationRole: {
            if (!iconSource_)
                return {};
            auto found = icons_.constFind(row->key);
            // Later requests for the same key reuse the cached icon until clearIcons.
            if (found == icons_.constEnd())
                found = icons_.insert(row->key, iconSource_(*row));
            return *found;
        }
        default:
            return {};
    }
}
