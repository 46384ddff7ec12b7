#include "app/dialogs/ButtonEdit.h"
#include "widgets/Guarded.h"

#include <QPushButton>

ButtonEdit::ButtonEdit(QWidget* parent) : QLineEdit(parent), button_(new QPushButton(this))
{
    // A push button rather than a tool button: an assistive press of a tool button runs the whole modal
    // dialog it opens inside the press, and the screen reader's call times out meanwhile.
    button_->setText(QStringLiteral("…"));
    button_->setAutoDefault(false);
    button_->setCursor(Qt::ArrowCursor);
    button_->setFocusPolicy(Qt::TabFocus);
    connect(button_, &QPushButton::clicked, this, Guarded(this, &ButtonEdit::buttonClicked));
}

void ButtonEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int side = height() - 4;
    button_->setGeometry(width() - side - 2, 2, side, side);
    setTextMargins(0, 0, side + 2, 0);
}
