/*
 * Reads and writes the [Search] section of one ini file through a WatchedIniFile it owns, and
 * passes that file's changed signal on. Text getters return values as stored, numeric getters turn
 * blank into 0, and engine(index) reads the keys ending in that index.
 */
#include "logic/SearchEngines.h"

#include "core/settings/Conversion.h"
#include "core/settings/WatchedIniFile.h"

namespace {

constexpr QByteArrayView Section = "Search";

int NumberOrZero(const QString& text)
{
    // Only an empty or all-blank value becomes 0; any other text goes to StrToInt as read, which
    // may throw.
    return text.trimmed().isEmpty() ? 0 : StrToInt(text);
}

}  // namespace

SearchEngines::SearchEngines(const QString& filePath, QObject* parent)
    : QObject(parent), file_(new WatchedIniFile(filePath, this))
{
    connect(file_, &WatchedIniFile::changed, this, &SearchEngines::changed);
}

SearchEngines::~SearchEngines() = default;

QString SearchEngines::filePath() const
{
    return file_->filePath();
}

QString SearchEngines::countText() const
{
    return file_->value(Section, "Count");
}

QString SearchEngines::selectedText() const
{
    return file_->value(Section, "IsSelect");
}

int SearchEngines::count() const
{
    return NumberOrZero(countText());
}

int SearchEngines::selected() const
{
    return NumberOrZero(selectedText());
}

SearchEngine SearchEngines::engine(int index) const
{
    const QByteArray n = QByteArray::number(index);
    // Index 2 reads title2, titleBtn2 and url2; the index is not checked against Count.
    return {file_->value(Section, "title" + n), file_->value(Section, "titleBtn" + n),
            file_->value(Section, "url" + n)};
}

void SearchEngines::setSelected(int index)
{
    file_->write(QStringLiteral("Search"), QStringLiteral("IsSelect"), QString::number(index));
}
