#include "app/tools/ToolLabel.h"

#include <QMouseEvent>
#include <QPainter>

ToolLabel::ToolLabel(const QString& caption, QWidget* parent) : QLabel(parent)
{
    // Plain text: a name like "<b>" is a name, not markup.
    setTextFormat(Qt::PlainText);
    setText(caption);
    QFont font = this->font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(12);
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

QSize ToolLabel::sizeHint() const
{
    // One pixel more each way for the shadow.
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 1, metrics.height() + 1);
}

void ToolLabel::paintEvent(QPaintEvent*)
{
    // Drawn here rather than by QLabel: the shadow needs the text twice.
    QPainter painter(this);
    const QRect textRect = rect().adjusted(0, 0, -1, -1);
    painter.setPen(Qt::black);
    painter.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, text());
    painter.setPen(Qt::white);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text());
}

void ToolLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
