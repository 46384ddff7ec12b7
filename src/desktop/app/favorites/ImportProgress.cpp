/*
 * Reports a favourites import's progress lazily. Update does nothing until a second has passed
 * since construction, then repaints at most every 100 ms, and creates the application-modal
 * progress dialog on its first paint. Between paints it returns the stored cancel state.
 */
#include "app/favorites/ImportProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include "core/system/Clock.h"

namespace {
constexpr qint64 ShowAfterMs = 1000;
constexpr qint64 RepaintEveryMs = 100;
}  // namespace

ImportProgressDisplay::ImportProgressDisplay() : started_(MonotonicMs()) {}

ImportProgressDisplay::ImportProgressDisplay(int total, bool cancellable)
    : started_(MonotonicMs()), total_(total), cancellable_(cancellable)
{
}

ImportProgressDisplay::~ImportProgressDisplay() = default;

bool ImportProgressDisplay::Update(int imported)
{
    const qint64 elapsed = MonotonicMs() - started_;
    // Example: a call at 1050 ms paints and sets lastPaint_ to 1050, a call at 1120 ms is skipped,
    // and a call at 1160 ms paints again. After a cancel, nothing is painted any more.
    if (cancelled_ || elapsed < ShowAfterMs || elapsed - lastPaint_ < RepaintEveryMs)
        return !cancelled_;
    lastPaint_ = elapsed;
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>();
        dialog_->setObjectName("FrmImportProgress");
        dialog_->setWindowTitle(QStringLiteral("Nimbo桌面"));
        if (cancellable_)
            dialog_->setCancelButtonText(QStringLiteral("取消"));
        else
            dialog_->setCancelButton(nullptr);
        // Without a total (the first-run walk of the folder) the bar only shows that work goes on.
        dialog_->setRange(0, total_);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setMinimumDuration(0);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->show();
    }
    dialog_->setLabelText(QStringLiteral("正在导入浏览器收藏夹……已导入 %1 项").arg(imported));
    if (total_ > 0)
        dialog_->setValue(std::min(imported, total_));
    // The cancel button is the only input the dialog takes while the import runs.
    QCoreApplication::processEvents(cancellable_ ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
    // An import that cannot be cancelled never reports a cancel.
    cancelled_ = cancellable_ && dialog_->wasCanceled();
    return !cancelled_;
}
