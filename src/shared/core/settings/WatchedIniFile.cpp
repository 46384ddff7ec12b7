#include "core/settings/WatchedIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "core/settings/IniFile.h"
#include "core/settings/IniText.h"

namespace {

// The file watch reports each write of the other program, and a tool entry is four writes: they are
// signalled once, a moment after the last.
constexpr int SettleMs = 50;

}  // namespace

WatchedIniFile::WatchedIniFile(const QString& filePath, QObject* parent)
    : QObject(parent), filePath_(filePath), watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this))
{
    settle_->setSingleShot(true);
    settle_->setInterval(SettleMs);
    signalled_ = bytes();
    connect(settle_, &QTimer::timeout, this, &WatchedIniFile::settle);
    // A writer renames a new file over the old one, so the watch is set again on whatever file has the name
    // now; while there is none, the folder's watch waits for one.
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        watch();
        settle_->start();
    });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (QFileInfo::exists(filePath_)) {
            watch();
            settle_->start();
        }
    });
    watch();
}

WatchedIniFile::~WatchedIniFile() = default;

void WatchedIniFile::watch()
{
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (QFileInfo::exists(filePath_)) {
        watcher_->addPath(filePath_);
        // The folder also holds the favourites' journal files, whose comings and goings are no concern here.
        if (!watcher_->directories().isEmpty())
            watcher_->removePaths(watcher_->directories());
    } else if (watcher_->directories().isEmpty() && QFileInfo(folder).isDir()) {
        watcher_->addPath(folder);
    }
}

const QByteArray& WatchedIniFile::bytes() const
{
    // The stamp is taken before the bytes: a write between the two leaves a stamp older than the bytes,
    // which only costs one more read next time, never a stale answer.
    const FileStamp stamp = StampOf(filePath_);
    if (stamp != stamp_ || !stamp.exists) {
        QFile file(filePath_);
        // Writers rename a whole new file over the old one, so an open file is always whole; an unreadable
        // one reads as missing.
        text_ = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        stamp_ = stamp;
        if (text_ != signalled_ && !settle_->isActive())
            settle_->start();
    }
    return text_;
}

QString WatchedIniFile::value(QByteArrayView section, QByteArrayView key) const
{
    return FromGbk(IniValueIn(bytes(), section, key));
}

void WatchedIniFile::write(const QString& section, const QString& key, const QString& value)
{
    // A refused write has changed nothing of ours, but the other program's writes seen meanwhile are
    // signalled all the same.
    try {
        WriteIniValue(section, key, value, filePath_);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

void WatchedIniFile::writeAll(const std::function<void()>& writes)
{
    ++batch_;
    try {
        writes();
    } catch (...) {
        --batch_;
        settle();
        throw;
    }
    --batch_;
    settle();
}

void WatchedIniFile::settle()
{
    if (batch_ > 0)
        return;
    settle_->stop();
    bytes();
    settle_->stop();
    if (text_ == signalled_)
        return;
    const QByteArray before = std::exchange(signalled_, text_);
    emit changed(before, signalled_);
}
