#include "app/ColorKey.h"

#include <QBitmap>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "app/DialogSkin.h"

void ApplyMagentaColorKey(QWidget* window)
{
    window->clearMask();
    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (drawn.isNull())
        return;
    // The grab may be scaled by the screen's pixel ratio; the mask is in the window's own pixels.
    const QImage image = drawn.size() == window->size() ? drawn : drawn.scaled(window->size());
    // The mask image marks magenta with its second colour (white), which a bitmap counts as unset.
    const QImage key = image.createMaskFromColor(MagentaKey.rgb(), Qt::MaskInColor);
    const QRegion visible(QBitmap::fromImage(key));
    if (visible != QRegion(window->rect()))
        window->setMask(visible);
}
