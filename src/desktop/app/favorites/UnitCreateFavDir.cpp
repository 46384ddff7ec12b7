/*
 * Builds the new-folder dialog in code: a bold label for the target path that SetLocation sets,
 * and a name field filled with a default name. OK closes the dialog and sets Accepted only when
 * the name is not blank; the caller then reads EdtDir itself.
 */
#include "app/favorites/UnitCreateFavDir.h"

#include <QLabel>
#include <QLineEdit>

#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

TFrmCreateFavDir::TFrmCreateFavDir(QWidget* parent) : TFrmTemp(parent)
{
    setObjectName("FrmCreateFavDir");
    const QString title = QStringLiteral("Nimbo桌面-新建文件夹");
    setWindowTitle(title);
    Label1->setText(title);
    BtnInit->hide();

    Label2 = new QLabel(QStringLiteral("新建到："), PnlMain);
    Label2->setObjectName("Label2");
    Label2->setGeometry(24, 18, 70, 20);
    LblInfo = new QLabel(PnlMain);
    LblInfo->setObjectName("LblInfo");
    QFont bold = LblInfo->font();
    bold.setBold(true);
    LblInfo->setFont(bold);
    LblInfo->setGeometry(96, 18, 270, 20);
    Label3 = new QLabel(QStringLiteral("新文件夹："), PnlMain);
    Label3->setObjectName("Label3");
    Label3->setGeometry(24, 56, 70, 20);
    // Prefilled, so pressing Enter at once creates a folder with the default name.
    EdtDir = new QLineEdit(QStringLiteral("新建文件夹"), PnlMain);
    EdtDir->setObjectName("EdtDir");
    EdtDir->setAccessibleName(QStringLiteral("新文件夹"));
    EdtDir->setGeometry(96, 54, 260, 22);
    Label3->setBuddy(EdtDir);

    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &TFrmCreateFavDir::BtnOkClick));
    connect(BtnCancel, &SkinButton::clicked, this, &TFrmCreateFavDir::reject);
    connect(EdtDir, &QLineEdit::returnPressed, this, Guarded(this, &TFrmCreateFavDir::BtnOkClick));
    resize(381, 174);
}

void TFrmCreateFavDir::SetLocation(const QString& Path)
{
    LblInfo->setText(Path);
}

void TFrmCreateFavDir::BtnOkClick()
{
    // A blank name keeps the dialog open; the caller takes the text as typed, blanks included.
    if (EdtDir->text().trimmed().isEmpty())
        return;
    // Accepted lets the caller tell OK apart from Cancel or closing the window once exec returns.
    Accepted = true;
    accept();
}

void TFrmCreateFavDir::showEvent(QShowEvent* event)
{
    TFrmTemp::showEvent(event);
    // Focus starts in the name field, so typing or Enter works at once.
    EdtDir->setFocus();
}
