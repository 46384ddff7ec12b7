/*
 * Builds the skinned chrome as children of a given window and keeps it placed. The constructor
 * creates the title bar with its fill, art, text and close area, then the bottom bar, the side
 * borders and the main area. layout() sizes all of these from the window's current size and then
 * recomputes the window outline from the key pictures. addBottomButton makes a button, but only
 * setBottomRows decides where it goes, so a button left out of both rows is never moved here. The
 * strips are stored so skinButtons can recut the close button and every bottom button.
 */
#include "widgets/SkinFrame.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "widgets/ButtonBitmaps.h"
#include "widgets/ColorKey.h"
#include "widgets/DialogSkin.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"
#include "widgets/TitleDrag.h"
#include "widgets/WindowOutline.h"

namespace {

constexpr int ButtonMargin = 12;  // from the bottom bar's ends
constexpr int ButtonGap = 7;      // between neighbours in a row
// Width given to the title art label when its picture is missing.
constexpr int TitleArtWidth = 475;

// A bar painting its texture tiled, with optional end pictures over its left and right ends; without the
// texture a soft vertical gradient and a darker line towards the page, so it still reads as a bar.
class SkinBar final : public QWidget {
public:
    enum class Edge { None, Bottom, Top, Bare };  // Bare: only the end pictures, what lies below shows
    // An empty tileName skips loading, which leaves tile_ null so the gradient is painted instead.
    SkinBar(const QString& tileName, const QColor& top, const QColor& bottom, Edge edge, QWidget* parent)
        : QWidget(parent),
          tile_(tileName.isEmpty() ? QPixmap() : SkinPicture(tileName)),
          top_(top),
          bottom_(bottom),
          edge_(edge)
    {
    }
    void setEnds(const QPixmap& left, const QPixmap& right)
    {
        // Magenta-keyed pixels are cut from the end pictures, so the bar's background shows
        // through them at the rounded corners.
        left_ = CutColorKey(left, MagentaKey);
        right_ = CutColorKey(right, MagentaKey);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (edge_ != Edge::Bare)
            paintBackground(painter);
        if (!left_.isNull())
            painter.drawPixmap(0, 0, left_);
        if (!right_.isNull())
            painter.drawPixmap(QPointF(width() - right_.deviceIndependentSize().width(), 0), right_);
    }

private:
    void paintBackground(QPainter& painter)
    {
        if (!tile_.isNull()) {
            painter.drawTiledPixmap(rect(), tile_);
            // With a texture there is neither gradient nor edge line.
            return;
        }
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, top_);
        fill.setColorAt(1, bottom_);
        painter.fillRect(rect(), fill);
        // darker(125) divides the bottom colour's brightness by 1.25. The line marks the side
        // towards the page: the bottom for the title bars and the top for the bottom bar.
        painter.setPen(bottom_.darker(125));
        if (edge_ == Edge::Bottom)
            painter.drawLine(0, height() - 1, width(), height() - 1);
        else if (edge_ == Edge::Top)
            painter.drawLine(0, 0, width(), 0);
    }

    QPixmap tile_;
    QPixmap left_, right_;
    QColor top_, bottom_;
    Edge edge_;
};

// A flat panel filled through its palette with autoFillBackground, so it paints without a
// paintEvent.
QWidget* Solid(const QString& name, const QColor& color, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    return panel;
}

int LogicalWidth(const QPixmap& picture)
{
    // deviceIndependentSize divides by the device pixel ratio, so geometry stays in logical pixels
    // on high-DPI screens.
    return qRound(picture.deviceIndependentSize().width());
}

}  // namespace

SkinFrame::SkinFrame(QWidget* window)
    : QObject(window), window_(window), drag_(new TitleDrag(window)), outline_(new WindowOutline(window))
{
    auto* titleBar =
        new SkinBar(QStringLiteral("dlg_title_bg"), TitleTop, TitleBottom, SkinBar::Edge::Bottom, window);
    titleBar->setObjectName(QStringLiteral("PnlTop"));
    titleBar_ = titleBar;
    // Repeats the texture inside the title bar but stops at the close area, since layout() sets
    // its width to w - CloseAreaWidth.
    titleFill_ =
        new SkinBar(QStringLiteral("dlg_title_bg"), TitleTop, TitleBottom, SkinBar::Edge::Bottom, titleBar_);
    titleFill_->setObjectName(QStringLiteral("RzBackground2"));
    titleArt_ = new QLabel(titleBar_);
    titleArt_->setObjectName(QStringLiteral("Image1"));
    const QPixmap art = SkinPicture(QStringLiteral("dlg_title"));
    titleArt_->setPixmap(CutColorKey(art, MagentaKey));
    // The art's height is always TitleHeight, whatever the picture's height.
    titleArt_->setGeometry(0, 0, art.isNull() ? TitleArtWidth : LogicalWidth(art), TitleHeight);
    titleArt_->setAttribute(Qt::WA_TranslucentBackground);
    titleText_ = new QLabel(titleBar_);
    titleText_->setObjectName(QStringLiteral("Label1"));
    QFont bold = window->font();
    bold.setBold(true);
    titleText_->setFont(bold);
    QPalette text = titleText_->palette();
    text.setColor(QPalette::WindowText, TitleText);
    titleText_->setPalette(text);
    titleText_->setAttribute(Qt::WA_TranslucentBackground);
    // The title text sits at a fixed spot over the art; layout() only resizes it to fit.
    titleText_->move(36, 10);

    auto* closeArea =
        new SkinBar(QStringLiteral("dlg_title_bg"), TitleTop, TitleBottom, SkinBar::Edge::Bottom, titleBar_);
    closeArea->setObjectName(QStringLiteral("Panel1"));
    // Only a right end is set, so the left side of the close area stays plain texture.
    closeArea->setEnds({}, SkinPicture(QStringLiteral("dlg_title_right")));
    closeArea_ = closeArea;
    closeButton_ = new SkinButton(closeArea_);
    closeButton_->setObjectName(QStringLiteral("BtnClose"));
    closeButton_->setHint(QStringLiteral("关闭"));
    closeButton_->setToolTip(QStringLiteral("关闭"));
    // The close strip is keyed with CloseKey, while the bottom buttons use OliveKey.
    closeButton_->setTransparentColor(CloseKey);

    auto* bottomBar =
        new SkinBar(QStringLiteral("dlg_bottom_bg"), BottomTop, BottomBottom, SkinBar::Edge::Top, window);
    bottomBar->setObjectName(QStringLiteral("Panel2"));
    bottomBar->setEnds(SkinPicture(QStringLiteral("dlg_bottom_left")),
                       SkinPicture(QStringLiteral("dlg_bottom_right")));
    bottomBar_ = bottomBar;

    leftBorder_ = Solid(QStringLiteral("Panel3"), Qt::black, window);
    rightBorder_ = Solid(QStringLiteral("Panel4"), Qt::black, window);
    mainArea_ = Solid(QStringLiteral("PnlMain"), MainArea, window);

    closeStrip_ = DialogCloseStrip();
    buttonStrip_ = DialogButtonStrip();
    // The close button is cut now; each bottom button is cut when addBottomButton makes it.
    LoadButtonBitmaps(closeStrip_, closeButton_);

    // The close area is not watched, so presses there never start a drag.
    for (QWidget* handle : {static_cast<QWidget*>(titleArt_), titleFill_, static_cast<QWidget*>(titleText_)})
        drag_->watch(handle);
}

SkinButton* SkinFrame::addBottomButton(const QString& name, const QString& caption)
{
    auto* button = new SkinButton(bottomBar_);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setTransparentColor(OliveKey);
    button->setFontColor(TitleText);
    // Cut from the current buttonStrip_, so a strip replaced earlier by skinButtons also applies
    // to later buttons.
    LoadButtonBitmaps(buttonStrip_, button);
    bottomButtons_ << button;
    return button;
}

void SkinFrame::setBottomRows(const QList<QWidget*>& left, const QList<QWidget*>& right)
{
    leftRow_ = left;
    rightRow_ = right;
    layout();
}

void SkinFrame::addDragHandle(QWidget* handle)
{
    drag_->watch(handle);
}

void SkinFrame::skinButtons(const QPixmap& closeStrip, const QPixmap& buttonStrip)
{
    closeStrip_ = closeStrip;
    buttonStrip_ = buttonStrip;
    // layout() follows because recutting can change button sizes, and both the close button's
    // position and the rows depend on those sizes.
    LoadButtonBitmaps(closeStrip_, closeButton_);
    for (SkinButton* button : bottomButtons_)
        LoadButtonBitmaps(buttonStrip_, button);
    layout();
}

void SkinFrame::layout()
{
    const int w = window_->width();
    const int h = window_->height();
    titleBar_->setGeometry(0, 0, w, TitleHeight);
    // qMax keeps the width at zero for windows narrower than the close area.
    titleFill_->setGeometry(0, 0, qMax(0, w - CloseAreaWidth), TitleHeight);
    // Stacking order: art above fill, the close area above the art, and the text on top of all.
    titleArt_->raise();
    // The title art is wider than most windows: the close button's end of the bar stays on top of it.
    closeArea_->setGeometry(w - CloseAreaWidth, 0, CloseAreaWidth, TitleHeight);
    closeArea_->raise();
    const QSize close = closeButton_->size();
    // Right-aligned 6 px inside the close area and centred vertically, e.g. a 20x18 button goes to
    // (35, 6).
    closeButton_->move(CloseAreaWidth - close.width() - 6, (TitleHeight - close.height()) / 2);
    titleText_->adjustSize();
    titleText_->raise();

    bottomBar_->setGeometry(0, h - BottomHeight, w, BottomHeight);
    int left = ButtonMargin;
    for (QWidget* widget : leftRow_) {
        // isVisibleTo still counts widgets before the window is first shown, but skips ones that
        // were explicitly hidden.
        if (!widget->isVisibleTo(bottomBar_))
            continue;
        widget->move(left, (BottomHeight - widget->height()) / 2);
        // With widths 75 and 60, the left row lands at x 12 and x 94.
        left += widget->width() + ButtonGap;
    }
    int right = w - ButtonMargin;
    for (QWidget* widget : rightRow_) {
        if (!widget->isVisibleTo(bottomBar_))
            continue;
        // The first widget listed is the rightmost. With w 400 and widths 75 then 60, they land at
        // x 313 and x 246.
        widget->move(right - widget->width(), (BottomHeight - widget->height()) / 2);
        right -= widget->width() + ButtonGap;
    }

    // Clamped to zero for windows shorter than both bars together.
    const int middle = qMax(0, h - TitleHeight - BottomHeight);
    leftBorder_->setGeometry(0, TitleHeight, 1, middle);
    rightBorder_->setGeometry(w - 1, TitleHeight, 1, middle);
    mainArea_->setGeometry(1, TitleHeight, qMax(0, w - 2), middle);
    // The shape depends on the window size, so it is rebuilt on every layout.
    applyOutline();
}

void SkinFrame::applyOutline()
{
    // The outline comes from the pictures' key as they lie on the window, not from a grab of the window: the
    // pictures on screen no longer hold the key, and a grab would also depend on what is painted yet.
    const QSize size = window_->size();
    // An empty window leaves the previous shape in place.
    if (size.isEmpty())
        return;
    QImage composed(size, QImage::Format_RGB32);
    // The canvas starts white, and only the four key pictures are drawn on it, so they alone
    // decide the region.
    composed.fill(Qt::white);
    {
        QPainter painter(&composed);
        const QPixmap art = SkinPicture(QStringLiteral("dlg_title"));
        if (!art.isNull()) {
            // Clipped to the fill's width, mirroring the close area that covers the art on screen.
            painter.setClipRect(0, 0, size.width() - CloseAreaWidth, TitleHeight);
            painter.drawPixmap(0, 0, art);
            painter.setClipping(false);
        }
        const QPixmap titleRight = SkinPicture(QStringLiteral("dlg_title_right"));
        if (!titleRight.isNull())
            painter.drawPixmap(size.width() - LogicalWidth(titleRight), 0, titleRight);
        const QPixmap bottomLeft = SkinPicture(QStringLiteral("dlg_bottom_left"));
        if (!bottomLeft.isNull())
            painter.drawPixmap(0, size.height() - BottomHeight, bottomLeft);
        const QPixmap bottomRight = SkinPicture(QStringLiteral("dlg_bottom_right"));
        if (!bottomRight.isNull())
            painter.drawPixmap(size.width() - LogicalWidth(bottomRight), size.height() - BottomHeight,
                               bottomRight);
    }
    outline_->setShape(OpaqueRegion(composed, MagentaKey));
}
