/*
 * Runs ReadChromiumPages for one user-data folder on a worker thread and emits pagesRead with the
 * result and the time the read began. After each read it watches the files that the read returned,
 * and a change to any of them restarts a 200 ms timer so that several writes lead to one read.
 * Only one read runs at a time: a request made during a read sets readAgain_, and onRead then
 * drops the stale result and reads again. stop clears folder_, which every step checks.
 */
#include "app/probe/ChromiumPageLookup.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The browser writes a file in several steps; one read after the last of them.
constexpr int SettleMs = 200;
}  // namespace

ChromiumPageLookup::ChromiumPageLookup(QObject* parent)
    : QObject(parent),
      running_(new QFutureWatcher<ChromiumPages>(this)),
      files_(new QFileSystemWatcher(this)),
      settle_(new QTimer(this)),
      recheck_(new QTimer(this))
{
    recheck_->setSingleShot(true);
    connect(recheck_, &QTimer::timeout, this, &ChromiumPageLookup::startRead);
    settle_->setSingleShot(true);
    settle_->setInterval(SettleMs);
    connect(settle_, &QTimer::timeout, this, &ChromiumPageLookup::startRead);
    // Each change restarts the timer, so changes at 0, 150 and 300 ms lead to a single read at 500
    // ms.
    connect(files_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
    connect(running_, &QFutureWatcher<ChromiumPages>::finished, this, &ChromiumPageLookup::onRead);
}

ChromiumPageLookup::~ChromiumPageLookup()
{
    // The read in progress only touches its own copies; its result has no one to go to.
    running_->waitForFinished();
}

void ChromiumPageLookup::lookUp(const QString& userDataFolder)
{
    folder_ = userDataFolder;
    startRead();
}

void ChromiumPageLookup::readAgainIn(int ms)
{
    if (!folder_.isEmpty())
        recheck_->start(ms);
}

void ChromiumPageLookup::stop()
{
    folder_.clear();
    readAgain_ = false;
    settle_->stop();
    recheck_->stop();
    if (!files_->files().isEmpty())
        files_->removePaths(files_->files());
}

void ChromiumPageLookup::startRead()
{
    if (folder_.isEmpty())
        return;
    if (running_->isRunning()) {
        readAgain_ = true;
        return;
    }
    // Taken before the read starts, so the time handed on is never later than the data read.
    readAt_ = QDateTime::currentDateTimeUtc();
    running_->setFuture(QtConcurrent::run(ReadChromiumPages, folder_));
}

void ChromiumPageLookup::onRead()
{
    if (folder_.isEmpty())
        return;  // stopped meanwhile
    if (readAgain_) {
        readAgain_ = false;
        startRead();
        return;
    }
    const ChromiumPages pages = running_->result();
    // The watch list is replaced with each result, so only the files of the latest read trigger
    // another read.
    if (!files_->files().isEmpty())
        files_->removePaths(files_->files());
    if (!pages.files.isEmpty())
        files_->addPaths(pages.files);
    emit pagesRead(pages, readAt_);
}
