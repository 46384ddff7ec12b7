/*
 * Builds the settings dialog and sets only its window title.
 */
#include "app/UnitSet.h"

TFrmSet::TFrmSet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Nimbo桌面-软件设置");
}
