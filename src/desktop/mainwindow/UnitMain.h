#pragma once
#include <QWidget>

// The portal's main window: borderless, 792 x 573, titled "FrmMain-DeskNimbo" (the runner finds it by that).
class TFrmMain final : public QWidget {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
};
