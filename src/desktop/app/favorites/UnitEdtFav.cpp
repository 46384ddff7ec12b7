/*
 * Builds the favourite edit dialog in code with name and address fields. SetValues fills both the
 * fields and EditName/EditUrl, so a cancelled dialog leaves the given values in the results. OK
 * copies the fields back untrimmed and sets Accepted. An empty address hides the address row,
 * which is how a folder is edited.
 */
#include "app/favorites/UnitEdtFav.h"

#include <QLabel>
#include <QLineEdit>

#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

TFrmEdtFav::TFrmEdtFav(QWidget* parent) : TFrmTemp(parent)
{
    setObjectName("FrmEdtFav");
    const QString title = QStringLiteral("Nimbo桌面-收藏修改");
    setWindowTitle(title);
    Label1->setText(title);
    BtnInit->hide();

    LblName = new QLabel(QStringLiteral("名称："), PnlMain);
    LblName->setObjectName("LblName");
    LblName->setGeometry(24, 22, 50, 20);
    EdtName = new QLineEdit(PnlMain);
    EdtName->setObjectName("EdtName");
    EdtName->setAccessibleName(QStringLiteral("名称"));
    EdtName->setGeometry(76, 20, 330, 22);
    LblName->setBuddy(EdtName);
    LblUrl = new QLabel(QStringLiteral("地址："), PnlMain);
    LblUrl->setObjectName("LblUrl");
    LblUrl->setGeometry(24, 62, 50, 20);
    EdtUrl = new QLineEdit(PnlMain);
    EdtUrl->setObjectName("EdtUrl");
    EdtUrl->setAccessibleName(QStringLiteral("地址"));
    EdtUrl->setGeometry(76, 60, 330, 22);
    LblUrl->setBuddy(EdtUrl);

    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &TFrmEdtFav::BtnOkClick));
    connect(BtnCancel, &SkinButton::clicked, this, &TFrmEdtFav::reject);
    connect(EdtName, &QLineEdit::returnPressed, this, Guarded(this, &TFrmEdtFav::BtnOkClick));
    connect(EdtUrl, &QLineEdit::returnPressed, this, Guarded(this, &TFrmEdtFav::BtnOkClick));
    resize(438, 188);
}

void TFrmEdtFav::SetValues(const QString& Name, const QString& Url)
{
    // Kept here so the results hold the old values unless OK replaces them.
    EditName = Name;
    EditUrl = Url;
    EdtName->setText(Name);
    EdtUrl->setText(Url);
    // A folder has no address to change.
    LblUrl->setVisible(!Url.isEmpty());
    EdtUrl->setVisible(!Url.isEmpty());
}

void TFrmEdtFav::BtnOkClick()
{
    // Taken exactly as typed; an empty name is the user's choice.
    Accepted = true;
    EditName = EdtName->text();
    // For a folder, the hidden address field still holds the empty text it was given, so EditUrl
    // stays empty.
    EditUrl = EdtUrl->text();
    accept();
}

void TFrmEdtFav::showEvent(QShowEvent* event)
{
    TFrmTemp::showEvent(event);
    EdtName->setFocus();
}
