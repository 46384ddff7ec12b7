/*
 * Runs the work on a new thread while a local event loop, which holds back user input, keeps the
 * window painting until the thread finishes. A single-shot timer builds the busy dialog only if
 * the loop is still running after the delay. An exception is caught on the thread and thrown again
 * here after the thread is joined.
 */
#include "widgets/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace {

// Short reads finish without any dialog flashing up.
constexpr int DialogDelayMs = 400;

}  // namespace

void RunInBackground(QWidget* parent, const QString& caption, const std::function<void()>& work)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    std::unique_ptr<QProgressDialog> busy;
    QTimer showBusy;
    showBusy.setSingleShot(true);
    QObject::connect(&showBusy, &QTimer::timeout, &loop, [&busy, parent, &caption] {
        busy = std::make_unique<QProgressDialog>(caption, QString(), 0, 0, parent);
        busy->setObjectName(QStringLiteral("BusyDialog"));
        busy->setWindowTitle(caption);
        busy->setAccessibleName(caption);
        busy->setWindowModality(Qt::WindowModal);
        busy->setMinimumDuration(0);
        busy->show();
    });

    thread->start();
    showBusy.start(DialogDelayMs);
    // Input is held back rather than dropped: clicks made meanwhile reach the window once the work is done.
    if (!thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joining the thread before failure is read makes sure the lambda has stopped using its
    // references to work and failure.
    thread->wait();
    // The dialog is destroyed before any rethrow, so it never outlives this call.
    busy.reset();
    if (failure)
        std::rethrow_exception(failure);
}
