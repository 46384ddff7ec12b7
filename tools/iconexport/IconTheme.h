#pragma once
#include <QByteArray>
#include <QString>

inline constexpr int IconThemeSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The mark as an SVG document on a canvas of the given size.
QByteArray AppMarkSvg(int size);

// Writes every size and the scalable icon below hicolorFolder; false with a message naming the file that
// could not be written.
bool WriteIconTheme(const QString& hicolorFolder, QString& error);
