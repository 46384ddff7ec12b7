#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

// The floating window's pictures by skin name ("show_bg", "show_btn_ie", "show_btn_taobao", "show_btn_fav",
// "show_btn_desk", "show_btn_arrow", "app_icon"). A picture missing from the skin is drawn here in plain
// colours with the same conventions, so the window keeps its shape and its buttons stay visible.
QPixmap ShowPicture(const QString& name);

// Pure magenta is the window's see-through colour; olive is the buttons' transparent colour.
inline const QColor ColorKey{255, 0, 255};
inline const QColor ButtonTransparent{128, 128, 0};
