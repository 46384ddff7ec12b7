#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

#include "widgets/ColorKey.h"

// The skin of the dialogs. Each picture comes from the skin folder; where it is missing a drawn stand-in of
// the same size takes its place, so a dialog looks finished either way.

// Button strips (three frames side by side: normal, hot, pressed).
QPixmap DialogCloseStrip();   // "dlg_close", 135 × 18, white is transparent
QPixmap DialogButtonStrip();  // "dlg_enter", 264 × 24, olive is transparent
QPixmap DialogTabStrip();     // "dlg_tab", 309 × 36, olive is transparent

// The transparent colour of the close button (the bottom buttons and tabs use OliveKey).
inline const QColor CloseKey(255, 255, 255);

// The colours of the frame where its textures are missing.
inline const QColor TitleTop(226, 236, 246);
inline const QColor TitleBottom(196, 214, 233);
inline const QColor BottomTop(232, 238, 245);
inline const QColor BottomBottom(208, 220, 233);
inline const QColor MainArea(233, 238, 242);
inline const QColor TitleText(37, 59, 89);

// The dialogs' font: "宋体" 12 pixels, with the CJK fonts of other systems behind it.
QFont DialogFont();
