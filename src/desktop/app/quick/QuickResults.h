#pragma once
#include "logic/quick/Entry.h"
#include "logic/quick/Ranker.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

// The rows of the quick launcher's result list: ranked entries, then one row per search engine
// ("用 <engine> 搜索 “<text>”"). Rows shown for a while hold still: a change that is not a keystroke (the
// index read again after the launcher opened) only adds rows below the ones on screen.
class QuickResults final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { DetailRole = Qt::UserRole + 1, MarksRole, DetailMarksRole, KindRole };
    // How long a list must have been on screen before it holds still.
    static constexpr int SettleMs = 100;

    struct Row {
        quick::Entry entry;  // a copy: the index may be read again while the row is shown
        quick::Ranked ranked;
        int engine = -1;  // an engine row: the index of the engine in Search.db
        QString key;      // identity, to keep rows apart when the list grows
    };
    using IconSource = std::function<QIcon(const Row& row)>;

    explicit QuickResults(QObject* parent = nullptr);
    void setIconSource(IconSource source) { iconSource_ = std::move(source); }

    // A keystroke's results replace the rows.
    void replaceRows(std::vector<Row> rows);
    // Results that come without a keystroke: they replace the rows if the list is new, else new rows go
    // below.
    void updateRows(std::vector<Row> rows);

    const Row* rowAt(int row) const;
    // Drops the pictures made so far (the launcher was hidden; the files behind them may change).
    void clearIcons() { icons_.clear(); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Row> rows_;
    std::optional<qint64> shownAt_;  // MonotonicMs() when the list was last replaced
    IconSource iconSource_;
    mutable QHash<QString, QIcon> icons_;
};
