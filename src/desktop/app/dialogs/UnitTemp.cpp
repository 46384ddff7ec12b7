#include "app/dialogs/UnitTemp.h"

#include <QLabel>

#include "widgets/DialogSkin.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/SkinButton.h"
#include "widgets/SkinFrame.h"

TFrmTemp::TFrmTemp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FrmTemp");
    setFont(DialogFont());
    frame_ = new SkinFrame(this);

    PnlTop = frame_->titleBar();
    Image1 = frame_->titleArt();
    RzBackground2 = frame_->titleFill();
    Label1 = frame_->titleText();
    Panel1 = frame_->closeArea();
    BtnClose = frame_->closeButton();
    Panel2 = frame_->bottomBar();
    BtnInit = frame_->addBottomButton("BtnInit", "恢复默认");
    BtnOk = frame_->addBottomButton("BtnOk", "确定");
    BtnCancel = frame_->addBottomButton("BtnCancel", "取消");
    Panel3 = frame_->leftBorder();
    Panel4 = frame_->rightBorder();
    PnlMain = frame_->mainArea();
    ImgClose = frame_->closeStrip();
    ImgEnter = frame_->buttonStrip();
    // BtnInit at the left end; BtnCancel in the right corner with BtnOk before it, and BtnCancel alone takes
    // the corner when BtnOk is hidden.
    frame_->setBottomRows({BtnInit}, {BtnCancel, BtnOk});

    connect(BtnClose, &SkinButton::clicked, this, &TFrmTemp::reject);
    connect(BtnCancel, &SkinButton::clicked, this, &TFrmTemp::reject);

    resize(689, 479);
}

TFrmTemp::~TFrmTemp() = default;

void TFrmTemp::AddDragHandle(QWidget* handle)
{
    frame_->addDragHandle(handle);
}

void TFrmTemp::InitButtons()
{
    frame_->skinButtons(ImgClose, ImgEnter);
}

void TFrmTemp::showEvent(QShowEvent* event)
{
    InitButtons();
    // Window lists, assistive technology and the tests find the dialog by its title.
    if (!Label1->text().isEmpty())
        setWindowTitle(Label1->text());
    if (!placed_) {
        placed_ = true;
        CentreOnScreen(this, parentWidget());
    }
    QDialog::showEvent(event);
}

void TFrmTemp::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    frame_->layout();
}
