#include "widgets/ButtonBitmaps.h"

#include "widgets/SkinButton.h"

namespace {

// The slice from x = left to x = right, scaled to fill a w by H picture. Positions are the strip's own
// (logical) pixels; a strip drawn at a larger pixel ratio is cut at the matching places and keeps its ratio.
QPixmap Slice(const QPixmap& strip, int left, int right, int w)
{
    const qreal ratio = strip.devicePixelRatio();
    const auto device = [ratio](int x) { return qRound(x * ratio); };
    QPixmap slice = strip.copy(device(left), 0, device(right) - device(left), strip.height());
    // Nearest pixels only: a smoothed edge would mix the transparent colour into the picture.
    if (slice.width() != device(w))
        slice = slice.scaled(device(w), strip.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    slice.setDevicePixelRatio(ratio);
    return slice;
}

}  // namespace

void LoadButtonBitmaps(const QPixmap& strip, SkinButton* button, DisabledPicture disabled)
{
    if (!button || strip.isNull())
        return;
    const int width = qRound(strip.deviceIndependentSize().width());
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
