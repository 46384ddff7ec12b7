#pragma once
#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

#include "logic/browsers/BrowserWindows.h"

class QWidget;
class ChromiumPageLookup;
struct ChromiumPages;
namespace platform {
class AccessiblePageReader;
}

// The page probe: finds the web page under the mouse pointer, in one of our own web views, in a runner
// window or in a browser's window, and reads its title and address. Runs on the user-interface thread.
class IePageProbe final : public QObject {
    Q_OBJECT
public:
    // How often a runner under a resting pointer is asked again, so a page that changes there is seen.
    static constexpr int RunnerAskAgainMs = 1000;

    explicit IePageProbe(QObject* parent = nullptr);
    ~IePageProbe() override;

    // Over a page, overwrites title and url with its title and address; anything else leaves both as they
    // are, so they keep the last page seen. While the pointer rests the window under it is not looked up
    // again: our own web view there is read every time (a few property reads), a runner is asked again at
    // most about once a second. A browser window's title is read every time (one property read); its page's
    // address is looked up once per page, without waiting: title goes out at once with an empty url, and
    // pageCompleted brings the address later.
    void GetIePage(QString& url, QString& title);

    // The pointer rests on a window whose page may change: ours, a runner's or a browser's.
    bool restsOnPage() const;

signals:
    // The address of the browser page GetIePage reported last, once it is known (with the page's title as
    // the browser tells it). Never for a page GetIePage has reported another page after.
    void pageCompleted(const QString& url, const QString& title);

private:
    enum class RunnerAnswer { NotARunner, Answered, Silent };
    // A browser window under the pointer, and the page it showed when GetIePage last reported it.
    struct BrowserPage {
        quint64 window = 0;
        qint64 pid = 0;
        QString instanceName;
        QString className;
        BrowserWindow kind;
        QString windowTitle;
        QDateTime titleSeen;
        bool complete = false;
        QString url;  // the address pageCompleted gave
    };

    void findPageUnder(const QPoint& position);
    RunnerAnswer queryRunner(qint64 pid, QString& url, QString& title);
    void readBrowserWindow(QString& url, QString& title);
    void lookUpAddress();
    void onChromiumPages(const ChromiumPages& pages, const QDateTime& readAt);
    void onAccessiblePage(quint64 window, const QString& title, const QString& url);
    void complete(const QString& url, const QString& title);

    QPoint lastPosition_;
    bool probed_ = false;
    QPointer<QWidget> view_;               // our web view under the pointer
    qint64 runner_ = 0;                    // the runner process whose window is under the pointer
    std::optional<qint64> runnerAskedAt_;  // MonotonicMs() when runner_ was last asked
    qint64 silentRunner_ = 0;  // a runner that did not answer, not asked again until the pointer leaves it
    BrowserPage browser_;      // the browser window under the pointer; window 0: none
    BrowserPage reported_;     // the browser page last reported; window 0: the last page was not a browser's
    platform::AccessiblePageReader* accessible_ = nullptr;
    std::optional<qint64> accessibleAskedAt_;  // MonotonicMs() when the accessibility tree was last asked
    ChromiumPageLookup* chromium_ = nullptr;
};
