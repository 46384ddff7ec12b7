#pragma once
#include <QDialog>

// The about dialog; created, shown modally and freed by whoever opens it.
class TFrmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
};
