#include "app/update/UnitUpdate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <atomic>

#include "core/settings/AppPath.h"
#include "core/settings/DataFolder.h"
#include "core/system/Download.h"
#include "core/system/Messages.h"
#include "logic/ReleaseFiles.h"
#include "logic/UpdateCheck.h"
#include "platform/ProgramName.h"
#include "platform/SystemRoutines.h"

namespace {

// Set once the program is quitting: a running check then downloads, shows and starts nothing more. A notice
// handed to the user-interface thread after its loop has ended would never come back.
std::atomic<bool> quitting{false};

// The running check, so that quitting can wait for it: it must not go on inside a dying application.
QPointer<TMyDownConfigThread> runningCheck;

// How long quitting waits for a check in the middle of a download.
constexpr unsigned long QuitWaitMs = 3000;

void StopRunningCheckOnQuit()
{
    quitting = true;
    if (runningCheck)
        runningCheck->wait(QuitWaitMs);
}

// The new-version notice with "确定" (the default) and "稍后"; Escape and the close button are "稍后".
bool OfferNewRelease(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* take = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* later = box.addButton(QStringLiteral("稍后"), QMessageBox::RejectRole);
    box.setDefaultButton(take);
    box.setEscapeButton(later);
    box.exec();
    return box.clickedButton() == take;
}

UpdateSteps RealSteps(const QString& installedVersion)
{
    UpdateSteps steps;
    steps.installedVersion = installedVersion;
    steps.fetch = [](const QString& relativePath, QByteArray& body, qint64 maxBytes) {
        return !quitting && DownloadBytes(relativePath, body, maxBytes);
    };
    steps.fetchRelease = [](const QString& relativePath, qint64 size, const QByteArray& sha256Hex,
                            const QString& target) {
        return !quitting && DownloadReleaseFile(relativePath, size, sha256Hex, target);
    };
    steps.notify = [](const QString& text) {
        if (!quitting)
            ShowMsg(1, text);
    };
    steps.offer = [](const QString& text) {
        // Asked by the user-interface thread; the check waits for the answer. Closing the box is "稍后".
        const auto ask = [&text] { return OfferNewRelease(text); };
        if (quitting)
            return false;
        QCoreApplication* app = QCoreApplication::instance();
        if (QThread::currentThread() == app->thread())
            return ask();
        bool take = false;
        QMetaObject::invokeMethod(app, ask, Qt::BlockingQueuedConnection, &take);
        return take && !quitting;
    };
    // The check has just verified the file and made it executable; it is started by that exact path.
    steps.startUpdater = [](const QString& program) {
        if (!quitting)
            RunProgram(program);
    };
    steps.updaterName = platform::ProgramFileName(QStringLiteral("Update"));
    steps.packaged = QFile::exists(GetProgramPath() + QLatin1String(InstalledMarkerName));
    return steps;
}

}  // namespace

TMyDownConfigThread::TMyDownConfigThread(std::unique_ptr<UpdateCheckTicket> ticket,
                                         const QString& installedVersion)
    : Interactive(ticket && ticket->interactive()),
      ticket_(std::move(ticket)),
      installedVersion_(installedVersion)
{
    setObjectName(QStringLiteral("TMyDownConfigThread"));
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TMyDownConfigThread::~TMyDownConfigThread() = default;

void TMyDownConfigThread::run()
{
    if (!ticket_)
        return;
    // An error inside the check ends it without a word, like any failure of an automatic check.
    try {
        RunUpdateCheck(*ticket_, RealSteps(installedVersion_));
    } catch (...) {
    }
    ticket_.reset();  // the next check may start as soon as this one has finished its work
}

bool StartUpdateCheck(bool interactive, const QString& installedVersion)
{
    std::unique_ptr<UpdateCheckTicket> ticket = UpdateCheckTicket::Claim(interactive);
    if (!ticket)
        return false;
    if (quitting)
        return false;
    static const bool watchingQuit = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &StopRunningCheckOnQuit);
        return true;
    }();
    Q_UNUSED(watchingQuit);
    // Owned by itself: it is deleted on the user-interface thread once its run has ended.
    auto* thread = new TMyDownConfigThread(std::move(ticket), installedVersion);
    runningCheck = thread;
    thread->start();
    return true;
}
