#include "app/tools/ToolLabel.h"

#include <QMouseEvent>
#include <QPainter>

ToolLabel::ToolLabel(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    QFont font = this->font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(12);
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(caption);
    resize(sizeHint());
}

QSize ToolLabel::sizeHint() const
{
    // One pixel more each way for the shadow.
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(caption_) + 1, metrics.height() + 1);
}

void ToolLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect textRect = rect().adjusted(0, 0, -1, -1);
    painter.setPen(Qt::black);
    painter.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, caption_);
    painter.setPen(Qt::white);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, caption_);
}

void ToolLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
