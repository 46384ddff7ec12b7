#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class Settings;

// The hotkey dialog: composes the settings text from three modifier boxes and a key list and writes it to
// [Options] HotKey when confirmed. It starts from the hotkey the floating window parsed at program start.
// Created, shown modally and freed by its caller, which reads IsOk and Chosen afterwards.
class TFrmHotKey final : public QDialog {
    Q_OBJECT
public:
    // keyIndex: into HotKeyNames (1..48), 0 = no key selected.
    TFrmHotKey(Settings& settings, bool ctrl, bool shift, bool alt, int keyIndex, QWidget* parent = nullptr);

    bool IsOk = false;  // true once the user confirmed with OK
    QString Chosen;     // the text stored then

private:
    void BtnOkClick();

    QCheckBox* CheckCtrl;
    QCheckBox* CheckShift;
    QCheckBox* CheckAlt;
    QComboBox* ComHotKey;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    Settings& settings_;
};
