/*
 * Filters presses on the watched handles. A left press either hands the move to the window system
 * or starts following the mouse, and until release the moves and the release are swallowed.
 */
#include "widgets/TitleDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

TitleDrag::TitleDrag(QWidget* window) : QObject(window), window_(window) {}

void TitleDrag::watch(QWidget* handle)
{
    handle->installEventFilter(this);
}

bool TitleDrag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            QWindow* handle = window_->windowHandle();
            // Returning true consumes the press so the handle does not act on it. When
            // startSystemMove fails, the window is moved here instead.
            if (handle && handle->startSystemMove())
                return true;
            following_ = true;
            // Measured from frameGeometry because move() places the frame. A mouse at (500,300)
            // with the frame at (400,280) gives (100,20), so a later mouse at (520,310) moves the
            // window to (420,290).
            grabOffset_ = mouse->globalPosition().toPoint() - window_->frameGeometry().topLeft();
            return true;
        }
        case QEvent::MouseMove:
            if (following_) {
                window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grabOffset_);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (following_) {
                following_ = false;
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
