#include "core/tools/ToolsRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/system/Folders.h"
#include "core/system/WholeFile.h"

namespace {
// A tool's picture is a small bitmap; a larger file is not taken.
constexpr qint64 MostIconBytes = 16 * 1024 * 1024;
}  // namespace

int ToolsList::count() const
{
    try {
        return qMax(0, strictCount());
    } catch (const NimboError&) {
        return 0;
    }
}

int ToolsList::strictCount() const
{
    return StrToInt(settings_.text(SettingKey::ToolCount));
}

ToolEntry ToolsList::entry(int index) const
{
    return {settings_.toolValue(ToolField::Name, index), settings_.toolValue(ToolField::Icon, index),
            settings_.toolValue(ToolField::Command, index)};
}

void ToolsList::write(int index, const ToolEntry& entry)
{
    settings_.writeTogether([this, index, &entry] {
        settings_.setToolValue(ToolField::Name, index, entry.name);
        settings_.setToolValue(ToolField::Icon, index, entry.icon);
        settings_.setToolValue(ToolField::Command, index, entry.exe);
        settings_.setText(SettingKey::ToolCount, QString::number(index + 1));
    });
}

void ToolsList::remove(int index)
{
    const int total = count();
    if (index < 0 || index >= total)
        return;
    // The stored icon value comes from a file the user can edit: only a picture inside our icon folder is
    // ever removed, whatever the value points at.
    const QFileInfo icon(ToolIconFile(settings_.toolValue(ToolField::Icon, index)));
    const QString folder = QFileInfo(ToolIconFolder()).canonicalFilePath();
    if (icon.isFile() && !folder.isEmpty() && QFileInfo(icon.canonicalFilePath()).path() == folder)
        QFile::remove(icon.canonicalFilePath());
    settings_.writeTogether([this, index, total] {
        for (int j = index; j <= total - 2; ++j) {
            for (const ToolField field : {ToolField::Name, ToolField::Icon, ToolField::Command})
                settings_.setToolValue(field, j, settings_.toolValue(field, j + 1));
        }
        settings_.setText(SettingKey::ToolCount, QString::number(total - 1));
    });
}

int ToolsList::appendRunnerTool(const QString& runnerFileName, const QString& url, int width, int height,
                                const QString& title, const QString& iconSource)
{
    const int n = strictCount();
    const QString iconValue = ToolIconValue(title);
    if (IsValidToolName(title) && !iconSource.isEmpty()) {
        EnsureFolder(ToolIconFolder());
        const QString target = ToolIconFile(iconValue);
        // The copy replaces an older picture of the same name, whole or not at all, with the permissions of a
        // new file of the user's (not the source's); a failure leaves the entry without a new picture.
        QFile source(iconSource);
        if (QFileInfo(iconSource).isFile() && source.size() <= MostIconBytes &&
            source.open(QIODevice::ReadOnly)) {
            const QByteArray picture = source.readAll();
            const FileWriteResult stored =
                ReplaceFileWhole(target, picture, {QFileDevice::ReadOwner | QFileDevice::WriteOwner});
            if (!stored.ok())
                qWarning("%s", qPrintable(FileWriteMessage(stored, target, target + QStringLiteral(": "))));
        }
    }
    write(n, {title, iconValue, RunnerToolCommand(runnerFileName, url, width, height, title)});
    return n;
}

QString ToolIconValue(const QString& name)
{
    return QStringLiteral("toolimgs\\") + name + QStringLiteral(".bmp");
}

QString ToolIconFile(const QString& iconValue)
{
    QString relative = iconValue;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return GetAppPath() + relative;
}

QString ToolIconFolder()
{
    return GetAppPath() + QStringLiteral("toolimgs");
}

bool IsValidToolName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c))
            return false;
    }
    // The systems that refuse these silently drop them, so two names would share one file.
    return !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

QString ToolLabelText(const QString& name)
{
    constexpr int MaxBytes = 8;
    QString caption;
    int bytes = 0;
    for (qsizetype pos = 0; pos < name.size();) {
        // One character at a time, so a pair of surrogates or a double-byte character is kept or cut whole.
        const qsizetype length = name[pos].isHighSurrogate() && pos + 1 < name.size() ? 2 : 1;
        const QString character = name.mid(pos, length);
        bytes += int(ToGbk(character).size());
        if (bytes > MaxBytes)
            break;
        caption += character;
        pos += length;
    }
    return caption;
}

QString MakeRunnerArgument(const QString& url, const QString& width, const QString& height,
                           const QString& title, const QString& icon)
{
    return QStringLiteral("surl=%1;nwidth=%2;nheight=%3;stitle=%4;sIco=%5")
        .arg(url, width, height, title, icon);
}

QString RunnerToolCommand(const QString& runnerFileName, const QString& url, int width, int height,
                          const QString& title)
{
    return runnerFileName + QLatin1Char(' ') +
           MakeRunnerArgument(url, QString::number(width), QString::number(height), title, QString());
}
