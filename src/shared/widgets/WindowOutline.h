#pragma once
#include <QImage>
#include <QObject>
#include <QRegion>

class QWidget;

// The outline of a shaped top-level window (rounded corners cut from the skin's colour key): the window is
// cut to its shape, and on a desktop with a compositor it is also translucent with soft edge pixels inside
// the shape, so curves are smooth; without one (plain X servers, Xvfb) a translucent window would show black
// corners, so the 1-bit cut is all there is. Made before the window is first shown; the mode is fixed for the
// window's life.
class WindowOutline final : public QObject {
    Q_OBJECT
public:
    enum class Mode { Mask, Smooth };
    explicit WindowOutline(QWidget* window);
    WindowOutline(QWidget* window, Mode mode);  // a given mode, for tests and for windows that need one

    Mode mode() const { return mode_; }
    // The window's visible shape in its own coordinates (from OpaqueRegion); call whenever it changes.
    void setShape(const QRegion& shape);

    // How much of each pixel the shape covers, 0 to 255: 255 inside, 0 outside, and on the edge the share of
    // its 3 x 3 neighbourhood inside, which smooths the stairs of a 1-bit outline.
    static QImage Coverage(const QRegion& shape, const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QWidget* cover_ = nullptr;  // Smooth: topmost child that multiplies the window's pixels by the coverage
    Mode mode_;
};
