#pragma once

#include <QImage>
#include <QString>
#include <QVector>

#include <functional>

// Every picture the programs load, by its file name below skin/ in the application folder.
namespace art {

struct Picture {
    QString name;
    std::function<QImage()> paint;
};

QVector<Picture> floatingPictures();    // ShellArt.cpp: floating window, program icon
QVector<Picture> mainPictures();        // MainArt.cpp: main window frame, buttons and launch icons
QVector<Picture> dialogPictures();      // DialogArt.cpp: dialog frame, also used by the runner window
QVector<Picture> favouritesPictures();  // FavouritesArt.cpp: folder, page and root of the favourites tree

QVector<Picture> allPictures();

// Unflattened artwork the button pictures are cut from, so that a button's face matches what lies under it.
QImage floatingBackgroundArt();
QImage mainHeaderArt();

// Where the buttons of the two windows lie; the window builders use the same numbers (docs/skins.md).
namespace place {
inline constexpr int kSearchX = 262, kSearchY = 30;  // white search panel, 265 x 25
inline constexpr int kEnterX = 529, kEnterY = 30;    // search button, one frame of main_enter.png
inline constexpr int kSetX = 722, kSetY = 6;         // main menu button
inline constexpr int kCloseX = 756, kCloseY = 6;     // close button
inline constexpr int kLaunchNavX = 30, kLaunchShopX = 103, kLaunchY = 108;
inline constexpr int kToolsX = 176, kToolsStep = 73, kToolsY = 108;
inline constexpr int kSmallX = 757;  // add, delete, up, down: 18 x 18, one above the other
inline constexpr int kAddY = 104, kDecY = 124, kUpY = 144, kDownY = 164;
inline constexpr int kTabX = 14, kTabY = 189, kTabStep = 102;  // six tabs along the header's bottom edge
}  // namespace place

}  // namespace art
