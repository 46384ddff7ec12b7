#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// Our own page for a web page that could not be loaded, laid over the web view in place of the engine's
// English one: a heading, the address, the reason and "重试". Plain widgets, so a screen reader reads every
// line and the button works by keyboard and by assistive technology like any other.
class LoadErrorPanel final : public QWidget {
    Q_OBJECT
public:
    explicit LoadErrorPanel(QWidget* parent);

    void SetFailure(const QString& heading, const QString& address, const QString& reason);

    QLabel* Heading;
    QLabel* Address;
    QLabel* Reason;
    QPushButton* BtnRetry;

signals:
    void retryRequested();
};
