#include "widgets/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect FitInside(const QRect& frame, const QRect& available)
{
    QRect fitted = frame;
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    // Left and top last: when the window is larger than the screen, these are the edges that must show.
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

void CentreOnScreen(QWidget* window, const QWidget* anchor)
{
    const QScreen* screen = anchor && anchor->window()->isVisible() ? anchor->window()->screen() : nullptr;
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame of a frameless window is the window itself; a decorated one adds the decoration.
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    const QRect fitted = FitInside(frame, available);
    window->move(fitted.topLeft());
}

QPoint ReachablePosition(const QPoint& saved, const QSize& size, const QList<QRect>& screens,
                         const QPoint& fallback)
{
    const QRect frame(saved, size);
    for (const QRect& screen : screens) {
        if (screen.intersects(frame))
            return saved;
    }
    return fallback;
}
