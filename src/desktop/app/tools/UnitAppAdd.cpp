/*
 * Builds the add-tool dialog on the template dialog's panel and stores one program as a tools-row
 * entry. A program comes either from a file dialog, which accepts only runnable files, or from the
 * installed-applications picker. Both fill the read-only program field, may replace the name and
 * draw the program's icon on the tile kept in IconPicture. OK checks the name, refuses one whose
 * picture already exists in any letter case, saves the tile as a BMP, appends name, icon value and
 * command to the tools list and sets Added. The link sets GotoApps and rejects instead.
 */
#include "app/tools/UnitAppAdd.h"

#include <QBitmap>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/tools/InstalledAppPicker.h"
#include "app/tools/ToolTile.h"
#include "core/settings/Conversion.h"
#include "core/system/Folders.h"
#include "core/system/Messages.h"
#include "core/tools/ToolsRecord.h"
#include "platform/InstalledApps.h"
#include "widgets/FileDialogs.h"
#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

namespace {

// Applied at the end of the constructor; every control below is placed inside this size, the icon
// preview reaching 360 + 48 = 408 of the 475 pixels.
constexpr QSize ClientSize(475, 243);
// Edge of both the stored tile and the preview label, so the preview shows the icon at the size it
// is saved.
constexpr int IconEdge = 48;
// One message for an empty name, an empty program or a name that cannot be a file.
const QString Incomplete = QStringLiteral("信息添加不完整，请检查。");
// Choosing a program file replaces the name only while it is blank or still this text, so a name
// the user typed is kept.
const QString DefaultName = QStringLiteral("新建应用名");

// Sizes the label to its text, so its width can place a control right after it, as the link after
// Label4 is.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

TFrmAppAdd::TFrmAppAdd(Settings& settings, QWidget* parent) : TFrmTemp(parent), settings_(settings)
{
    setObjectName("FrmAppAdd");
    setWindowTitle("Nimbo桌面-添加收藏");
    Label1->setText("Nimbo桌面-添加收藏");
    BtnInit->hide();
    BtnOk->setCaption("确定");
    BtnCancel->setCaption("取消");

    Label2 = MakeLabel("Label2", "说明：可以通过以下两种方法，添加收藏。", PnlMain, 20, 12);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setStyleSheet("color: blue;");
    // Sized again because the bold font, set after MakeLabel sized it, makes the text wider.
    Label2->adjustSize();
    Label3 = MakeLabel("Label3", "1、添加本机程序到收藏。", PnlMain, 20, 36);

    Label5 = MakeLabel("Label5", "应用名称：", PnlMain, 40, 64);
    EdtName = new QLineEdit(DefaultName, PnlMain);
    EdtName->setObjectName("EdtName");
    EdtName->setAccessibleName("应用名称");
    EdtName->setGeometry(110, 60, 220, 22);
    Label5->setBuddy(EdtName);

    Label6 = MakeLabel("Label6", "程序文件：", PnlMain, 40, 94);
    EdtExeFile = new QLineEdit(PnlMain);
    EdtExeFile->setObjectName("EdtExeFile");
    EdtExeFile->setAccessibleName("程序文件");
    EdtExeFile->setReadOnly(true);  // filled only by choosing a program file or an installed application
    EdtExeFile->setGeometry(110, 90, 196, 22);
    Label6->setBuddy(EdtExeFile);
    EdtExeFileButton = new QPushButton("…", PnlMain);
    EdtExeFileButton->setObjectName("EdtExeFileButton");
    EdtExeFileButton->setAccessibleName("选择程序文件");
    EdtExeFileButton->setToolTip("选择程序文件");
    EdtExeFileButton->setGeometry(306, 90, 24, 22);
    auto* chooseMenu = new QMenu(EdtExeFileButton);
    chooseMenu->setObjectName("ChooseProgramMenu");
    ActChooseFile = chooseMenu->addAction("程序文件…");
    ActChooseFile->setObjectName("ActChooseFile");
    ActChooseInstalled = chooseMenu->addAction("已安装的应用程序…");
    ActChooseInstalled->setObjectName("ActChooseInstalled");
    // With a menu set, pressing the button opens the menu, so each choice arrives through its own
    // action.
    EdtExeFileButton->setMenu(chooseMenu);

    // Filled before any program is chosen; OK stores this bare tile while IconPicture is still
    // null.
    ImgTmp = QPixmap(IconEdge, IconEdge);
    ImgTmp.fill(QColor(255, 0, 255));
    ImgIco = new QLabel(PnlMain);
    ImgIco->setObjectName("ImgIco");
    ImgIco->setGeometry(360, 60, IconEdge, IconEdge);

    Label4 = MakeLabel("Label4", "2、打开“应用宝库”的某一应用，单击“添加收藏”按钮即可。", PnlMain, 20, 132);
    RzURLLabel1 = new SkinButton(PnlMain);
    RzURLLabel1->setObjectName("RzURLLabel1");
    RzURLLabel1->setCaption("单击进入");
    QFont link = bold;
    link.setUnderline(true);
    RzURLLabel1->setFont(link);
    RzURLLabel1->setFontColor(Qt::red);
    RzURLLabel1->setCursor(Qt::PointingHandCursor);
    // The caption's width and height in the link font plus 4 and 2 pixels; then placed 4 pixels
    // after Label4's end and 1 pixel higher, so it reads as the end of that sentence.
    RzURLLabel1->resize(QFontMetrics(link).horizontalAdvance("单击进入") + 4,
                        QFontMetrics(link).height() + 2);
    RzURLLabel1->move(Label4->x() + Label4->width() + 4, Label4->y() - 1);

    connect(ActChooseFile, &QAction::triggered, this, Guarded(this, &TFrmAppAdd::EdtExeFileButtonClick));
    connect(ActChooseInstalled, &QAction::triggered, this, Guarded(this, &TFrmAppAdd::ChooseInstalledClick));
    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &TFrmAppAdd::BtnOkClick));
    connect(BtnCancel, &SkinButton::clicked, this, Guarded(this, &TFrmAppAdd::BtnCancelClick));
    connect(RzURLLabel1, &SkinButton::clicked, this, Guarded(this, &TFrmAppAdd::RzURLLabel1Click));

    resize(ClientSize);
}

void TFrmAppAdd::EdtExeFileButtonClick()
{
    const QString file = AskOpenFileName(this, QString(), QString(), platform::ProgramFileFilter());
    // An empty result means the file dialog was cancelled; the fields keep their values.
    if (file.isEmpty())
        return;
    // A tool starts its program; a file that cannot run would only make a tool that does nothing.
    const QFileInfo info(file);
    if (!info.isFile() || !info.isExecutable()) {
        ShowMsg(1, QStringLiteral("所选文件不是可以运行的程序，请重新选择。"));
        return;
    }
    EdtExeFile->setText(QDir::toNativeSeparators(file));
    const QString typed = EdtName->text().trimmed();
    // For example, choosing viewer.exe while the field shows the default name makes it viewer.
    if (typed.isEmpty() || typed == DefaultName)
        EdtName->setText(info.completeBaseName());
    const QIcon icon = QFileIconProvider().icon(info);
    // The icon drawn on the tile is what OK saves; the preview is drawn apart by ShowIconPicture.
    IconPicture = DrawOnToolTile(ImgTmp, icon);
    ShowIconPicture(icon);
}

void TFrmAppAdd::ChooseInstalledClick()
{
    const QList<platform::InstalledApp> apps = platform::InstalledApplications();
    // Nothing found leaves the fields unchanged and points the user to choosing a file.
    if (apps.isEmpty()) {
        ShowMsg(1, QStringLiteral("没有找到已安装的应用程序，请选择程序文件。"));
        return;
    }
    InstalledAppPicker picker(apps, this);
    // Cancelling the picker, or accepting it with nothing chosen, leaves the fields unchanged.
    if (picker.exec() != QDialog::Accepted || !picker.chosen())
        return;
    UseInstalledApp(*picker.chosen());
}

void TFrmAppAdd::UseInstalledApp(const platform::InstalledApp& app)
{
    // Unlike a chosen file, an installed application overwrites the name even when the user typed
    // one.
    EdtName->setText(app.name);
    EdtExeFile->setText(app.command);
    const QIcon icon = InstalledAppIcon(app.icon);
    IconPicture = DrawOnToolTile(ImgTmp, icon);
    ShowIconPicture(icon);
}

void TFrmAppAdd::ShowIconPicture(const QIcon& icon)
{
    // Stored with its magenta background (the row makes it see-through); the preview draws the icon with its
    // real edges instead, since a cut of the stored picture at this screen's scale would show a rim.
    ImgIco->setPixmap(ToolTileOnScreen(ImgTmp, icon, devicePixelRatioF()));
}

bool TFrmAppAdd::NameTaken(const QString& name) const
{
    // The names of the tools are file names, which on the target systems ignore letter case; a name that
    // differs only in case would share the first one's picture.
    const QString wanted = name + QStringLiteral(".bmp");
    // Hidden entries count as well; a folder that does not exist yet lists nothing, so no name is
    // taken.
    const QStringList present = QDir(ToolIconFolder()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : present) {
        // For example, the name Notes is taken when notes.BMP exists.
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TFrmAppAdd::BtnOkClick()
{
    const QString name = EdtName->text().trimmed();
    const QString path = EdtExeFile->text().trimmed();
    // The name becomes a file in "toolimgs": one that could not be, or would land elsewhere, is refused.
    if (name.isEmpty() || path.isEmpty() || !IsValidToolName(name)) {
        ShowMsg(1, Incomplete);
        return;
    }
    // Checked before anything is written, so a refused name leaves the folder and the list
    // untouched.
    if (NameTaken(name)) {
        ShowMsg(1, QStringLiteral("应用名称重复，请重新命名！"));
        return;
    }
    const QString iconValue = ToolIconValue(name);
    const QString iconFile = ToolIconFile(iconValue);
    // Created first, since saving into a missing folder fails.
    EnsureFolder(ToolIconFolder());
    QPixmap picture = IconPicture;
    if (picture.isNull())
        picture = ImgTmp;
    // A failed save throws before the entry is appended, so no entry is added without its picture.
    if (!picture.save(iconFile, "BMP"))
        throw NimboError(QStringLiteral("Cannot create file \"%1\"").arg(iconFile));
    // Added is set only after the entry is in the list.
    ToolsList(settings_).append({name, iconValue, path});
    Added = true;
    accept();
}

void TFrmAppAdd::BtnCancelClick()
{
    reject();
}

void TFrmAppAdd::RzURLLabel1Click()
{
    // Added stays false, so the caller can tell this rejection from a plain cancel by GotoApps
    // alone.
    GotoApps = true;
    reject();
}
