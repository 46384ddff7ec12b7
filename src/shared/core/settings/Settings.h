#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class WatchedIniFile;

// Every value of config.ini that either program uses, by what it means.
enum class SettingKey {
    FloatTop,                // [App] Top: the floating window's top edge
    FloatLeft,               // [App] Left: its left edge
    UrlDate,                 // [App] UrlDate: the date of first use, "yyyymmdd"
    InstalledVersion,        // [Update] Ver
    FirstStart,              // [Update] IsFirst: "1" before the first start has run
    AutoUpdate,              // [Options] IsUpdate
    StartMode,               // [Options] RunSoftFlag
    HotKey,                  // [Options] HotKey: the main window's global hotkey
    ShowFloatOnClose,        // [Options] IsShowFu
    HideToTray,              // [Options] IsHideOrClosePro
    QuickKey,                // [Options] QuickKey: the quick launcher's hotkey
    QuickFuzzy,              // [Options] QuickFuzzy: the fuzzy pinyin rules switched on
    FavoritesImportPending,  // [Fav] IsFirst: "1" until the browser's favourites have been imported once
    ToolCount,               // [Tools] ItemCount
};

// The three values of a tool entry of [Tools], each stored under its name and the entry's index.
enum class ToolField {
    Name,     // ItemName<n>
    Icon,     // ItemIco<n>
    Command,  // ItemExe<n>
};

// What [Options] RunSoftFlag asks of a start with the system.
enum class StartMode {
    Unset,         // empty or anything else: nothing is selected in the dialog, nothing registered
    OpenMain,      // "0"
    FloatingOnly,  // "1": starts as the floating window and registers the autostart entry
    NoStart,       // "2"
};

// config.ini, the settings file both programs share, known key by key: the one place that spells its keys.
//
// Every value is answered from the file as it is at that moment (core/settings/WatchedIniFile.h), and every
// write goes to the file at once, in place and under its lock (GBK, CR LF, other keys and unknown sections
// untouched); a write the system refuses throws NimboError("Unable to write to <path>"), or "磁盘空间不足，
// 未能保存 <path>" when the disk is full, and leaves the file as it was. changed() tells
// which values differ, each once: right away for our own writes, a moment later for the other program's.
//
// The accessors apply the conversions each value's readers have always applied; text() gives the stored
// text as it is. Used on the thread that made it.
class Settings final : public QObject {
    Q_OBJECT
public:
    explicit Settings(const QString& filePath, QObject* parent = nullptr);
    ~Settings() override;

    QString filePath() const;

    // Signals now what the other program changed. Its window message may arrive before the file watch has
    // told us; the receiver calls this.
    void reload();

    // The stored text, "" when the file, section or key is missing.
    QString text(SettingKey key) const;
    // Stores the text; throws NimboError when the system refuses the write.
    void setText(SettingKey key, const QString& value);

    // [App] Top and Left: empty means the default place (nullopt); anything else must be a decimal number
    // or throws the conversion error.
    std::optional<int> floatTop() const;
    std::optional<int> floatLeft() const;
    void setFloatPosition(int left, int top);

    QString urlDate() const { return text(SettingKey::UrlDate); }
    void setUrlDate(const QString& date) { setText(SettingKey::UrlDate, date); }

    QString installedVersion() const { return text(SettingKey::InstalledVersion); }
    void setInstalledVersion(const QString& version) { setText(SettingKey::InstalledVersion, version); }

    // Exactly "1": this is the first start; it stores "0" itself.
    bool isFirstStart() const;
    void setFirstStartDone();

    // Automatic update checks run for every value but "0"; the settings dialog ticks its box only for "1".
    bool autoUpdateAllowed() const;
    bool autoUpdateTicked() const;
    void setAutoUpdate(bool on);

    StartMode startMode() const;
    // Unset stores an empty value, as a dialog with no choice selected does.
    void setStartMode(StartMode mode);

    QString hotKey() const { return text(SettingKey::HotKey); }
    void setHotKey(const QString& key) { setText(SettingKey::HotKey, key); }

    // Exactly "1": closing the main window shows the floating window again.
    bool showFloatOnClose() const;
    void setShowFloatOnClose(bool show);

    // Exactly "1": the settings dialog selects "hide to the tray".
    bool hideToTray() const;
    void setHideToTray(bool hide);

    QString quickKey() const { return text(SettingKey::QuickKey); }
    void setQuickKey(const QString& key) { setText(SettingKey::QuickKey, key); }
    QString quickFuzzy() const { return text(SettingKey::QuickFuzzy); }
    void setQuickFuzzy(const QString& rules) { setText(SettingKey::QuickFuzzy, rules); }

    // Exactly "1": the browser's favourites are still to be imported.
    bool favoritesImportPending() const;
    void setFavoritesImported();

    // [Tools]: the entries' values (core/tools/ToolsRecord.h gives them meaning; the count is ToolCount).
    QString toolValue(ToolField field, int index) const;
    void setToolValue(ToolField field, int index, const QString& value);
    // Several writes, signalled together once all have been made (or the first has failed).
    void writeTogether(const std::function<void()>& writes);

signals:
    void changed(SettingKey key);
    // Some value of [Tools] differs: its count or an entry below the count.
    void toolsChanged();

private:
    void signalChanges(const QByteArray& before, const QByteArray& after);

    WatchedIniFile* file_;
};
