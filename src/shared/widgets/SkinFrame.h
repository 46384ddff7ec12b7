#pragma once
#include <QList>
#include <QObject>
#include <QPixmap>

class QLabel;
class SkinButton;
class TitleDrag;
class WindowOutline;

// The one skinned frame of the dialogs and the runner: a title bar (title art, tiled texture, title text,
// the close button's end with its rounded corner), a bottom bar with rounded corners and the window's
// buttons, 1-pixel black side borders and the light main area. It builds these parts on the window it is
// given, lays them out, drags the window by the title bar and cuts the window's outline from the pictures'
// colour key. Where a picture is missing a drawn stand-in of the same size takes its place.
class SkinFrame final : public QObject {
    Q_OBJECT
public:
    static constexpr int TitleHeight = 31;
    static constexpr int BottomHeight = 40;
    static constexpr int CloseAreaWidth = 61;

    explicit SkinFrame(QWidget* window);

    QWidget* titleBar() const { return titleBar_; }
    QLabel* titleArt() const { return titleArt_; }
    QWidget* titleFill() const { return titleFill_; }
    QLabel* titleText() const { return titleText_; }
    QWidget* closeArea() const { return closeArea_; }
    SkinButton* closeButton() const { return closeButton_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QWidget* leftBorder() const { return leftBorder_; }
    QWidget* rightBorder() const { return rightBorder_; }
    QWidget* mainArea() const { return mainArea_; }
    QPixmap closeStrip() const { return closeStrip_; }
    QPixmap buttonStrip() const { return buttonStrip_; }

    // A button of the bottom bar, skinned from the button strip, with a dark caption.
    SkinButton* addBottomButton(const QString& name, const QString& caption);
    // Bottom bar placement: `left` from the left end onwards, `right` from the right end inwards; hidden
    // widgets take no room.
    void setBottomRows(const QList<QWidget*>& left, const QList<QWidget*>& right);
    // Also drags the window when pressed (a window's own title parts).
    void addDragHandle(QWidget* handle);

    // Cuts the close and bottom buttons from their strips again (after a strip was replaced).
    void skinButtons(const QPixmap& closeStrip, const QPixmap& buttonStrip);
    // Places every part for the window's current size and renews its outline; call on every resize.
    void layout();

private:
    void applyOutline();

    QWidget* window_;
    TitleDrag* drag_;
    WindowOutline* outline_;
    QWidget* titleBar_;
    QLabel* titleArt_;
    QWidget* titleFill_;
    QLabel* titleText_;
    QWidget* closeArea_;
    SkinButton* closeButton_;
    QWidget* bottomBar_;
    QWidget* leftBorder_;
    QWidget* rightBorder_;
    QWidget* mainArea_;
    QPixmap closeStrip_;
    QPixmap buttonStrip_;
    QList<QWidget*> leftRow_;
    QList<QWidget*> rightRow_;
    QList<SkinButton*> bottomButtons_;
};
