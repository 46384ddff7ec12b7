#pragma once
#include <QPixmap>

class SkinButton;

enum class DisabledPicture { FromDownSlice, None };

// Cuts a horizontal strip of three states (normal, mouse over, pressed) into the button's pictures:
// w = W div 3; columns 0..w are Up, w..2w Hot, 2w..W (one or two spare columns included, scaled into w)
// Down and, unless told otherwise (the runner), Disabled. The button's other settings stay as they are.
void LoadButtonBitmaps(const QPixmap& strip, SkinButton* button,
                       DisabledPicture disabled = DisabledPicture::FromDownSlice);

// A hidden picture holding a strip on a window: the picture file loaded as it is.
QPixmap LoadPicture(const QString& path);
