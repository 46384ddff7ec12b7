#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// A button drawn from pictures: up, hot (mouse over), down and disabled, with pixels of the transparent
// colour left out, and a caption centred on top. Buttons with the same nonzero group index under one
// top-level window form an exclusive group: the one clicked last stays down until another is clicked.
// Not checkable on purpose: the press action of assistive technology then reaches clicked().
class SkinButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit SkinButton(QWidget* parent = nullptr);

    void setUpPicture(const QPixmap& picture);  // also sizes the button to one frame
    void setHotPicture(const QPixmap& picture);
    void setDownPicture(const QPixmap& picture);
    void setDisabledPicture(const QPixmap& picture);
    QPixmap upPicture() const { return up_; }
    QPixmap hotPicture() const { return hot_; }
    QPixmap downPicture() const { return down_; }
    QPixmap disabledPicture() const { return disabled_; }

    // Pixels of this colour are not drawn; an invalid colour draws every pixel.
    void setTransparentColor(const QColor& color);
    QColor transparentColor() const { return transparent_; }
    void setFontColor(const QColor& color);
    QColor fontColor() const { return fontColor_; }

    // setText through here keeps the accessible name in step (caption, else hint).
    void setCaption(const QString& caption);
    void setHint(const QString& hint);  // the accessible name when there is no caption; not the tooltip
    QString hint() const { return hint_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    void setGroupIndex(int index) { groupIndex_ = index; }
    int groupIndex() const { return groupIndex_; }
    // The "stays down" state of a group member; selecting one releases the others of its group.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void onClicked();
    void refreshAccessibleName();
    QPixmap masked(const QPixmap& picture) const;
    const QPixmap& pictureForState() const;

    QPixmap up_, hot_, down_, disabled_;
    QPixmap upDrawn_, hotDrawn_, downDrawn_, disabledDrawn_;
    QColor transparent_;
    QColor fontColor_ = Qt::black;
    QString hint_;
    int tag_ = 0;
    int groupIndex_ = 0;
    bool selected_ = false;
    bool hovered_ = false;
    bool focusRing_ = false;  // focus that came from the keyboard (or a key pressed since) shows a ring
};
