#include "app/UnitUpdate.h"

#include <QFile>
#include <QFileInfo>

#include "core/system/Download.h"
#include "core/system/Messages.h"
#include "logic/UpdateCheck.h"
#include "platform/ProgramName.h"
#include "platform/SystemRoutines.h"

namespace {

void StartUpdater(const QString& program)
{
    // Missing after a complete pass: nothing to start, and nothing to tell.
    QFileInfo updater(program);
    if (!updater.isFile())
        return;
    // A release file arrives over HTTP without permission bits; the updater must still be runnable.
    if (!updater.isExecutable()) {
        QFile::setPermissions(program,
                              QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    RunProgram(program);
}

UpdateSteps RealSteps()
{
    UpdateSteps steps;
    steps.download = &DownloadFile;
    steps.notify = [](const QString& text) { ShowMsg(1, text); };
    steps.startUpdater = &StartUpdater;
    steps.updaterName = platform::ProgramFileName(QStringLiteral("Update"));
    return steps;
}

}  // namespace

TMyDownConfigThread::TMyDownConfigThread(std::unique_ptr<UpdateCheckTicket> ticket)
    : Interactive(ticket && ticket->interactive()), ticket_(std::move(ticket))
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
        RunUpdateCheck(*ticket_, RealSteps());
    } catch (...) {
    }
    ticket_.reset();  // the next check may start as soon as this one has finished its work
}

bool StartUpdateCheck(bool interactive)
{
    std::unique_ptr<UpdateCheckTicket> ticket = UpdateCheckTicket::Claim(interactive);
    if (!ticket)
        return false;
    // Owned by itself: it is deleted on the user-interface thread once its run has ended.
    auto* thread = new TMyDownConfigThread(std::move(ticket));
    thread->start();
    return true;
}
