#pragma once
#include "app/AppModel.h"
#include "app/dialogs/UnitTemp.h"
#include "logic/HotKeyText.h"

class ButtonEdit;
class QuickKeySettings;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The settings dialog: loads its controls from the settings and the search engines when created and stores
// them only on "确定". Created, shown modally and freed by whoever opens it. It has the frame of the skinned
// dialogs.
class TFrmSet final : public TFrmTemp {
    Q_OBJECT
public:
    // hotKeyInUse: the hotkey as the floating window parsed it at start, where the hotkey dialog starts;
    // without one nothing is ticked or selected there.
    explicit TFrmSet(AppModel model, HotKeyChoice hotKeyInUse = {}, QWidget* parent = nullptr);

    SkinButton* BtnSet;    // "常规设置", pressed
    SkinButton* BtnAbout;  // "关于我们", hidden
    QStackedWidget* Notebook1;
    QWidget* DefaultSet;
    QWidget* OtherSet;
    QCheckBox* CheckFu;
    QCheckBox* CheckUpdate;
    QPushButton* BtnUpdate;
    QComboBox* ComSearch;
    ButtonEdit* EdtKey;
    QuickKeySettings* QuickKeyRow;
    QRadioButton* RadioHidePro;
    QRadioButton* RadioClosePro;
    QRadioButton* RadioRunMain;
    QRadioButton* RadioRunFu;
    QRadioButton* RadioRunNot;
    QPixmap ImgTab;  // strip for BtnSet and BtnAbout

    void InitSet();
    void LoadSet();
    void SetDefault();  // the defaults into the controls; nothing is stored
    void SaveSet();

    // False when loading stopped part-way: "确定" is then disabled, so controls that were never loaded
    // cannot overwrite the stored values.
    bool IsLoaded() const { return loaded_; }

protected:
    void InitButtons() override;

private:
    void buildPage();
    void FormCreate();
    void BtnOkClick();
    void BtnUpdateClick();
    void EdtKeyButtonClick();

    AppModel model_;
    const HotKeyChoice hotKeyInUse_;
    bool loaded_ = false;
};
