#include "widgets/WindowOutline.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/Compositing.h"

namespace {

// The topmost child of a smooth-outlined window: painted last, it keeps of every pixel below only the share
// the outline covers, so the window's edge fades into the desktop instead of ending in a stair.
class OutlineCover final : public QWidget {
public:
    explicit OutlineCover(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("OutlineCover"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void setCoverage(const QImage& coverage)
    {
        coverage_ = coverage;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (coverage_.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(rect(), coverage_);
    }

private:
    QImage coverage_;
};

}  // namespace

WindowOutline::WindowOutline(QWidget* window)
    : WindowOutline(window, platform::DesktopComposites() ? Mode::Smooth : Mode::Mask)
{
}

WindowOutline::WindowOutline(QWidget* window, Mode mode) : QObject(window), window_(window), mode_(mode)
{
    if (mode_ == Mode::Smooth) {
        window_->setAttribute(Qt::WA_TranslucentBackground);
        cover_ = new OutlineCover(window_);
        window_->installEventFilter(this);
    }
}

void WindowOutline::setShape(const QRegion& shape)
{
    // Both modes cut the window to its shape, so clicks beside a rounded corner reach what lies below; the
    // soft edge pixels lie inside the shape.
    if (shape == QRegion(window_->rect()))
        window_->clearMask();
    else
        window_->setMask(shape);
    if (mode_ == Mode::Mask)
        return;
    cover_->setGeometry(window_->rect());
    static_cast<OutlineCover*>(cover_)->setCoverage(Coverage(shape, window_->size()));
    cover_->raise();
    cover_->show();
}

QImage WindowOutline::Coverage(const QRegion& shape, const QSize& size)
{
    QImage inside(size, QImage::Format_Alpha8);
    inside.fill(0);
    {
        QPainter painter(&inside);
        painter.setClipRegion(shape);
        painter.fillRect(inside.rect(), Qt::black);
    }
    QImage coverage = inside;
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y) {
        uchar* out = coverage.scanLine(y);
        for (int x = 0; x < w; ++x) {
            if (inside.constScanLine(y)[x] == 0)
                continue;
            int covered = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // The window's own edges are straight: beyond them counts as inside.
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || inside.constScanLine(ny)[nx] != 0)
                        ++covered;
                }
            }
            out[x] = static_cast<uchar>(covered * 255 / 9);
        }
    }
    return coverage;
}

bool WindowOutline::eventFilter(QObject* watched, QEvent* event)
{
    // Children added later (pages, dialogs' own controls) must stay below the cover.
    if (watched == window_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::Show ||
                               event->type() == QEvent::Resize)) {
        cover_->setGeometry(window_->rect());
        cover_->raise();
    }
    return QObject::eventFilter(watched, event);
}
