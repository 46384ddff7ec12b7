#pragma once
#include <QIcon>
#include <QPixmap>

// The 48 x 48 picture a tool is kept with: the dialog's tile, whose magenta the tools row keys out, with a
// program's icon at its centre.
QPixmap DrawOnToolTile(const QPixmap& tile, const QIcon& icon);

// The same tool as the screen shows it: the tile with its magenta cut out and the icon drawn with its own
// soft edges, at the given pixel ratio. Never blended with the key, so no pink rim.
QPixmap ToolTileOnScreen(const QPixmap& tile, const QIcon& icon, qreal pixelRatio);

// The icon an installed application's entry names: an absolute file as it is, else the icon theme's icon
// of that name; a generic program icon when neither is there.
QIcon InstalledAppIcon(const QString& iconValue);
