#include "mainwindow/UnitMain.h"

TFrmMain::TFrmMain(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName("FrmMain");
    setWindowTitle("FrmMain-DeskNimbo");
    setFixedSize(792, 573);
}
