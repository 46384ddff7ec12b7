#pragma once
#include <QPixmap>
#include <QString>

// A picture of the skin: <application folder>/skin/<name>.png (docs/skins.md lists them), or on a screen
// scaled above 100 % <name>@2x.png with a pixel ratio of 2 where there is one: use its
// deviceIndependentSize() for layout, never its pixel size. A missing file gives a null pixmap; the windows
// then draw plain colours.
QPixmap SkinPicture(const QString& name);

class QIcon;
// The program's icon in every size the skin holds (app_icon_16 … app_icon_256), for the tray and windows.
QIcon AppIcon();
// One size of the program's icon as a picture (the about dialog, the dialogs' title art).
QPixmap AppIconPicture(int size);
