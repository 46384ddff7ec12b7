/*
 * Builds the settings dialog on the skinned frame: a column of two tab buttons beside a stacked
 * widget whose first page holds the grouped controls. The constructor builds the page, lays out
 * the columns and connects the buttons. FormCreate then runs InitSet, which fills the search
 * engine list, and LoadSet, which copies the settings into the controls; loaded_ is set only when
 * both finish. OK calls SaveSet, which writes each control back to Settings and the search engines
 * in turn. Reset only refills the controls, and the hotkey button opens the hotkey dialog, which
 * stores its own choice.
 */
#include "app/dialogs/UnitSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/dialogs/ButtonEdit.h"
#include "app/dialogs/HotKeyDialogLauncher.h"
#include "app/quick/QuickKeySettings.h"
#include "app/update/UnitUpdate.h"
#include "core/settings/Conversion.h"
#include "core/settings/Settings.h"
#include "core/system/Messages.h"
#include "logic/SearchEngines.h"
#include "platform/SystemRoutines.h"
#include "widgets/ButtonBitmaps.h"
#include "widgets/DialogSkin.h"
#include "widgets/Guarded.h"
#include "widgets/NimboApplication.h"
#include "widgets/SkinButton.h"

namespace {

// Width of the left tab column; the column widget itself is 10 px narrower.
constexpr int TabColumnWidth = 124;

// Group boxes with only a line along the top and a bold caption, as on the rest of the skinned windows.
const char* PageStyle = R"(
QGroupBox {
    border: none;
    border-top: 1px solid rgb(164, 184, 206);
    margin-top: 9px;
    padding-top: 10px;
    font-weight: bold;
    color: rgb(37, 59, 89);
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 0px;
    padding: 0px 4px 0px 0px;
}
)";

QGroupBox* Group(const QString& caption, QWidget* parent)
{
    // The boxes are flat; their look comes from PageStyle, which is set on the page and applies to
    // every box inside it.
    auto* box = new QGroupBox(caption, parent);
    box->setFlat(true);
    return box;
}

// Sets the object name and returns the same widget, so a widget can be created, named and assigned
// in one expression.
template <typename T>
T* Named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Radio buttons of one group are exclusive, so "none selected" needs the exclusivity lifted for the change.
void SetSelected(QRadioButton* radio, bool selected)
{
    radio->setAutoExclusive(false);
    radio->setChecked(selected);
    // Exclusivity is restored right away, so later clicks by the user still switch within the
    // group.
    radio->setAutoExclusive(true);
}

}  // namespace

TFrmSet::TFrmSet(AppModel model, HotKeyChoice hotKeyInUse, QWidget* parent)
    : TFrmTemp(parent), model_(model), hotKeyInUse_(hotKeyInUse)
{
    setObjectName("FrmSet");
    Label1->setText("Nimbo桌面-基本设置");
    setWindowTitle(Label1->text());
    ImgTab = DialogTabStrip();

    BtnSet = Named(new SkinButton(PnlMain), "BtnSet");
    BtnSet->setCaption("常规设置");
    BtnSet->setTransparentColor(OliveKey);
    BtnSet->setFontColor(TitleText);
    BtnSet->setGroupIndex(1);
    BtnAbout = Named(new SkinButton(PnlMain), "BtnAbout");
    BtnAbout->setCaption("关于我们");
    BtnAbout->setTransparentColor(OliveKey);
    BtnAbout->setFontColor(TitleText);
    BtnAbout->setGroupIndex(1);
    BtnAbout->hide();

    Notebook1 = Named(new QStackedWidget(PnlMain), "Notebook1");
    DefaultSet = Named(new QWidget(Notebook1), "DefaultSet");
    OtherSet = Named(new QWidget(Notebook1), "OtherSet");
    Notebook1->addWidget(DefaultSet);
    Notebook1->addWidget(OtherSet);
    // buildPage fills only DefaultSet; OtherSet is added to the stack but gets no controls here.
    Notebook1->setCurrentWidget(DefaultSet);
    // Must run before the connects below, because it creates BtnUpdate and EdtKey, which they use.
    buildPage();

    auto* columns = new QHBoxLayout(PnlMain);
    columns->setContentsMargins(10, 12, 24, 8);
    columns->setSpacing(16);
    auto* tabs = new QVBoxLayout;
    tabs->setSpacing(4);
    tabs->addWidget(BtnSet, 0, Qt::AlignHCenter);
    tabs->addWidget(BtnAbout, 0, Qt::AlignHCenter);
    tabs->addStretch();
    auto* tabColumn = new QWidget(PnlMain);
    tabColumn->setFixedWidth(TabColumnWidth - 10);
    tabColumn->setLayout(tabs);
    // Zero margins let the tab buttons start at the column's top edge.
    tabs->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(tabColumn);
    // Stretch 1 gives the notebook all the width left over after the fixed tab column.
    columns->addWidget(Notebook1, 1);

    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &TFrmSet::BtnOkClick));
    connect(BtnInit, &SkinButton::clicked, this, Guarded(this, &TFrmSet::SetDefault));
    connect(BtnUpdate, &QPushButton::clicked, this, Guarded(this, &TFrmSet::BtnUpdateClick));
    connect(EdtKey, &ButtonEdit::buttonClicked, this, Guarded(this, &TFrmSet::EdtKeyButtonClick));

    resize(698, 473);
    // Runs last, once every control exists and is connected.
    FormCreate();
}

void TFrmSet::buildPage()
{
    // The style sheet is set on this page only, so only the group boxes in it get the top-line
    // look.
    DefaultSet->setStyleSheet(PageStyle);
    auto* page = new QVBoxLayout(DefaultSet);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);

    QGroupBox* basic = Group("基本设置  ", DefaultSet);
    auto* basicGrid = new QGridLayout(basic);
    basicGrid->setContentsMargins(18, 6, 0, 4);
    basicGrid->setHorizontalSpacing(10);
    CheckFu = Named(new QCheckBox("退出主窗口，显示悬浮框", basic), "CheckFu");
    CheckUpdate = Named(new QCheckBox("自动检查版本升级", basic), "CheckUpdate");
    BtnUpdate = Named(new QPushButton("检查更新", basic), "BtnUpdate");
    // Enter in the other controls must not start a check.
    BtnUpdate->setAutoDefault(false);
    ComSearch = Named(new QComboBox(basic), "ComSearch");
    ComSearch->setEditable(false);
    ComSearch->setMinimumWidth(170);
    auto* searchLabel = new QLabel("默认搜索引擎：", basic);
    searchLabel->setBuddy(ComSearch);
    // Row 0 spans all three columns. Row 1 holds the update box and button, and row 2 the search
    // label and list. Column 2 stretches, so the first two keep their natural widths.
    basicGrid->addWidget(CheckFu, 0, 0, 1, 3);
    basicGrid->addWidget(CheckUpdate, 1, 0);
    basicGrid->addWidget(BtnUpdate, 1, 1, Qt::AlignLeft);
    basicGrid->addWidget(searchLabel, 2, 0);
    basicGrid->addWidget(ComSearch, 2, 1, 1, 2, Qt::AlignLeft);
    basicGrid->setColumnStretch(2, 1);
    page->addWidget(basic);

    QGroupBox* hotkey = Group("热键设置  ", DefaultSet);
    auto* hotkeyRow = new QHBoxLayout(hotkey);
    hotkeyRow->setContentsMargins(18, 6, 0, 4);
    EdtKey = Named(new ButtonEdit(hotkey), "EdtKey");
    EdtKey->setMinimumWidth(190);
    // The button inside the edit gets its own name, accessible name and tooltip, so tests and
    // screen readers can tell it apart from the field.
    EdtKey->button()->setObjectName("EdtKeyButton");
    EdtKey->button()->setAccessibleName("修改热键");
    EdtKey->button()->setToolTip("修改热键");
    auto* hotkeyLabel = new QLabel("显示\\隐藏Nimbo桌面程序：", hotkey);
    hotkeyLabel->setBuddy(EdtKey);
    hotkeyRow->addWidget(hotkeyLabel);
    hotkeyRow->addWidget(EdtKey);
    hotkeyRow->addStretch();
    page->addWidget(hotkey);
    // The quick-key row sits between the hotkey and closing groups and is loaded and saved through
    // its own load and save calls.
    QuickKeyRow = new QuickKeySettings(DefaultSet);
    page->addWidget(QuickKeyRow);

    QGroupBox* closing = Group("关闭设置  ", DefaultSet);
    auto* closingRow = new QHBoxLayout(closing);
    closingRow->setContentsMargins(18, 6, 0, 4);
    closingRow->setSpacing(30);
    RadioHidePro = Named(new QRadioButton("隐藏到右下角的系统托盘", closing), "RadioHidePro");
    RadioClosePro = Named(new QRadioButton("关闭 Nimbo桌面 程序", closing), "RadioClosePro");
    closingRow->addWidget(RadioHidePro);
    closingRow->addWidget(RadioClosePro);
    closingRow->addStretch();
    page->addWidget(closing);

    QGroupBox* startup = Group("开机启动设置  ", DefaultSet);
    auto* startupColumn = new QVBoxLayout(startup);
    startupColumn->setContentsMargins(18, 6, 0, 4);
    RadioRunMain = Named(new QRadioButton("开机后自动打开 Nimbo桌面", startup), "RadioRunMain");
    RadioRunFu = Named(new QRadioButton("开机后以小悬浮窗形式启动Nimbo桌面", startup), "RadioRunFu");
    RadioRunNot = Named(new QRadioButton("开机后不启动Nimbo桌面", startup), "RadioRunNot");
    startupColumn->addWidget(RadioRunMain);
    startupColumn->addWidget(RadioRunFu);
    startupColumn->addWidget(RadioRunNot);
    page->addWidget(startup);
    // The trailing stretch keeps the groups packed at the top when the dialog is taller than they
    // need.
    page->addStretch();
}

void TFrmSet::InitButtons()
{
    // The base class skins the close and bottom buttons first, then both tab buttons take their
    // images from ImgTab. InitSet calls this override, and because showEvent also calls
    // InitButtons, it runs again at every show.
    TFrmTemp::InitButtons();
    LoadButtonBitmaps(ImgTab, BtnSet);
    LoadButtonBitmaps(ImgTab, BtnAbout);
}

void TFrmSet::FormCreate()
{
    try {
        // InitSet must come first, because LoadSet checks the stored search index against the list
        // InitSet filled.
        InitSet();
        LoadSet();
        // Reached only when both steps return, so loaded_ marks a complete load.
        loaded_ = true;
    } catch (const NimboError& error) {
        // The controls after the failing step keep no stored value; storing them would overwrite good
        // settings with blanks, so the dialog can only be closed.
        BtnOk->setEnabled(false);
        BtnOk->setToolTip("设置未能完整读取，不能保存。");
        ReportError(error.message());
    }
}

void TFrmSet::InitSet()
{
    InitButtons();
    BtnSet->setSelected(true);
    ComSearch->clear();
    const SearchEngines& engines = model_.searchEngines;
    // The engine count arrives as text and goes through StrToInt. A count of 0 leaves the list
    // empty, and setCurrentIndex(0) then selects nothing.
    const int count = StrToInt(engines.countText());
    for (int i = 0; i < count; ++i)
        ComSearch->addItem(engines.engine(i).title);
    // Row 0 is selected only until LoadSet sets the stored choice.
    ComSearch->setCurrentIndex(0);
}

void TFrmSet::LoadSet()
{
    const Settings& settings = model_.settings;
    CheckFu->setChecked(settings.showFloatOnClose());
    CheckUpdate->setChecked(settings.autoUpdateTicked());
    const int selected = StrToInt(model_.searchEngines.selectedText());
    // A stored index outside the list leaves nothing selected rather than a wrong engine; with 3
    // engines, 5 or -2 gives -1.
    ComSearch->setCurrentIndex(selected >= 0 && selected < ComSearch->count() ? selected : -1);
    EdtKey->setText(settings.hotKey());
    QuickKeyRow->load(settings);
    SetSelected(RadioHidePro, settings.hideToTray());
    // RadioClosePro is derived from RadioHidePro rather than read separately, so exactly one of
    // the pair is on.
    SetSelected(RadioClosePro, !RadioHidePro->isChecked());
    const StartMode run = settings.startMode();
    // Each startup radio comes from its own comparison. A StartMode matching none of the three,
    // such as Unset, leaves all three off, which SetSelected allows.
    SetSelected(RadioRunMain, run == StartMode::OpenMain);
    SetSelected(RadioRunFu, run == StartMode::FloatingOnly);
    SetSelected(RadioRunNot, run == StartMode::NoStart);
}

void TFrmSet::SetDefault()
{
    CheckFu->setChecked(true);
    CheckUpdate->setChecked(true);
    // The first engine when the list has any, and -1 otherwise.
    ComSearch->setCurrentIndex(ComSearch->count() > 0 ? 0 : -1);
    // The default is only placed in the field; it is stored only if OK saves it.
    EdtKey->setText("Ctrl+Alt+M");
    QuickKeyRow->setDefault();
    SetSelected(RadioHidePro, true);
    SetSelected(RadioClosePro, false);
    SetSelected(RadioRunMain, false);
    SetSelected(RadioRunFu, true);
    SetSelected(RadioRunNot, false);
}

void TFrmSet::SaveSet()
{
    // Each value goes to its file as soon as it is known: a failing write leaves the earlier ones stored.
    Settings& settings = model_.settings;
    settings.setShowFloatOnClose(CheckFu->isChecked());
    settings.setAutoUpdate(CheckUpdate->isChecked());
    // The engine choice goes to the search engines, not to Settings; -1 for no selection is passed
    // on as it is.
    model_.searchEngines.setSelected(ComSearch->currentIndex());
    // Trimmed so that spaces around the field's text are not stored.
    settings.setHotKey(EdtKey->text().trimmed());
    QuickKeyRow->save(settings);
    // Only RadioHidePro is stored; RadioClosePro is always its opposite.
    settings.setHideToTray(RadioHidePro->isChecked());
    // Unset remains when no startup radio is checked, for example after a load that matched none
    // of them.
    StartMode run = StartMode::Unset;
    if (RadioRunMain->isChecked())
        run = StartMode::OpenMain;
    if (RadioRunFu->isChecked())
        run = StartMode::FloatingOnly;
    // Only the "do not start" choice also calls RemoveAutoRun, and it does so at save time; the
    // other two choices call nothing extra here.
    if (RadioRunNot->isChecked()) {
        run = StartMode::NoStart;
        RemoveAutoRun();
    }
    settings.setStartMode(run);
}

void TFrmSet::BtnOkClick()
{
    // This repeats the disabled OK button: after a partial load, nothing is saved even if the
    // handler runs.
    if (!loaded_)
        return;
    SaveSet();
    // The confirmation is shown before accept() closes the dialog.
    ShowMsg(1, "修改成功，软件将在下次重启后功能生效！");
    accept();
}

void TFrmSet::BtnUpdateClick()
{
    StartUpdateCheck(true, model_.settings.installedVersion());
}

void TFrmSet::EdtKeyButtonClick()
{
    // The dialog has stored the key already; what it chose comes back to the field without another read.
    if (const std::optional<QString> chosen = EditHotKey(model_.settings, hotKeyInUse_, this))
        EdtKey->setText(*chosen);
}
