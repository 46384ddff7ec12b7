#pragma once
#include <QAccessibleWidget>

class SkinButton;

// What assistive technology sees of a skinned button: a push button named after its caption (or its hint),
// whose press clicks it, and which, as a member of an exclusive group (the main window's tabs, a category
// bar), tells whether it is the one that stays down. The button stays uncheckable for Qt, so a press always
// reaches clicked().
class SkinButtonAccessible final : public QAccessibleWidget {
public:
    explicit SkinButtonAccessible(SkinButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The factory that Qt asks for every object; installed once by the first skinned button.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

private:
    SkinButton* button() const;
};
