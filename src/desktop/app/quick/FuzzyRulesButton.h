#pragma once
#include <QToolButton>

class QMenu;

// The quick launcher's fuzzy pinyin rules in one compact button: its text says which rules are on, its menu
// switches each rule ("z = zh", "l = n", ...). The menu opens with Space, Enter or Down as well as a click,
// and without a nested event loop, so a screen reader's press returns at once.
class FuzzyRulesButton final : public QToolButton {
    Q_OBJECT
public:
    explicit FuzzyRulesButton(QWidget* parent = nullptr);

    unsigned rules() const;
    void setRules(unsigned rules);
    QMenu* rulesMenu() const { return menu_; }
    void openMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRules();

    QMenu* menu_;
};
