#include "widgets/DialogSkin.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "widgets/Skin.h"

namespace {

// One frame of a rounded push button on the transparent colour, so only the button itself is drawn.
void PaintButtonFrame(QPainter& painter, const QRect& frame, const QColor& key, const QColor& top,
                      const QColor& bottom, const QColor& border)
{
    // Filling with the key first leaves the corners outside the rounded shape as key, so they
    // become transparent when the strip is cut.
    painter.fillRect(frame, key);
    // Inset by half a pixel so the one-pixel border falls on pixel centres and stays inside the
    // frame.
    const QRectF body = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(border);
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 3, 3);
}

// Antialiasing would blend the key colour into the edge and leave a tinted rim after masking.
QPixmap NewStrip(int width, int height, const QColor& key)
{
    QPixmap strip(width, height);
    strip.fill(key);
    return strip;
}

QPixmap ThreeStateStrip(int width, int height, const QColor& key)
{
    QPixmap strip = NewStrip(width, height, key);
    QPainter painter(&strip);
    const int w = width / 3;
    const QColor border(122, 146, 176);
    PaintButtonFrame(painter, QRect(0, 0, w, height), key, QColor(252, 253, 255), QColor(214, 225, 238),
                     border);
    PaintButtonFrame(painter, QRect(w, 0, w, height), key, QColor(255, 255, 255), QColor(190, 215, 242),
                     QColor(70, 120, 190));
    // The last frame takes what is left of the width: a width of 100 gives frames of 33, 33 and
    // 34.
    PaintButtonFrame(painter, QRect(2 * w, 0, width - 2 * w, height), key, QColor(190, 208, 229),
                     QColor(226, 234, 244), border);
    return strip;
}

QPixmap DrawnCloseStrip()
{
    const int width = 135, height = 18, w = width / 3;
    QPixmap strip = NewStrip(width, height, CloseKey);
    QPainter painter(&strip);
    const QColor backs[3] = {QColor(255, 255, 255, 0), QColor(224, 72, 64), QColor(176, 44, 38)};
    // Not pure white: that is the strip's transparent colour.
    const QColor crosses[3] = {TitleText, QColor(250, 250, 250), QColor(250, 250, 250)};
    for (int i = 0; i < 3; ++i) {
        const QRect frame(i * w, 0, w, height);
        // The normal frame gets no back, so only its cross shows on the key.
        if (i > 0)
            painter.fillRect(frame.adjusted(8, 1, -8, -1), backs[i]);
        painter.setPen(QPen(crosses[i], 2));
        const QPoint c = frame.center();
        painter.drawLine(c + QPoint(-4, -4), c + QPoint(4, 4));
        painter.drawLine(c + QPoint(-4, 4), c + QPoint(4, -4));
    }
    return strip;
}

QPixmap PictureOr(const QString& name, QPixmap (*drawn)())
{
    const QPixmap picture = SkinPicture(name);
    return picture.isNull() ? drawn() : picture;
}

}  // namespace

QPixmap DialogCloseStrip()
{
    return PictureOr(QStringLiteral("dlg_close"), &DrawnCloseStrip);
}

QPixmap DialogButtonStrip()
{
    // A lambda without captures converts to the plain function pointer that PictureOr takes.
    return PictureOr(QStringLiteral("dlg_enter"), [] { return ThreeStateStrip(264, 24, OliveKey); });
}

QPixmap DialogTabStrip()
{
    return PictureOr(QStringLiteral("dlg_tab"), [] { return ThreeStateStrip(309, 36, OliveKey); });
}

QFont DialogFont()
{
    QFont font;
    // Qt tries these families in order, so each system falls through to a CJK font it has.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(12);
    return font;
}
