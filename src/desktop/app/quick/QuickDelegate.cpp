#include "app/quick/QuickDelegate.h"

#include "app/quick/QuickResults.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

// The text laid out on one line with the marked ranges in bold and the highlight colour.
void DrawMarked(QPainter* painter, const QRect& rect, const QString& text, const QVariantList& marks,
                const QFont& font, const QColor& color, const QColor& markColor)
{
    QFont bold = font;
    bold.setBold(true);
    QList<QTextLayout::FormatRange> formats;
    for (const QVariant& mark : marks) {
        const QPoint range = mark.toPoint();
        QTextLayout::FormatRange format;
        format.start = range.x();
        format.length = range.y();
        format.format.setFont(bold);
        format.format.setForeground(markColor);
        formats << format;
    }
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    QTextLayout layout(shown, font);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(rect.width());
    layout.endLayout();
    painter->setPen(color);
    layout.draw(painter, QPointF(rect.left(), rect.top() + (rect.height() - metrics.height()) / 2.0));
}

}  // namespace

void QuickDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    base.text.clear();
    base.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &base, painter, widget);

    painter->save();
    const QRect area = option.rect.adjusted(8, 0, -8, 0);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QRect iconRect(area.left(), area.top() + (area.height() - IconSize) / 2, IconSize, IconSize);
    if (!icon.isNull())
        icon.paint(painter, iconRect);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor mark = selected ? text : QColor(0xd0, 0x40, 0x10);
    const QColor grey = selected ? text : option.palette.color(QPalette::PlaceholderText);
    const QRect textRect = area.adjusted(IconSize + 10, 2, 0, -2);
    const QString detail = index.data(QuickResults::DetailRole).toString();
    QFont small = option.font;
    small.setPointSizeF(option.font.pointSizeF() * 0.85);
    if (detail.isEmpty()) {
        DrawMarked(painter, textRect, index.data(Qt::DisplayRole).toString(),
                   index.data(QuickResults::MarksRole).toList(), option.font, text, mark);
    } else {
        const int half = textRect.height() / 2;
        DrawMarked(painter, QRect(textRect.left(), textRect.top(), textRect.width(), half),
                   index.data(Qt::DisplayRole).toString(), index.data(QuickResults::MarksRole).toList(),
                   option.font, text, mark);
        DrawMarked(painter, QRect(textRect.left(), textRect.top() + half, textRect.width(), half), detail,
                   index.data(QuickResults::DetailMarksRole).toList(), small, grey, mark);
    }
    painter->restore();
}

QSize QuickDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), RowHeight};
}
