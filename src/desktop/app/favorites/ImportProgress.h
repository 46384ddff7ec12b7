#pragma once
#include <QElapsedTimer>
#include <memory>

class QProgressDialog;

// Progress of the favourites import: nothing for a short import, a busy dialog once it has taken a second.
class ImportProgressDisplay final {
public:
    ImportProgressDisplay();
    ~ImportProgressDisplay();
    void Update(int imported);

private:
    QElapsedTimer started_;
    qint64 lastPaint_ = 0;
    std::unique_ptr<QProgressDialog> dialog_;
};
