#pragma once
#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

// Where our windows go when we place them ourselves. A window must lie fully on the screen that holds it, so
// its title bar and close button are always in reach, at any scale factor.

// `frame` moved the least so that it lies inside `available`; a frame larger than `available` keeps its
// top-left corner on it (the title bar and its close button stay reachable).
QRect FitInside(const QRect& frame, const QRect& available);

// Centres the top-level window on the screen of `anchor` (its parent window; else the screen the window
// is on, else the primary screen), fitted inside the screen's available area.
void CentreOnScreen(QWidget* window, const QWidget* anchor = nullptr);

// A saved place is used as saved while any part of the window lies on one of `screens`; on none of them (a
// screen that has gone) the window gets `fallback` instead.
QPoint ReachablePosition(const QPoint& saved, const QSize& size, const QList<QRect>& screens,
                         const QPoint& fallback);
