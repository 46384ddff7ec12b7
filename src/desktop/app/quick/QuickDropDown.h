#pragma once
#include <QObject>

class QCompleter;
class QLineEdit;
class QListView;
class QuickLauncher;
class QuickResults;

// The main window's search box shows what the quick launcher finds for its text in a drop-down while the user
// types. Enter or a click on a chosen match runs it as the palette would; Enter with no match chosen goes to
// the box itself, which searches the web as before.
class QuickDropDown final : public QObject {
    Q_OBJECT
public:
    static constexpr int Rows = 8;

    QuickDropDown(QLineEdit* edit, QuickLauncher* launcher, QObject* parent = nullptr);
    QListView* popup() const { return popup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textEdited(const QString& text);
    void choose(int row);

    QLineEdit* edit_;
    QuickLauncher* launcher_;
    QuickResults* results_;
    QCompleter* completer_;
    QListView* popup_;
};
