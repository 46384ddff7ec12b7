#include "app/dialogs/UnitAbout.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLabel>

#include "app/dialogs/LinkLabel.h"
#include "core/settings/ServerUrls.h"
#include "platform/SystemRoutines.h"
#include "widgets/DialogSkin.h"
#include "widgets/Guarded.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"

namespace {

// Places the label at a fixed position and sizes it to its text, because PnlMain has no layout
// here.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPixmap ApplicationIcon()
{
    // Prefers the program's 64 px picture, shrunk to fit the 49×41 icon label with its proportions
    // kept, so a 64×64 picture becomes 41×41. When that picture is null, the window icon is used
    // instead.
    const QPixmap picture = AppIconPicture(64);
    if (!picture.isNull())
        return picture.scaled(49, 41, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QApplication::windowIcon().pixmap(41, 41);
}

}  // namespace

TFrmAbout::TFrmAbout(const QString& installedVersion, QWidget* parent) : TFrmTemp(parent)
{
    setObjectName("FrmAbout");
    Label1->setText("Nimbo桌面-关于我们");
    setWindowTitle(Label1->text());
    BtnOk->hide();
    BtnInit->hide();
    BtnCancel->setCaption("关闭");

    ImgIco = new QLabel(PnlMain);
    ImgIco->setObjectName("ImgIco");
    ImgIco->setGeometry(25, 15, 49, 41);
    ImgIco->setAlignment(Qt::AlignCenter);

    QFont title = font();
    title.setPixelSize(21);
    title.setBold(true);
    // Label3 is created first and sits one pixel right of and below Label2, so the later sibling
    // Label2 paints on top and the white copy shows only as an edge.
    Label3 = MakeLabel("Label3", "Nimbo桌面", PnlMain, 72, 8);
    Label3->setFont(title);
    Label3->setStyleSheet("color: white;");
    Label3->adjustSize();
    Label2 = MakeLabel("Label2", "Nimbo桌面", PnlMain, 71, 7);
    Label2->setFont(title);
    Label2->setStyleSheet("color: palette(window-text); background: transparent;");
    Label2->adjustSize();
    // The shadow is only a picture: assistive technology reads the name once.
    Label3->setAccessibleName(QString());
    // Mouse presses pass through the shadow copy to whatever lies beneath it.
    Label3->setAttribute(Qt::WA_TransparentForMouseEvents);

    RzLabel1 = MakeLabel("RzLabel1", "轻松导航 永久免费", PnlMain, 73, 38);
    RzLabel1->setStyleSheet("color: rgb(37, 59, 89);");
    // Raised text: a light edge above and left of the letters.
    auto* raised = new QGraphicsDropShadowEffect(RzLabel1);
    // A zero blur with a (-1, -1) offset draws a sharp white copy one pixel up and to the left.
    raised->setBlurRadius(0);
    raised->setOffset(-1, -1);
    raised->setColor(Qt::white);
    RzLabel1->setGraphicsEffect(raised);

    Label4 = MakeLabel("Label4", "软件版本：", PnlMain, 25, 64);
    LblVersion = MakeLabel("LblVersion", QString(), PnlMain, 95, 64);
    Label5 = MakeLabel("Label5", "软件主页：", PnlMain, 25, 84);
    LblUrl = new LinkLabel(PnlMain);
    LblUrl->setObjectName("LblUrl");
    LblUrl->move(93, 82);
    Label6 = MakeLabel("Label6", "版权所有 © Nimbo桌面  保留一切权利", PnlMain, 25, 108);
    Label6->setStyleSheet("color: rgb(96, 110, 128);");

    connect(LblUrl, &LinkLabel::clicked, this, Guarded(this, &TFrmAbout::LblUrlClick));
    resize(395, 204);
    // Values that depend on the installation and the settings are filled in only after the fixed
    // layout exists.
    FormCreate(installedVersion);
}

void TFrmAbout::FormCreate(const QString& installedVersion)
{
    ImgIco->setPixmap(ApplicationIcon());
    LblVersion->setText(installedVersion);
    LblVersion->adjustSize();
    const QString url = PortalUrl();
    LblUrl->setText(url);
    LblUrl->setToolTip(url);
    // The link is resized after its text is set, because its sizeHint is measured from that text.
    LblUrl->resize(LblUrl->sizeHint());
}

void TFrmAbout::LblUrlClick()
{
    RunProgram(PortalUrl());
}
