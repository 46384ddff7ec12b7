#pragma once
#include <QRect>

class QPainter;

// The keyboard focus mark of our drawn controls: a dark ring with a white inner line, so it reads on the
// light dialogs and on the teal and blue header alike (the style's dotted frame vanished on both).
void PaintFocusRing(QPainter& painter, const QRect& area);
