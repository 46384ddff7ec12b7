#pragma once
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

class SkinButton;

// The main window's look: the see-through colour, the fonts, and stand-in pictures drawn in code for every
// skin file that is not there, so the window stays usable and tidy without its picture files.
namespace mainskin {

inline const QColor ColorKey{255, 0, 255};  // magenta: see-through in windows and button pictures
inline const QColor HeaderTop{0x1d, 0x6a, 0xc2};
inline const QColor HeaderBottom{0x4f, 0x9d, 0xe8};
inline const QColor FrameColor{0x1d, 0x6a, 0xc2};
inline const QColor OutlineColor{0x0c, 0x55, 0x80};  // the dark rim the skin draws round the window
inline const QColor BottomBar{0xe3, 0xec, 0xf6};

// Colours of the three frames (normal, mouse over, pressed) of a drawn stand-in strip.
struct StripColors {
    QColor normal, hot, down, border;
    int radius = 3;
    bool roundTopOnly = false;
    QString glyph = {};  // drawn in white on each frame of a stand-in (close and menu buttons)
};
StripColors TabColors();
StripColors CategoryColors();
StripColors PlainButtonColors();

// "宋体" 9 pt where it exists, else the CJK font that stands in for it.
QFont WindowFont(int pointSize = 9, bool bold = false);
// The same family at a pixel height (the search field uses 14 px).
QFont WindowFontPixels(int pixelSize);

// The skin picture name, or a three-frame strip of frame size drawn with colors when the file is missing.
QPixmap Strip(const QString& name, QSize frame, const StripColors& colors);
// Skins a button from a strip (normal, hot, pressed); the button takes the size of one frame.
void SkinFromStrip(SkinButton* button, const QString& name, QSize frame, const StripColors& colors);
// Skins a button from one picture used for all its states, or a drawn tile with a letter when missing.
void SkinFromIcon(SkinButton* button, const QString& name, QSize size, const QColor& color,
                  const QString& letter);
// A small square engine icon: the skin file, or a coloured disc with the engine's first letter.
QPixmap EngineIcon(int index, const QString& title);

}  // namespace mainskin
