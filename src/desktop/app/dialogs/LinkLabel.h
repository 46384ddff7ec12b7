#pragma once
#include <QAbstractButton>

// A web link drawn as underlined text in the highlight colour. A button underneath, so the mouse, the
// keyboard (Tab, Space, Enter) and assistive technology all open it; clicked() is the only signal callers
// need.
class LinkLabel final : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
