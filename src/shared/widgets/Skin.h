#pragma once
#include <QPixmap>
#include <QString>

// A picture of the skin: <application folder>/skin/<name>.png (docs/skins.md lists them).
// A missing file gives a null pixmap; the windows then draw plain colours.
QPixmap SkinPicture(const QString& name);
