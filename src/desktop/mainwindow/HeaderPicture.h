#pragma once
#include <QPixmap>
#include <QWidget>

// ImgTop: the header picture across the top of the main window. A press on it moves the window, since the
// window has no title bar of its own.
class HeaderPicture final : public QWidget {
    Q_OBJECT
public:
    explicit HeaderPicture(QWidget* parent);
    // The header as drawn, for the window's outline (the colour key's pixels).
    QPixmap picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    QPixmap shown_;  // picture_ with its key cut out, made at the first paint
};
