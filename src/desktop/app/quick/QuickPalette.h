#pragma once
#include <QWidget>

class QLineEdit;
class QListView;
class QuickResults;

// The quick launcher's window: a small frameless always-on-top box with the search field and the result list
// below it, centred on the screen with the pointer. Only keys and clicks live here; what is found and what a
// result does belong to the launcher.
class QuickPalette final : public QWidget {
    Q_OBJECT
public:
    explicit QuickPalette(QuickResults* results, QWidget* parent = nullptr);

    // Shows the palette at once on the screen holding pointer, the field focused and empty.
    void present(const QPoint& pointer);
    void dismiss();

    QLineEdit* field() const { return field_; }
    QListView* list() const { return list_; }
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void queryChanged(const QString& text);
    // copyOnly: Ctrl+Enter, copy the result's address instead of running it.
    void activated(int row, bool copyOnly);
    void dismissed();
    // The palette is up and wants the keyboard: keys typed since the hotkey were held for it.
    void focusTaken();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool handleKey(const QKeyEvent* key);
    void cancelComposition();
    void moveBy(int rows);
    void cycleKinds(bool forward);

    QLineEdit* field_;
    QListView* list_;
    QuickResults* results_;
    bool focused_ = false;  // had the focus since it was last presented
    bool exposed_ = false;  // on screen since it was last presented
    bool watchingWindow_ = false;
    bool composing_ = false;  // the input method shows text being composed in the field
};
