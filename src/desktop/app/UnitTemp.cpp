#include "app/UnitTemp.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "widgets/ButtonBitmaps.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"

namespace {

constexpr int TitleHeight = 31;
constexpr int BottomHeight = 40;
constexpr int CloseAreaWidth = 61;
// The bottom buttons keep their distance from the right edge whatever the dialog's width.
constexpr int OkFromRight = 689 - 507;
constexpr int CancelFromRight = 689 - 600;

// A panel that paints one picture tiled over its whole area (or a plain colour without a picture).
class TiledPanel final : public QWidget {
public:
    TiledPanel(const QPixmap& tile, const QColor& color, QWidget* parent)
        : QWidget(parent), tile_(tile), color_(color)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (tile_.isNull())
            painter.fillRect(rect(), color_);
        else
            painter.drawTiledPixmap(rect(), tile_);
    }

private:
    QPixmap tile_;
    QColor color_;
};

SkinButton* MakeBottomButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new SkinButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setTransparentColor(QColor(128, 128, 0));
    return button;
}

}  // namespace

TFrmTemp::TFrmTemp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FrmTemp");
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    PnlTop = new TiledPanel(SkinPicture("dlg_title_tile"), QColor(214, 228, 242), this);
    PnlTop->setObjectName("PnlTop");
    RzBackground2 = new TiledPanel(SkinPicture("dlg_title_tile"), QColor(214, 228, 242), PnlTop);
    RzBackground2->setObjectName("RzBackground2");
    Image1 = new QLabel(PnlTop);
    Image1->setObjectName("Image1");
    Image1->setPixmap(SkinPicture("dlg_title"));
    Image1->setGeometry(0, 0, 475, TitleHeight);
    Label1 = new QLabel(PnlTop);
    Label1->setObjectName("Label1");
    QFont bold = font;
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet("color: rgb(37, 59, 89); background: transparent;");
    Label1->move(36, 10);
    Panel1 = new TiledPanel(SkinPicture("dlg_title_tile"), QColor(214, 228, 242), PnlTop);
    Panel1->setObjectName("Panel1");
    BtnClose = new SkinButton(Panel1);
    BtnClose->setObjectName("BtnClose");
    BtnClose->setHint("关闭");
    BtnClose->setToolTip("关闭");
    BtnClose->setTransparentColor(Qt::white);

    Panel2 = new TiledPanel(SkinPicture("dlg_bottom_tile"), QColor(221, 230, 239), this);
    Panel2->setObjectName("Panel2");
    BtnInit = MakeBottomButton("BtnInit", "恢复默认", Panel2);
    BtnOk = MakeBottomButton("BtnOk", "确定", Panel2);
    BtnCancel = MakeBottomButton("BtnCancel", "取消", Panel2);

    Panel3 = new TiledPanel({}, Qt::black, this);
    Panel3->setObjectName("Panel3");
    Panel4 = new TiledPanel({}, Qt::black, this);
    Panel4->setObjectName("Panel4");
    PnlMain = new TiledPanel({}, QColor(233, 238, 242), this);
    PnlMain->setObjectName("PnlMain");
    PnlMain->setAutoFillBackground(false);

    ImgClose = SkinPicture("dlg_close");
    ImgEnter = SkinPicture("dlg_enter");

    for (QWidget* handle : {static_cast<QWidget*>(Image1), RzBackground2, static_cast<QWidget*>(Label1)})
        handle->installEventFilter(this);
    connect(BtnClose, &SkinButton::clicked, this, &TFrmTemp::reject);

    InitButtons();  // sized before the first layout; skinned again at every show
    resize(689, 479);
}

void TFrmTemp::InitButtons()
{
    LoadButtonBitmaps(ImgClose, BtnClose);
    for (SkinButton* button : {BtnCancel, BtnOk, BtnInit})
        LoadButtonBitmaps(ImgEnter, button);
    layoutFrame();
}

void TFrmTemp::showEvent(QShowEvent* event)
{
    InitButtons();
    QDialog::showEvent(event);
}

void TFrmTemp::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutFrame();
}

void TFrmTemp::layoutFrame()
{
    const int w = width();
    const int h = height();
    PnlTop->setGeometry(0, 0, w, TitleHeight);
    RzBackground2->setGeometry(0, 0, w - CloseAreaWidth, TitleHeight);
    Panel1->setGeometry(w - CloseAreaWidth, 0, CloseAreaWidth, TitleHeight);
    const QSize close = BtnClose->sizeHint();
    BtnClose->setGeometry(CloseAreaWidth - close.width() - 6, (TitleHeight - close.height()) / 2, close.width(),
                          close.height());
    Label1->adjustSize();
    Label1->raise();
    Panel2->setGeometry(0, h - BottomHeight, w, BottomHeight);
    BtnInit->move(12, 5);
    BtnOk->move(w - OkFromRight, 5);
    BtnCancel->move(w - CancelFromRight, 5);
    Panel3->setGeometry(0, TitleHeight, 1, h - TitleHeight - BottomHeight);
    Panel4->setGeometry(w - 1, TitleHeight, 1, h - TitleHeight - BottomHeight);
    PnlMain->setGeometry(1, TitleHeight, w - 2, h - TitleHeight - BottomHeight);
}

bool TFrmTemp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && windowHandle()) {
        windowHandle()->startSystemMove();  // the title bar drags the dialog
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
