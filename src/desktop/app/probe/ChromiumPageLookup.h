#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

#include "logic/browsers/ChromiumPages.h"

class QFileSystemWatcher;
class QTimer;
template <typename T>
class QFutureWatcher;

// Reads a Chromium-family browser's pages from its profile files on a pool thread, so the user-interface
// thread never waits on the disk, and reads them again whenever one of the files read changes (the browser
// writes its session a few seconds after a page commits, its history a few seconds later), until stopped.
class ChromiumPageLookup final : public QObject {
    Q_OBJECT
public:
    explicit ChromiumPageLookup(QObject* parent = nullptr);
    ~ChromiumPageLookup() override;

    void lookUp(const QString& userDataFolder);
    // Reads once more after the delay, for a change the browser has yet to write.
    void readAgainIn(int ms);
    void stop();

signals:
    // readAt: when the read began; the files were at least that new.
    void pagesRead(const ChromiumPages& pages, const QDateTime& readAt);

private:
    void startRead();
    void onRead();

    QString folder_;
    QDateTime readAt_;
    bool readAgain_ = false;
    QFutureWatcher<ChromiumPages>* running_ = nullptr;
    QFileSystemWatcher* files_ = nullptr;
    QTimer* settle_ = nullptr;
    QTimer* recheck_ = nullptr;
};
