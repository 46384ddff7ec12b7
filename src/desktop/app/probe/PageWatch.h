#pragma once
#include <QObject>
#include <QString>

class IePageProbe;
class QTimer;

namespace platform {
class PointerMotion;
}  // namespace platform

// Keeps IeUrl and IeTitle on the web page last seen under the pointer, for the floating window's "收藏网址".
// Where the system tells of the pointer's motion the probe looks once the pointer has moved and asks a page
// under the resting pointer again once a second; elsewhere it looks ten times a second (TimerPageWatch).
class PageWatch final : public QObject {
    Q_OBJECT
public:
    explicit PageWatch(QObject* parent);
    ~PageWatch() override;

    void StartPageWatch();
    const IePageProbe* probe() const { return probe_; }

    // The address and title of the web page last seen under the pointer; the quick add may clear them.
    QString IeUrl;
    QString IeTitle;

private:
    void WatchPage();

    IePageProbe* probe_;
    platform::PointerMotion* pointerMotion_;
    QTimer* TimerPageWatch;
    QTimer* pageSettle_;  // the pointer moved: look once the motion events of a moment are in
};
