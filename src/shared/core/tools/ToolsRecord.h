#pragma once
#include <QString>

class Settings;

// The user's tools list in [Tools] of config.ini, shared by the main program and the runner.
// Entry i has the keys ItemName<i>, ItemIco<i> and ItemExe<i>; ItemCount holds the number of entries.
// Every value is read as the file holds it at that moment (core/settings/Settings.h): the other program may
// have written it a moment ago. Settings::toolsChanged tells when the list changed.

struct ToolEntry {
    QString name;  // hint of the tool button, shortened for its label
    QString icon;  // icon file relative to the application folder: "toolimgs\" + name + ".bmp"
    QString exe;   // the command line that starts the tool
};

class ToolsList final {
public:
    explicit ToolsList(Settings& settings) : settings_(settings) {}

    // ItemCount as the row and the add dialog take it: missing or not a number counts as 0 (the next append
    // then writes it back as a number).
    int count() const;
    // ItemCount as the runner takes it: anything but a decimal number throws the conversion error.
    int strictCount() const;

    ToolEntry entry(int index) const;
    // Writes ItemName, ItemIco and ItemExe of index, in this order, then ItemCount = index + 1; signalled
    // once.
    void write(int index, const ToolEntry& entry);
    // Writes the entry after the last one (count()).
    void append(const ToolEntry& entry) { write(count(), entry); }
    // Removes entry index: its icon file goes (only when it lies in "toolimgs"), the entries after it move
    // one place down and ItemCount becomes count() - 1; signalled once.
    void remove(int index);

    // What the runner's "添加收藏" does: n = ItemCount (strict), the icon file copied to "toolimgs\" +
    // title + ".bmp" (a failed copy is ignored, an unsafe title copies nothing), then entry n written.
    // Returns n.
    int appendRunnerTool(const QString& runnerFileName, const QString& url, int width, int height,
                         const QString& title, const QString& iconSource);

private:
    Settings& settings_;
};

// "toolimgs\" + name + ".bmp", as both writers store it.
QString ToolIconValue(const QString& name);
// The full path of a stored ItemIco value. The stored text uses "\" as in the files of every system.
QString ToolIconFile(const QString& iconValue);
// The icon folder, application folder + "toolimgs".
QString ToolIconFolder();

// A tool name may become a file name in "toolimgs": not empty, no path separator, no "..", no character the
// file systems refuse (control characters and <>:"/\|?*), no trailing dot or blank.
bool IsValidToolName(const QString& name);

// The caption of a tool's label: the first 8 bytes of the name in GBK (four Chinese characters or eight
// Latin letters), never half of a double-byte character.
QString ToolLabelText(const QString& name);

// The runner's argument as the main program starts it: "surl=%s;nwidth=%s;nheight=%s;stitle=%s;sIco=%s",
// unquoted (a blank or ";" in a value does not reach the runner in one piece).
QString MakeRunnerArgument(const QString& url, const QString& width, const QString& height,
                           const QString& title, const QString& icon);

// The runner's command line kept as a tool: its file name, one blank, then the argument with an empty sIco,
// so a runner started from the tools row offers no "添加收藏".
QString RunnerToolCommand(const QString& runnerFileName, const QString& url, int width, int height,
                          const QString& title);
