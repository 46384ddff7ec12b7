#pragma once
#include <QDialog>
#include <QPixmap>

class QLabel;
class SkinButton;
class SkinFrame;

// The common frame of the program's small skinned dialogs: a title bar with a close button, a bottom bar with
// up to three buttons, thin black side borders and a light main area. Derived dialogs set their size and
// captions, hide the bottom buttons they do not need, connect the others and put their controls in PnlMain.
// The close button, Escape and BtnCancel close the dialog (reject); the window title follows Label1.
class TFrmTemp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTemp(QWidget* parent = nullptr);
    ~TFrmTemp() override;

    QWidget* PnlTop;         // title bar, 31 px
    QLabel* Image1;          // title art at the left; drags the window
    QWidget* RzBackground2;  // tiled rest of the title bar; drags the window
    QLabel* Label1;          // the dialog's title; drags the window
    QWidget* Panel1;         // right end of the title bar, holds BtnClose
    SkinButton* BtnClose;
    QWidget* Panel2;        // bottom bar, 40 px
    SkinButton* BtnInit;    // "恢复默认", at the left
    SkinButton* BtnOk;      // "确定"
    SkinButton* BtnCancel;  // "取消"
    QWidget* Panel3;        // left border, 1 px black
    QWidget* Panel4;        // right border, 1 px black
    QWidget* PnlMain;       // RGB 233, 238, 242; the dialog's own controls
    QPixmap ImgClose;       // strip for BtnClose
    QPixmap ImgEnter;       // strip for the bottom buttons

protected:
    // Skins the close and bottom buttons from their strips; runs at every show.
    virtual void InitButtons();
    // Another widget that drags the window when pressed (a derived dialog's own title parts).
    void AddDragHandle(QWidget* handle);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SkinFrame* frame_;
    bool placed_ = false;
};
