/*
 * Maps each SettingKey to its section and key name in config.ini, and reads or writes that one
 * value through a WatchedIniFile owned by this object. Typed accessors turn the stored text into
 * numbers, flags and start modes and back, with flags stored as "1" or "0". When the file reports
 * its text before and after a change, signalChanges looks up every known key in both texts and
 * emits changed for each value that differs. It then emits toolsChanged if the lines of [Tools]
 * differ.
 */
#include "core/settings/Settings.h"

#include <array>

#include "core/settings/Conversion.h"
#include "core/settings/IniText.h"
#include "core/settings/WatchedIniFile.h"

namespace {

// One row of the key table; section and name are string literals, so the pointers handed out stay
// valid for the whole program.
struct KeyName {
    SettingKey key;
    const char* section;
    const char* name;
};

// The one place that spells the keys of config.ini.
constexpr std::array<KeyName, 14> Keys{{
    {SettingKey::FloatTop, "App", "Top"},
    {SettingKey::FloatLeft, "App", "Left"},
    {SettingKey::UrlDate, "App", "UrlDate"},
    {SettingKey::InstalledVersion, "Update", "Ver"},
    {SettingKey::FirstStart, "Update", "IsFirst"},
    {SettingKey::AutoUpdate, "Options", "IsUpdate"},
    {SettingKey::StartMode, "Options", "RunSoftFlag"},
    {SettingKey::HotKey, "Options", "HotKey"},
    {SettingKey::ShowFloatOnClose, "Options", "IsShowFu"},
    {SettingKey::HideToTray, "Options", "IsHideOrClosePro"},
    {SettingKey::QuickKey, "Options", "QuickKey"},
    {SettingKey::QuickFuzzy, "Options", "QuickFuzzy"},
    {SettingKey::FavoritesImportPending, "Fav", "IsFirst"},
    {SettingKey::ToolCount, "Tools", "ItemCount"},
}};

// The table has a row for each of the 14 SettingKey values, so this search always returns before
// the unreachable marker.
const KeyName& NameOf(SettingKey key)
{
    for (const KeyName& entry : Keys) {
        if (entry.key == key)
            return entry;
    }
    Q_UNREACHABLE();
}

const char* ToolKeyName(ToolField field)
{
    switch (field) {
        case ToolField::Name:
            return "ItemName";
        case ToolField::Icon:
            return "ItemIco";
        case ToolField::Command:
            return "ItemExe";
    }
    Q_UNREACHABLE();
}

// Empty text means unset and gives nullopt; any other text goes to StrToInt unchanged.
std::optional<int> OptionalNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return StrToInt(text);
}

// Only the exact text "1" counts as on; "01" or "true" read as off.
bool IsOne(const QString& text)
{
    return text == QLatin1String("1");
}

// The stored form of a flag.
QString FlagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// file_ is a Qt child of this object, so it is deleted along with it, and the destructor can be
// defaulted.
Settings::Settings(const QString& filePath, QObject* parent)
    : QObject(parent), file_(new WatchedIniFile(filePath, this))
{
    connect(file_, &WatchedIniFile::changed, this, &Settings::signalChanges);
}

Settings::~Settings() = default;

QString Settings::filePath() const
{
    return file_->filePath();
}

void Settings::reload()
{
    file_->settle();
}

// Both texts go through the same parser that reads use. A change that leaves the parsed value
// equal, such as added quotes or blanks around it, emits nothing.
void Settings::signalChanges(const QByteArray& before, const QByteArray& after)
{
    for (const KeyName& entry : Keys) {
        if (IniValueIn(before, entry.section, entry.name) != IniValueIn(after, entry.section, entry.name))
            emit changed(entry.key);
    }
    // Any difference in the section's lines counts, even one that leaves every entry as it was: the list is
    // only shown again.
    if (IniSectionIn(before, "Tools") != IniSectionIn(after, "Tools"))
        emit toolsChanged();
}

void Settings::writeTogether(const std::function<void()>& writes)
{
    file_->writeAll(writes);
}

QString Settings::text(SettingKey key) const
{
    const KeyName& entry = NameOf(key);
    return file_->value(entry.section, entry.name);
}

void Settings::setText(SettingKey key, const QString& value)
{
    const KeyName& entry = NameOf(key);
    file_->write(QLatin1String(entry.section), QLatin1String(entry.name), value);
}

std::optional<int> Settings::floatTop() const
{
    return OptionalNumber(text(SettingKey::FloatTop));
}

std::optional<int> Settings::floatLeft() const
{
    return OptionalNumber(text(SettingKey::FloatLeft));
}

void Settings::setFloatPosition(int left, int top)
{
    // Top first, as the position has always been stored.
    writeTogether([this, left, top] {
        // If this write throws, Left is not written and the exception leaves writeTogether.
        setText(SettingKey::FloatTop, QString::number(top));
        setText(SettingKey::FloatLeft, QString::number(left));
    });
}

bool Settings::isFirstStart() const
{
    return IsOne(text(SettingKey::FirstStart));
}

void Settings::setFirstStartDone()
{
    setText(SettingKey::FirstStart, FlagText(false));
}

bool Settings::autoUpdateAllowed() const
{
    // Only "0" turns checks off, while autoUpdateTicked needs "1", so an empty value allows checks
    // while the box stays unticked.
    return text(SettingKey::AutoUpdate) != QLatin1String("0");
}

bool Settings::autoUpdateTicked() const
{
    return IsOne(text(SettingKey::AutoUpdate));
}

void Settings::setAutoUpdate(bool on)
{
    setText(SettingKey::AutoUpdate, FlagText(on));
}

StartMode Settings::startMode() const
{
    const QString stored = text(SettingKey::StartMode);
    if (stored == QLatin1String("0"))
        return StartMode::OpenMain;
    if (stored == QLatin1String("1"))
        return StartMode::FloatingOnly;
    if (stored == QLatin1String("2"))
        return StartMode::NoStart;
    // Empty, missing or any other text, "3" for example, reads as Unset.
    return StartMode::Unset;
}

void Settings::setStartMode(StartMode mode)
{
    QString stored;
    switch (mode) {
        case StartMode::OpenMain:
            stored = QStringLiteral("0");
            break;
        case StartMode::FloatingOnly:
            stored = QStringLiteral("1");
            break;
        case StartMode::NoStart:
            stored = QStringLiteral("2");
            break;
        // stored stays empty, so the key is written with an empty value rather than removed.
        case StartMode::Unset:
            break;
    }
    setText(SettingKey::StartMode, stored);
}

bool Settings::showFloatOnClose() const
{
    return IsOne(text(SettingKey::ShowFloatOnClose));
}

void Settings::setShowFloatOnClose(bool show)
{
    setText(SettingKey::ShowFloatOnClose, FlagText(show));
}

bool Settings::hideToTray() const
{
    return IsOne(text(SettingKey::HideToTray));
}

void Settings::setHideToTray(bool hide)
{
    setText(SettingKey::HideToTray, FlagText(hide));
}

bool Settings::favoritesImportPending() const
{
    return IsOne(text(SettingKey::FavoritesImportPending));
}

void Settings::setFavoritesImported()
{
    setText(SettingKey::FavoritesImportPending, FlagText(false));
}

QString Settings::toolValue(ToolField field, int index) const
{
    // The key is the field's name followed by the decimal index: Command with index 3 reads
    // ItemExe3 in [Tools].
    return file_->value("Tools", ToolKeyName(field) + QByteArray::number(index));
}

void Settings::setToolValue(ToolField field, int index, const QString& value)
{
    file_->write(QStringLiteral("Tools"), QLatin1String(ToolKeyName(field)) + QString::number(index), value);
}
