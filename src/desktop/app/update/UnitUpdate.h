#pragma once
#include <QString>
#include <QThread>
#include <memory>

class UpdateCheckTicket;

// One online update check on a thread of its own; it frees itself when it ends. Its notices are shown by the
// user-interface thread (ShowMsg hands them over) and the check waits until the user has closed them.
class TMyDownConfigThread final : public QThread {
    Q_OBJECT
public:
    TMyDownConfigThread(std::unique_ptr<UpdateCheckTicket> ticket, const QString& installedVersion);
    ~TMyDownConfigThread() override;

    // The user asked for this check (a later request while it runs may still make it tell its answer).
    const bool Interactive;

protected:
    void run() override;

private:
    std::unique_ptr<UpdateCheckTicket> ticket_;
    const QString installedVersion_;
};

// Starts one online update check in the background. interactive: the user asked, so "already current" is
// told. While a check runs another request is skipped (an interactive one makes the running check tell its
// answer). The release offered is compared with installedVersion ([Update] Ver). Returns whether a new check
// was started.
bool StartUpdateCheck(bool interactive, const QString& installedVersion);
