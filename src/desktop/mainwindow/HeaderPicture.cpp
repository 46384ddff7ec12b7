#include "mainwindow/HeaderPicture.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "mainwindow/MainSkin.h"
#include "widgets/ColorKey.h"
#include "widgets/Skin.h"

namespace {

// The stand-in header: a blue gradient with the program's name, a lighter band behind the tab row.
QPixmap DrawnHeader(QSize size)
{
    QPixmap header(size);
    QPainter painter(&header);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, mainskin::HeaderTop);
    gradient.setColorAt(1, mainskin::HeaderBottom);
    painter.fillRect(header.rect(), gradient);
    painter.fillRect(QRect(0, size.height() - 36, size.width(), 36), QColor(0x16, 0x4f, 0x94));
    painter.fillRect(QRect(0, size.height() - 2, size.width(), 2), QColor(0xf5, 0xf8, 0xfc));
    const QPixmap icon = AppIconPicture(64);
    int textLeft = 14;
    if (!icon.isNull()) {
        painter.drawPixmap(QRect(12, 8, 24, 24), icon);
        textLeft = 42;
    }
    painter.setPen(Qt::white);
    painter.setFont(mainskin::WindowFont(14, true));
    painter.drawText(QRect(textLeft, 6, 300, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Nimbo桌面"));
    return header;
}

}  // namespace

HeaderPicture::HeaderPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImgTop"));
    setGeometry(0, 0, 792, 221);
    picture_ = SkinPicture(QStringLiteral("main_top"));
    if (picture_.isNull())
        picture_ = DrawnHeader(size());
}

void HeaderPicture::paintEvent(QPaintEvent*)
{
    // The key only shapes the window; what is drawn carries none (at 200 % the large picture's curves
    // differ by a pixel from the outline cut from the small one).
    if (shown_.isNull())
        shown_ = CutColorKey(picture_, mainskin::ColorKey);
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown_);
}

void HeaderPicture::mousePressEvent(QMouseEvent* event)
{
    // The system moves the window while the button is held, as a title bar would.
    if (QWindow* handle = window()->windowHandle())
        handle->startSystemMove();
    event->accept();
}
