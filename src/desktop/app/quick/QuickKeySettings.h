#pragma once
#include <QLineEdit>
#include <QWidget>

class FuzzyRulesButton;
class Settings;

// An edit box that takes the key combination pressed in it as a hotkey text ("Ctrl+Alt+Space"). Tab still
// moves on; Backspace or Delete alone clears it.
class HotKeyCaptureEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyCaptureEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The settings dialog's row for the quick launcher: its hotkey ([Options] QuickKey) and the fuzzy pinyin
// rules ([Options] QuickFuzzy).
class QuickKeySettings final : public QWidget {
    Q_OBJECT
public:
    explicit QuickKeySettings(QWidget* parent = nullptr);

    void load(const Settings& settings);
    void setDefault();
    void save(Settings& settings) const;

    HotKeyCaptureEdit* keyEdit() const { return key_; }
    FuzzyRulesButton* fuzzyButton() const { return fuzzy_; }

private:
    HotKeyCaptureEdit* key_;
    FuzzyRulesButton* fuzzy_;
};
