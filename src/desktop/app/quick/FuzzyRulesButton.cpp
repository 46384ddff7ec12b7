#include "app/quick/FuzzyRulesButton.h"

#include "logic/quick/FuzzySetting.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QtAlgorithms>

namespace {

// Several rules are usually chosen together; a menu that closed after each one would have to be opened
// again for every rule. Space and a click toggle and keep it open; Enter toggles and closes, as in any menu.
class StayOpenMenu final : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space && toggle(activeAction())) {
            event->accept();
            return;
        }
        QMenu::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && toggle(actionAt(event->position().toPoint()))) {
            event->accept();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }

private:
    static bool toggle(QAction* action)
    {
        if (!action || !action->isCheckable() || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
};

// What assistive technology sees: a menu button whose menu is its one child, so the rules can be found and
// switched by walking the tree (Qt leaves popup menus out of the application's children). Pressing it opens
// the menu and returns at once.
class FuzzyRulesAccessible final : public QAccessibleWidget {
public:
    explicit FuzzyRulesAccessible(FuzzyRulesButton* button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu)
    {
    }

    int childCount() const override { return 1; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(button()->rulesMenu()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == button()->rulesMenu() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expanded = button()->rulesMenu()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() || action == showMenuAction())
            button()->openMenu();
        else
            QAccessibleWidget::doAction(action);
    }

    static QAccessibleInterface* Factory(const QString&, QObject* object)
    {
        if (auto* rulesButton = qobject_cast<FuzzyRulesButton*>(object))
            return new FuzzyRulesAccessible(rulesButton);  // owned by Qt's accessibility cache
        return nullptr;
    }

private:
    FuzzyRulesButton* button() const { return static_cast<FuzzyRulesButton*>(widget()); }
};

// Installs the factory before the first button is built: with a screen reader running, Qt makes a widget's
// accessible interface at its first change, and the constructor makes several.
QWidget* WithAccessibleFactory(QWidget* parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&FuzzyRulesAccessible::Factory);
        return true;
    }();
    Q_UNUSED(installed);
    return parent;
}

// A short form for the button ("z=zh l=n"), so the settings row keeps its width.
QString ShortList(unsigned rules)
{
    QStringList names;
    for (const quick::FuzzyPair& pair : quick::FuzzyPairs()) {
        if (rules & pair.rule)
            names << QLatin1String(pair.first) + QLatin1Char('=') + QLatin1String(pair.second);
    }
    return names.join(QLatin1Char(' '));
}

}  // namespace

FuzzyRulesButton::FuzzyRulesButton(QWidget* parent)
    : QToolButton(WithAccessibleFactory(parent)), menu_(new StayOpenMenu(this))
{
    setAccessibleName(QStringLiteral("模糊拼音"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::StrongFocus);
    menu_->setObjectName(QStringLiteral("QuickFuzzyMenu"));
    menu_->setAccessibleName(QStringLiteral("模糊拼音"));
    for (const quick::FuzzyPair& pair : quick::FuzzyPairs()) {
        QAction* action =
            menu_->addAction(QLatin1String(pair.first) + QStringLiteral(" = ") + QLatin1String(pair.second));
        action->setObjectName(pair.key());
        action->setCheckable(true);
        action->setData(static_cast<uint>(pair.rule));
        connect(action, &QAction::toggled, this, &FuzzyRulesButton::showRules);
    }
    connect(this, &QToolButton::clicked, this, &FuzzyRulesButton::openMenu);
    showRules();
}

unsigned FuzzyRulesButton::rules() const
{
    unsigned rules = 0;
    for (const QAction* action : menu_->actions()) {
        if (action->isChecked())
            rules |= action->data().toUInt();
    }
    return rules;
}

void FuzzyRulesButton::setRules(unsigned rules)
{
    for (QAction* action : menu_->actions())
        action->setChecked(rules & action->data().toUInt());
    showRules();
}

void FuzzyRulesButton::openMenu()
{
    if (menu_->isVisible())
        return;
    // Highlighted at once, so Space toggles the first rule without an arrow key first.
    menu_->setActiveAction(menu_->actions().value(0));
    menu_->popup(mapToGlobal(QPoint(0, height())));
}

void FuzzyRulesButton::keyPressEvent(QKeyEvent* event)
{
    // Space clicks the button by itself; Enter would otherwise reach the dialog's default button.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        openMenu();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void FuzzyRulesButton::showRules()
{
    const unsigned on = rules();
    const int count = static_cast<int>(qPopulationCount(on));
    QString state;
    if (on == 0)
        state = QStringLiteral("关");
    else if (on == quick::FuzzyAll)
        state = QStringLiteral("全部");
    else if (count <= 3)
        state = ShortList(on);
    else
        state = QStringLiteral("%1 项").arg(count);
    setText(QStringLiteral("模糊拼音：") + state);
    // The full list for the pointer and the screen reader, whatever the button had room for.
    const QString full = on == 0 ? QStringLiteral("关") : ShortList(on);
    setToolTip(QStringLiteral("模糊拼音：") + full);
    setAccessibleDescription(full);
}
