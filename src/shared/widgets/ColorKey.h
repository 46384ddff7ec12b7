#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRegion>

// The skin's pictures mark their see-through pixels with a key colour. On screen a key must never show: it is
// turned into real transparency once, when a picture is loaded, so that scaling to the screen's pixel ratio
// and blending onto what lies below only ever mix with nothing, never with the key.

inline const QColor MagentaKey(255, 0, 255);  // windows' see-through colour, most button pictures
inline const QColor OliveKey(128, 128, 0);    // bottom buttons of the dialogs, floating window buttons

enum class KeyEdges {
    Crisp,   // pictures drawn for the key (every pixel either key or opaque): only the key itself goes
    Blended  // pictures from elsewhere (program icons) whose soft edges were mixed with the key
};

// The picture with its key pixels fully transparent; with Blended, pixels next to the key that are mixes of
// the key and the icon's colour go as well. The pixel ratio is kept. An invalid key changes nothing.
QImage CutColorKey(const QImage& picture, const QColor& key, KeyEdges edges = KeyEdges::Crisp);
QPixmap CutColorKey(const QPixmap& picture, const QColor& key, KeyEdges edges = KeyEdges::Crisp);

// True for the key itself and for colours within `tolerance` of it on every channel.
bool NearKey(QRgb pixel, QRgb key, int tolerance = 24);

// Where a composed picture of a window is not the key, in the picture's own pixels: the window's shape.
QRegion OpaqueRegion(const QImage& composed, const QColor& key);
// The same for a picture in its logical size (a picture drawn at twice the size gives the same outline).
QRegion OpaqueRegion(const QPixmap& picture, const QColor& key);
