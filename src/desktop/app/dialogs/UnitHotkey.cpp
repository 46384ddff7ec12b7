/*
 * Builds the hotkey dialog in code: three modifier check boxes joined by plus signs, a list of the
 * keys from HotKeyNames, and OK and Cancel below, at a fixed size and centred over the parent. The
 * caller passes the starting hotkey already split into modifiers and a one-based key index. On OK,
 * BtnOkClick composes the text with HotKeyText, stores it through Settings, then records it in
 * Chosen and sets IsOk before accepting. Cancel only rejects, and nothing is stored.
 */
#include "app/dialogs/UnitHotkey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/UnitPublicDefine.h"
#include "core/settings/Settings.h"
#include "logic/HotKeyText.h"
#include "widgets/Guarded.h"
#include "widgets/ScreenPlacement.h"

namespace {

QCheckBox* ModifierBox(const QString& name, const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // The caption is also the accessible name, so a screen reader announces which modifier the box
    // stands for.
    box->setAccessibleName(caption);
    box->setChecked(checked);
    return box;
}

QPushButton* DialogButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

TFrmHotKey::TFrmHotKey(Settings& settings, bool ctrl, bool shift, bool alt, int keyIndex, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings_(settings)
{
    setObjectName(QStringLiteral("FrmHotKey"));
    setWindowTitle(QStringLiteral("Nimbo桌面-热键设置窗口"));

    auto* group = new QGroupBox(QStringLiteral("热键设置"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    CheckCtrl = ModifierBox(QStringLiteral("CheckCtrl"), QStringLiteral("CTRL"), ctrl, group);
    CheckShift = ModifierBox(QStringLiteral("CheckShift"), QStringLiteral("SHIFT"), shift, group);
    CheckAlt = ModifierBox(QStringLiteral("CheckAlt"), QStringLiteral("ALT"), alt, group);
    ComHotKey = new QComboBox(group);
    ComHotKey->setObjectName(QStringLiteral("ComHotKey"));
    ComHotKey->setAccessibleName(QStringLiteral("热键"));
    ComHotKey->setEditable(false);  // only the table's keys can be chosen
    // The key table is one-based: entry i becomes list row i-1, and entry 0 is never listed.
    for (int i = 1; i <= HotKeyCount; ++i)
        ComHotKey->addItem(QString::fromLatin1(HotKeyNames[i]));
    // A keyIndex outside 1..HotKeyCount, 0 included, leaves no row selected (-1); a keyIndex of 5
    // selects row 4.
    ComHotKey->setCurrentIndex(keyIndex >= 1 && keyIndex <= HotKeyCount ? keyIndex - 1 : -1);

    auto* row = new QHBoxLayout(group);
    // A plus sign between the boxes and before the key list, placed by the layout so any font fits.
    row->addWidget(CheckCtrl);
    row->addWidget(new QLabel(QStringLiteral("+"), group));
    row->addWidget(CheckShift);
    row->addWidget(new QLabel(QStringLiteral("+"), group));
    row->addWidget(CheckAlt);
    row->addWidget(new QLabel(QStringLiteral("+"), group));
    row->addWidget(ComHotKey);

    BtnOk = DialogButton(QStringLiteral("BtnOk"), QStringLiteral("确定"), this);
    // Pressing Enter anywhere in the dialog presses OK.
    BtnOk->setDefault(true);
    BtnCancel = DialogButton(QStringLiteral("BtnCancel"), QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog exactly as large as its layout, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnOk, &QPushButton::clicked, this, Guarded(this, &TFrmHotKey::BtnOkClick));
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    // Centring comes after adjustSize, so it uses the final size.
    CentreOnScreen(this, parentWidget());
}

void TFrmHotKey::BtnOkClick()
{
    // With no row selected the key part is empty, and HotKeyText receives only the modifiers.
    const QString key = ComHotKey->currentIndex() >= 0 ? ComHotKey->currentText() : QString();
    const QString chosen =
        HotKeyText(CheckCtrl->isChecked(), CheckShift->isChecked(), CheckAlt->isChecked(), key);
    // The write comes first; Chosen and IsOk are set only after setHotKey returns.
    settings_.setHotKey(chosen);
    Chosen = chosen;
    IsOk = true;
    accept();
}
