#pragma once
#include <QObject>
#include <QPoint>

class QWidget;

// Drags a frameless window by the widgets it watches (title picture, texture, title text). The window system
// moves the window where it can; elsewhere the window follows the mouse itself.
class TitleDrag final : public QObject {
    Q_OBJECT
public:
    explicit TitleDrag(QWidget* window);
    void watch(QWidget* handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool following_ = false;
    QPoint grabOffset_;  // from the window's top-left corner to the mouse, in global coordinates
};
