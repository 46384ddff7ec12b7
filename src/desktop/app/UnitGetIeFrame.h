#pragma once
#include <QPoint>
#include <QString>

// The page probe: finds the web page under the mouse pointer, in one of our own web views or in a runner
// window, and reads its title and address. Runs on the user-interface thread.
class IePageProbe final {
public:
    // Over a page, overwrites title and url with its title and address; anything else leaves both as they
    // are, so they keep the last page seen. Costs next to nothing while the pointer rests.
    void GetIePage(QString& url, QString& title);

private:
    bool queryRunner(qint64 pid, QString& url, QString& title);

    QPoint lastPosition_;
    bool probed_ = false;
    qint64 silentRunner_ = 0;  // a runner that did not answer, not asked again until the pointer leaves it
};
