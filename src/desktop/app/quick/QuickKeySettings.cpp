/*
 * Builds the settings dialog's quick-launcher row and moves its two values between the widgets and
 * Settings. HotKeyCaptureEdit turns each key press into hotkey text through KeyName and
 * HotKeyText, and passes navigation keys on to the line edit. QuickKeySettings lays out the label,
 * that edit and the fuzzy-rules button. load, setDefault and save copy the hotkey text and the
 * parsed fuzzy rules between these widgets and Settings.
 */
#include "app/quick/QuickKeySettings.h"

#include "app/quick/FuzzyRulesButton.h"
#include "core/settings/Settings.h"
#include "logic/HotKeyText.h"
#include "logic/quick/FuzzySetting.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The key's name in the hotkey text, or empty when the hotkey cannot use it.
QString KeyName(int key)
{
    // Qt's codes for A–Z and 0–9 are consecutive, so the offset from the first code picks the
    // character: Qt::Key_C is two past Key_A and gives "C".
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar('A' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar('0' + (key - Qt::Key_0)));
    // Only F1 to F12 are named: Key_F5 - Key_F1 + 1 gives "F5". Any other key yields an empty
    // name, so pressing it changes nothing.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (key == Qt::Key_Space)
        return QStringLiteral("Space");
    return {};
}

}  // namespace

HotKeyCaptureEdit::HotKeyCaptureEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);  // typed text would not be a hotkey; the combination pressed is
    setPlaceholderText(QStringLiteral("按下新的组合键"));
}

void HotKeyCaptureEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Return ||
        key == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);  // focus moves and the dialog's own keys
        return;
    }
    // With a modifier held, Backspace or Delete falls through to KeyName, which has no name for
    // either, so the press is swallowed and the text stays.
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && modifiers == Qt::NoModifier) {
        clear();
        return;
    }
    const QString name = KeyName(key);
    // Only Ctrl, Shift and Alt are passed on; other modifiers held with the key are left out of
    // the text.
    if (!name.isEmpty())
        setText(HotKeyText(modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier,
                           modifiers & Qt::AltModifier, name));
    // The key is accepted even when it has no name, so keys such as the arrows do not reach
    // QLineEdit.
    event->accept();
}

QuickKeySettings::QuickKeySettings(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuickKeyRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(28, 0, 0, 0);
    key_ = new HotKeyCaptureEdit(this);
    key_->setObjectName(QStringLiteral("EdtQuickKey"));
    key_->setAccessibleName(QStringLiteral("快速启动热键"));
    key_->setMinimumWidth(150);
    auto* label = new QLabel(QStringLiteral("快速启动："), this);
    label->setBuddy(key_);
    fuzzy_ = new FuzzyRulesButton(this);
    fuzzy_->setObjectName(QStringLiteral("QuickFuzzyRules"));
    row->addWidget(label);
    row->addWidget(key_);
    row->addSpacing(12);
    row->addWidget(fuzzy_);
    row->addStretch();
}

void QuickKeySettings::load(const Settings& settings)
{
    const QString stored = settings.quickKey();
    // A stored key that is empty or only spaces shows QuickKeyDefault. Any other stored key is
    // shown untrimmed, and save trims it again.
    key_->setText(stored.trimmed().isEmpty() ? QuickKeyDefault : stored);
    fuzzy_->setRules(quick::ParseFuzzySetting(settings.quickFuzzy()).rules);
}

void QuickKeySettings::setDefault()
{
    key_->setText(QuickKeyDefault);
    fuzzy_->setRules(0);
}

void QuickKeySettings::save(Settings& settings) const
{
    settings.setQuickKey(key_->text().trimmed());
    // Only the parsed rules are written back, so items that ParseFuzzySetting ignored on load are
    // dropped from the setting at the next save.
    settings.setQuickFuzzy(quick::FormatFuzzySetting(fuzzy_->rules()));
}
