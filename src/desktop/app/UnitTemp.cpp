#include "app/UnitTemp.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "app/ColorKey.h"
#include "app/DialogSkin.h"
#include "app/TitleDrag.h"
#include "widgets/ButtonBitmaps.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"

namespace {

constexpr int TitleHeight = 31;
constexpr int BottomHeight = 40;
constexpr int CloseAreaWidth = 61;
constexpr int ButtonMargin = 12;  // from the bar's ends
constexpr int ButtonGap = 7;      // between BtnOk and BtnCancel

// A bar that paints one picture tiled over its whole area; without the picture a soft vertical gradient with
// a light top edge and a darker bottom or top line, so the frame still reads as title and bottom bars.
class TiledPanel final : public QWidget {
public:
    enum class Edge { None, Bottom, Top };
    TiledPanel(const QPixmap& tile, const QColor& top, const QColor& bottom, Edge edge, QWidget* parent)
        : QWidget(parent), tile_(tile), top_(top), bottom_(bottom), edge_(edge)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!tile_.isNull()) {
            painter.drawTiledPixmap(rect(), tile_);
            return;
        }
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, top_);
        fill.setColorAt(1, bottom_);
        painter.fillRect(rect(), fill);
        painter.setPen(bottom_.darker(125));
        if (edge_ == Edge::Bottom)
            painter.drawLine(0, height() - 1, width(), height() - 1);
        else if (edge_ == Edge::Top)
            painter.drawLine(0, 0, width(), 0);
    }

private:
    QPixmap tile_;
    QColor top_, bottom_;
    Edge edge_;
};

QWidget* Solid(const QString& name, const QColor& color, QWidget* parent)
{
    auto* panel = new TiledPanel({}, color, color, TiledPanel::Edge::None, parent);
    panel->setObjectName(name);
    return panel;
}

SkinButton* MakeBottomButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new SkinButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setTransparentColor(OliveKey);
    button->setFontColor(TitleText);
    return button;
}

}  // namespace

TFrmTemp::TFrmTemp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), drag_(new TitleDrag(this))
{
    setObjectName("FrmTemp");
    setFont(DialogFont());

    const QPixmap titleTile = SkinPicture("dlg_title_bg");
    PnlTop = new TiledPanel(titleTile, TitleTop, TitleBottom, TiledPanel::Edge::Bottom, this);
    PnlTop->setObjectName("PnlTop");
    RzBackground2 = new TiledPanel(titleTile, TitleTop, TitleBottom, TiledPanel::Edge::Bottom, PnlTop);
    RzBackground2->setObjectName("RzBackground2");
    Image1 = new QLabel(PnlTop);
    Image1->setObjectName("Image1");
    Image1->setPixmap(SkinPicture("dlg_title"));
    Image1->setGeometry(0, 0, 475, TitleHeight);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Label1 = new QLabel(PnlTop);
    Label1->setObjectName("Label1");
    QFont bold = font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet("color: rgb(37, 59, 89); background: transparent;");
    Label1->move(36, 10);
    Panel1 = new TiledPanel(titleTile, TitleTop, TitleBottom, TiledPanel::Edge::Bottom, PnlTop);
    Panel1->setObjectName("Panel1");
    BtnClose = new SkinButton(Panel1);
    BtnClose->setObjectName("BtnClose");
    BtnClose->setHint("关闭");
    BtnClose->setToolTip("关闭");
    BtnClose->setTransparentColor(Qt::white);

    Panel2 =
        new TiledPanel(SkinPicture("dlg_bottom_bg"), BottomTop, BottomBottom, TiledPanel::Edge::Top, this);
    Panel2->setObjectName("Panel2");
    BtnInit = MakeBottomButton("BtnInit", "恢复默认", Panel2);
    BtnOk = MakeBottomButton("BtnOk", "确定", Panel2);
    BtnCancel = MakeBottomButton("BtnCancel", "取消", Panel2);

    Panel3 = Solid("Panel3", Qt::black, this);
    Panel4 = Solid("Panel4", Qt::black, this);
    PnlMain = Solid("PnlMain", MainArea, this);

    ImgClose = DialogCloseStrip();
    ImgEnter = DialogButtonStrip();

    for (QWidget* handle : {static_cast<QWidget*>(Image1), RzBackground2, static_cast<QWidget*>(Label1)})
        drag_->watch(handle);
    connect(BtnClose, &SkinButton::clicked, this, &TFrmTemp::reject);
    connect(BtnCancel, &SkinButton::clicked, this, &TFrmTemp::reject);

    InitButtons();  // sized before the first layout; skinned again at every show
    resize(689, 479);
}

TFrmTemp::~TFrmTemp() = default;

void TFrmTemp::AddDragHandle(QWidget* handle)
{
    drag_->watch(handle);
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
    // Window lists, assistive technology and the tests find the dialog by its title.
    if (!Label1->text().isEmpty())
        setWindowTitle(Label1->text());
    QDialog::showEvent(event);
    ApplyMagentaColorKey(this);
}

void TFrmTemp::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutFrame();
    if (isVisible())
        ApplyMagentaColorKey(this);
}

void TFrmTemp::layoutFrame()
{
    const int w = width();
    const int h = height();
    PnlTop->setGeometry(0, 0, w, TitleHeight);
    RzBackground2->setGeometry(0, 0, w - CloseAreaWidth, TitleHeight);
    Image1->raise();
    Panel1->setGeometry(w - CloseAreaWidth, 0, CloseAreaWidth, TitleHeight);
    // The title art is wider than most dialogs: the close button's end of the bar stays on top of it.
    Panel1->raise();
    const QSize close = BtnClose->size();
    BtnClose->move(CloseAreaWidth - close.width() - 6, (TitleHeight - close.height()) / 2);
    Label1->adjustSize();
    Label1->raise();
    Panel2->setGeometry(0, h - BottomHeight, w, BottomHeight);
    // BtnInit at the left end; BtnOk and BtnCancel at the right end, whatever the dialog's width, and
    // BtnCancel alone takes the corner when BtnOk is hidden.
    const int buttonTop = (BottomHeight - BtnOk->height()) / 2;
    BtnInit->move(ButtonMargin, buttonTop);
    int right = w - ButtonMargin;
    for (SkinButton* button : {BtnCancel, BtnOk}) {
        if (!button->isVisibleTo(Panel2))
            continue;
        button->move(right - button->width(), buttonTop);
        right -= button->width() + ButtonGap;
    }
    Panel3->setGeometry(0, TitleHeight, 1, h - TitleHeight - BottomHeight);
    Panel4->setGeometry(w - 1, TitleHeight, 1, h - TitleHeight - BottomHeight);
    PnlMain->setGeometry(1, TitleHeight, w - 2, h - TitleHeight - BottomHeight);
}
