#pragma once
#include <QDialog>

// The settings dialog; created, shown modally and freed by whoever opens it.
class TFrmSet final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSet(QWidget* parent = nullptr);
};
