#pragma once

#include <QColor>

// The one colour theme of every picture: a fresh blue that turns to teal, soft white highlights.
namespace art {

inline const QColor kKey(255, 0, 255);    // see-through colour of the windows
inline const QColor kOlive(128, 128, 0);  // transparent colour of the floating window's buttons
inline const QColor kBlueTop(0x1f, 0x7f, 0xe0);
inline const QColor kBlue(0x1a, 0x8c, 0xd8);
inline const QColor kTeal(0x0f, 0xa9, 0xb8);
inline const QColor kTealDeep(0x0a, 0x6e, 0x8c);
inline const QColor kNavy(0x0b, 0x4a, 0x7a);
inline const QColor kEdge(0x0c, 0x55, 0x80);    // outline of shaped windows
inline const QColor kPage(0xf3, 0xf7, 0xfa);    // light page colour, matches the dialogs' main area
inline const QColor kPanel(233, 238, 242);      // main area of the dialogs
inline const QColor kAccent(0xff, 0xb3, 0x2e);  // warm accent for stars and badges
inline const QColor kTitleText(37, 59, 89);

}  // namespace art
