#pragma once
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QString>

class QWidget;

// The page probe: finds the web page under the mouse pointer, in one of our own web views or in a runner
// window, and reads its title and address. Runs on the user-interface thread.
class IePageProbe final {
public:
    // Over a page, overwrites title and url with its title and address; anything else leaves both as they
    // are, so they keep the last page seen. While the pointer rests the window under it is not looked up
    // again: our own web view there is read every time (a few property reads), a runner is asked again at
    // most about once a second.
    void GetIePage(QString& url, QString& title);

private:
    enum class RunnerAnswer { NotARunner, Answered, Silent };
    void findPageUnder(const QPoint& position);
    RunnerAnswer queryRunner(qint64 pid, QString& url, QString& title);

    QPoint lastPosition_;
    bool probed_ = false;
    QPointer<QWidget> view_;     // our web view under the pointer
    qint64 runner_ = 0;          // the runner process whose window is under the pointer
    QElapsedTimer runnerAsked_;  // when runner_ was last asked; invalid: not yet
    qint64 silentRunner_ = 0;    // a runner that did not answer, not asked again until the pointer leaves it
};
