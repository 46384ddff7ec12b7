#pragma once
#include <QLineEdit>

class QPushButton;

// An edit box with a small button at its right end (the text stops short of it).
class ButtonEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit ButtonEdit(QWidget* parent = nullptr);
    QPushButton* button() const { return button_; }

signals:
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* button_;
};
