#pragma once
#include <QStyledItemDelegate>

// Draws a result of the quick launcher: its icon, its name with the matched letters marked, and the second
// line (address, command, category) below in a smaller grey type.
class QuickDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 40;
    static constexpr int IconSize = 24;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
