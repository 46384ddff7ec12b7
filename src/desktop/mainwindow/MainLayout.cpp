// The fixed parts of the main window: header with its buttons, frame strips, bottom bar, page area, and the
// window's outline from the skin's colour key.
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStackedWidget>

#include "app/tools/ToolsRow.h"
#include "core/settings/IniFile.h"
#include "mainwindow/HeaderPicture.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainSkin.h"
#include "mainwindow/PortalPages.h"
#include "mainwindow/SearchBar.h"
#include "mainwindow/UnitMain.h"
#include "widgets/ColorKey.h"
#include "widgets/Guarded.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"
#include "widgets/WindowOutline.h"

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 573;
constexpr int HeaderHeight = 221;
constexpr int SideWidth = 9;
constexpr int BottomHeight = 29;
// The least page height the window keeps when a small screen makes it shorter than designed.
constexpr int LeastPageHeight = 160;
const QSize TabFrame(100, 34);
// The two launch tiles belong with the tools row: same icon line, same caption line.
constexpr int LaunchTop = ToolsRow::IconTop;
constexpr int LaunchLabelTop = ToolsRow::LabelTop;

const char* const TabCaptions[6] = {"网站导航", "网址收藏", "时尚购物", "游戏娱乐", "常用软件", "应用宝库"};

QLabel* LaunchLabel(QWidget* parent, const char* name, const char* caption, const QRect& area)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(area);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // A press on the caption drags the window like the rest of the header.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A frame strip: the skin picture stretched to the strip, or the plain frame colour.
QLabel* FrameStrip(QWidget* parent, const char* name, const char* picture, const QRect& area)
{
    auto* strip = new QLabel(parent);
    strip->setObjectName(QString::fromLatin1(name));
    strip->setGeometry(area);
    const QPixmap skin = SkinPicture(QString::fromLatin1(picture));
    if (!skin.isNull()) {
        strip->setPixmap(CutColorKey(skin, mainskin::ColorKey));
        strip->setScaledContents(true);
    } else {
        strip->setAutoFillBackground(true);
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window, mainskin::FrameColor);
        strip->setPalette(palette);
    }
    return strip;
}

}  // namespace

void TFrmMain::BuildWindow()
{
    setFont(mainskin::WindowFont(9));
    // Lies below everything and shows only where a picture's rounded edge leaves a pixel inside the outline
    // (at 200 % the curves of the large pictures and of the outline differ by a pixel): the outline's colour.
    auto* backdrop = new QWidget(this);
    backdrop->setObjectName(QStringLiteral("Backdrop"));
    backdrop->setAutoFillBackground(true);
    QPalette edge = backdrop->palette();
    edge.setColor(QPalette::Window, mainskin::OutlineColor);
    backdrop->setPalette(edge);
    backdrop->setGeometry(0, 0, ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight);
    BuildHeader();
    BuildFrameAndBottom();
}

void TFrmMain::BuildHeader()
{
    ImgTop = new HeaderPicture(this);

    BtnClose = new SkinButton(ImgTop);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setHint(QString::fromUtf8("关闭"));
    BtnSet = new SkinButton(ImgTop);
    BtnSet->setObjectName(QStringLiteral("BtnSet"));
    BtnSet->setHint(QString::fromUtf8("主菜单"));
    PopupMenuSet = new MainMenu(model_, host_.showSettings, this);

    RzBmpTemp = new SkinButton(ImgTop);
    RzBmpTemp->setObjectName(QStringLiteral("RzBmpTemp"));
    RzBmpTemp->setHint(QString::fromUtf8("网址导航"));
    RzBmpTemp->setCursor(Qt::PointingHandCursor);
    RzLblTemp = LaunchLabel(ImgTop, "RzLblTemp", "网址导航", QRect(16, LaunchLabelTop, 72, 18));
    BtnTaobao = new SkinButton(ImgTop);
    BtnTaobao->setObjectName(QStringLiteral("BtnTaobao"));
    BtnTaobao->setHint(QString::fromUtf8("淘宝特卖"));
    BtnTaobao->setCursor(Qt::PointingHandCursor);
    RzLabel1 = LaunchLabel(ImgTop, "RzLabel1", "淘宝特卖", QRect(92, LaunchLabelTop, 72, 18));

    // Where the header art leaves the search panel.
    search_ = new SearchBar(model_.searchEngines, host_.launcher, ImgTop, QPoint(262, 30));

    for (int i = 0; i < 6; ++i) {
        auto* tab = new SkinButton(ImgTop);
        tab->setObjectName(QStringLiteral("RzTabBtn%1").arg(i + 1));
        tab->setTag(i);
        tab->setCaption(QString::fromUtf8(TabCaptions[i]));
        tab->setFont(mainskin::WindowFont(10, true));
        tab->setFontColor(Qt::white);
        RzTabBtn[i] = tab;
    }

    connect(BtnClose, &SkinButton::clicked, this, Guarded(this, &TFrmMain::BtnCloseClick));
    connect(BtnSet, &SkinButton::clicked, this, Guarded(this, &TFrmMain::BtnSetClick));
    connect(RzBmpTemp, &SkinButton::clicked, this, Guarded(this, &TFrmMain::RzBmpTempClick));
    connect(BtnTaobao, &SkinButton::clicked, this, Guarded(this, &TFrmMain::BtnTaobaoClick));
    for (SkinButton* tab : RzTabBtn)
        connect(tab, &SkinButton::clicked, this, Guarded([this, tab] { RzTabBtn1Click(tab); }));
}

void TFrmMain::BuildFrameAndBottom()
{
    const int pageHeight = ClientHeight - HeaderHeight - BottomHeight;
    FrameStrip(this, "ImgLeft", "main_left", QRect(0, HeaderHeight, SideWidth, pageHeight));
    FrameStrip(this, "ImgRight", "main_right",
               QRect(ClientWidth - SideWidth, HeaderHeight, SideWidth, pageHeight));

    PnlBrow = new QWidget(this);
    PnlBrow->setObjectName(QStringLiteral("PnlBrow"));
    PnlBrow->setGeometry(SideWidth, HeaderHeight, ClientWidth - 2 * SideWidth, pageHeight);
    QPalette white = PnlBrow->palette();
    white.setColor(QPalette::Window, Qt::white);
    PnlBrow->setPalette(white);
    PnlBrow->setAutoFillBackground(true);
    pages_ = new PortalPages(model_.settings, model_.favorites, *appDb_, PnlBrow, this);

    Panel1 = FrameStrip(this, "Panel1", "main_bottom",
                        QRect(0, ClientHeight - BottomHeight, ClientWidth, BottomHeight));
    if (SkinPicture(QStringLiteral("main_bottom")).isNull()) {
        QPalette palette = Panel1->palette();
        palette.setColor(QPalette::Window, mainskin::BottomBar);
        Panel1->setPalette(palette);
    }
    LblVersion = new QLabel(Panel1);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    LblVersion->setGeometry(14, 0, 400, BottomHeight);
    // Light text on the dark teal bar; on the plain stand-in bar the window's dark text.
    if (!SkinPicture(QStringLiteral("main_bottom")).isNull()) {
        QPalette light = LblVersion->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        LblVersion->setPalette(light);
    }
    LblUpdate = new SkinButton(Panel1);
    LblUpdate->setObjectName(QStringLiteral("LblUpdate"));
    LblUpdate->setCaption(QString::fromUtf8("在线升级"));
    QFont link = mainskin::WindowFont(9);
    link.setUnderline(true);
    LblUpdate->setFont(link);
    LblUpdate->setFontColor(QColor(0xff, 0xe6, 0x8c));  // a link that stands out on the teal bar
    LblUpdate->setCursor(Qt::PointingHandCursor);
    LblUpdate->setGeometry(ClientWidth - 14 - 64, 4, 64, BottomHeight - 8);
    connect(LblUpdate, &SkinButton::clicked, this, Guarded(this, &TFrmMain::LblUpdateClick));
}

void TFrmMain::FitToScreen(const QRect& available)
{
    // A screen too short for the designed window (a laptop at 150 %) gets a shorter page area, so the whole
    // window, its close button and its bottom bar included, stays on the screen.
    const int least = HeaderHeight + LeastPageHeight + BottomHeight;
    const int height = qBound(least, available.height(), ClientHeight);
    if (height == this->height())
        return;
    const int pageHeight = height - HeaderHeight - BottomHeight;
    for (const char* name : {"ImgLeft", "ImgRight"}) {
        if (auto* strip = findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            strip->resize(strip->width(), pageHeight);
    }
    PnlBrow->resize(PnlBrow->width(), pageHeight);
    pages_->Notebook1->resize(PnlBrow->size());
    // Every page fills the notebook's height: its category bar, browser or list.
    for (int i = 0; i < pages_->Notebook1->count(); ++i) {
        QWidget* page = pages_->Notebook1->widget(i);
        for (QWidget* part : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            part->resize(part->width(), pageHeight);
    }
    Panel1->move(0, height - BottomHeight);
    if (auto* backdrop = findChild<QWidget*>(QStringLiteral("Backdrop"), Qt::FindDirectChildrenOnly))
        backdrop->resize(ClientWidth, height);
    setFixedSize(ClientWidth, height);  // the window stays fixed, at the height the screen allows
    ApplyOutline();
}

void TFrmMain::SkinFixedButtons()
{
    mainskin::StripColors closeColors = mainskin::PlainButtonColors();
    closeColors.glyph = QString::fromUtf8("×");
    closeColors.hot = QColor(0xe0, 0x4a, 0x3a);
    closeColors.down = QColor(0xb8, 0x30, 0x24);
    mainskin::SkinFromStrip(BtnClose, QStringLiteral("main_close"), QSize(28, 22), closeColors);
    mainskin::StripColors setColors = mainskin::PlainButtonColors();
    setColors.glyph = QString::fromUtf8("≡");
    mainskin::SkinFromStrip(BtnSet, QStringLiteral("main_set"), QSize(28, 22), setColors);
    BtnClose->move(ClientWidth - 6 - BtnClose->width(), 4);
    BtnSet->move(BtnClose->x() - 2 - BtnSet->width(), 4);

    mainskin::SkinFromIcon(RzBmpTemp, QStringLiteral("main_launch_nav"), QSize(48, 48),
                           QColor(0x25, 0xa0, 0x5a), QString::fromUtf8("导"));
    mainskin::SkinFromIcon(BtnTaobao, QStringLiteral("main_launch_shop"), QSize(48, 48),
                           QColor(0xff, 0x6a, 0x00), QString::fromUtf8("淘"));
    RzBmpTemp->move(28, LaunchTop);
    BtnTaobao->move(104, LaunchTop);

    int left = 12;
    for (SkinButton* tab : RzTabBtn) {
        tab->setGroupIndex(1);
        mainskin::SkinFromStrip(tab, QStringLiteral("main_tab"), TabFrame, mainskin::TabColors());
        tab->move(left, HeaderHeight - tab->height());
        left += tab->width() + 4;
    }
}

void TFrmMain::ApplyOutline()
{
    // The window's outline is wherever the composed skin is not the colour key (a mask "in" the key colour
    // sets those bits to the bitmap's background, which the region leaves out).
    QImage composed(size(), QImage::Format_RGB32);
    composed.fill(Qt::white);
    {
        QPainter painter(&composed);
        painter.drawPixmap(0, 0, ImgTop->picture());
        for (const char* name : {"main_left", "main_right", "main_bottom"}) {
            const QPixmap strip = SkinPicture(QString::fromLatin1(name));
            if (strip.isNull())
                continue;
            const QString id = QString::fromLatin1(name);
            const int h = height();
            const QRect area =
                id == QLatin1String("main_left")
                    ? QRect(0, HeaderHeight, SideWidth, h - HeaderHeight - BottomHeight)
                : id == QLatin1String("main_right")
                    ? QRect(ClientWidth - SideWidth, HeaderHeight, SideWidth, h - HeaderHeight - BottomHeight)
                    : QRect(0, h - BottomHeight, ClientWidth, BottomHeight);
            painter.drawPixmap(area, strip);
        }
    }
    auto* outline = findChild<WindowOutline*>(QString(), Qt::FindDirectChildrenOnly);
    if (!outline)
        outline = new WindowOutline(this);
    outline->setShape(OpaqueRegion(composed, mainskin::ColorKey));
}

SkinButton* TFrmMain::tabButton(int number) const
{
    return number >= 1 && number <= 6 ? RzTabBtn[number - 1] : nullptr;
}
