#pragma once
#include <QPainterPath>
#include <QString>

// The outline as SVG path data ("M x y L x y C ... Z"), coordinates with up to three decimals, so the same
// path drawn by QPainter for the pixel icons is what the scalable icon shows.
QString SvgPathData(const QPainterPath& path);
