#pragma once
#include <QPixmap>
#include <QRegion>
#include <QWidget>

// The floating window's background picture (Image1): sized to its picture, and the handle by which the
// window is dragged.
class ShowBackground final : public QWidget {
    Q_OBJECT
public:
    explicit ShowBackground(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }
    // The picture's pixels that are not the colour key: the window's outline.
    QRegion opaqueRegion() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    QPixmap shown_;  // picture_ with its key cut out
    // Where the press grabbed the window, when the window manager cannot move it for us.
    QPoint dragOffset_;
    bool dragging_ = false;
};
