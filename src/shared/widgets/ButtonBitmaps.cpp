#include "widgets/ButtonBitmaps.h"

#include <QPainter>

#include "widgets/SkinButton.h"

namespace {

// The slice from x = left to x = right, scaled to fill a w by H picture.
QPixmap Slice(const QPixmap& strip, int left, int right, int w)
{
    const int h = strip.height();
    QPixmap slice(w, h);
    slice.fill(Qt::transparent);
    QPainter painter(&slice);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(0, 0, w, h), strip, QRect(left, 0, right - left, h));
    return slice;
}

}  // namespace

void LoadButtonBitmaps(const QPixmap& strip, SkinButton* button, DisabledPicture disabled)
{
    if (!button || strip.isNull())
        return;
    const int width = strip.width();
    const int w = width / 3;
    if (w <= 0)
        return;
    button->setUpPicture(Slice(strip, 0, w, w));
    button->setHotPicture(Slice(strip, w, 2 * w, w));
    const QPixmap down = Slice(strip, 2 * w, width, w);
    button->setDownPicture(down);
    if (disabled == DisabledPicture::FromDownSlice)
        button->setDisabledPicture(down);
}

QPixmap LoadPicture(const QString& path)
{
    return QPixmap(path);
}
