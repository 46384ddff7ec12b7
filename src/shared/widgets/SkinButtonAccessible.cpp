/*
 * Wraps one SkinButton for Qt's accessibility layer. Factory hands out a wrapper for each skinned
 * button. Every query reads the button's current caption, down state, group selection and enabled
 * state, so nothing is cached here.
 */
#include "widgets/SkinButtonAccessible.h"

#include "widgets/SkinButton.h"

SkinButtonAccessible::SkinButtonAccessible(SkinButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

SkinButton* SkinButtonAccessible::button() const
{
    return static_cast<SkinButton*>(widget());
}

QString SkinButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // An explicit accessible name wins. Otherwise the caption is used with its ampersands
        // stripped, so "&OK" reads as "OK".
        const QString name = button()->accessibleName();
        if (!name.isEmpty())
            return name;
        QString caption = button()->text();
        return caption.remove(QLatin1Char('&'));
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State SkinButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    // Only members of an exclusive group (nonzero index) report as checkable, so ordinary buttons
    // never announce a checked state.
    if (button()->groupIndex() != 0) {
        s.checkable = true;
        s.checked = button()->isSelected();
    }
    return s;
}

QStringList SkinButtonAccessible::actionNames() const
{
    // A disabled button offers no action, which matches the enabled check in doAction.
    return button()->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

void SkinButtonAccessible::doAction(const QString& actionName)
{
    // animateClick: the click comes from the event loop, so the tool's call returns before whatever the
    // button opens (a modal dialog) runs.
    if (actionName == pressAction() && button()->isEnabled())
        button()->animateClick();
}

QStringList SkinButtonAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}

QAccessibleInterface* SkinButtonAccessible::Factory(const QString&, QObject* object)
{
    // Any other object gets nullptr, which lets Qt fall back to its other factories.
    if (auto* button = qobject_cast<SkinButton*>(object))
        return new SkinButtonAccessible(button);  // owned by Qt's accessibility cache
    return nullptr;
}
