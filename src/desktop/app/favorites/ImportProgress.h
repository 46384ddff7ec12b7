#pragma once
#include <QString>
#include <memory>

class QProgressDialog;

// Progress of a favourites import: nothing for a short import, a dialog once it has taken a second.
class ImportProgressDisplay final {
public:
    // The first-run import: the total is unknown and the import cannot be stopped.
    ImportProgressDisplay();
    // An import the user started: a bar up to total, and a cancel button when cancellable.
    ImportProgressDisplay(int total, bool cancellable);
    ~ImportProgressDisplay();

    // False once the user cancelled.
    bool Update(int imported);
    bool Cancelled() const { return cancelled_; }

private:
    qint64 started_ = 0;  // on the program's clock
    qint64 lastPaint_ = 0;
    int total_ = 0;
    bool cancellable_ = false;
    bool cancelled_ = false;
    std::unique_ptr<QProgressDialog> dialog_;
};
