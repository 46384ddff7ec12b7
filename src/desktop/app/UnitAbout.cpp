/*
 * Builds the about dialog and sets only its window title.
 */
#include "app/UnitAbout.h"

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Nimbo桌面-关闭我们");
}
