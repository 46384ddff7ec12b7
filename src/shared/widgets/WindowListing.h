#pragma once
// How a top-level window appears to the desktop's window lists and to tools that search windows, apart from
// the title the user reads.
#include <QString>

class QWidget;

// Gives window the name by which our programs' tools and scripts find it. It holds for the window's whole
// life: it is given again whenever the window gets a new native window (a change of window flags makes one).
void KeepWindowInstanceName(QWidget* window, const QString& name);

// Keeps window out of task bars and pagers, for its whole life as above.
void KeepOutOfTaskBar(QWidget* window);
