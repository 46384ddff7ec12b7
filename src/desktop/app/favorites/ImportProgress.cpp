#include "app/favorites/ImportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace {
constexpr qint64 ShowAfterMs = 1000;
constexpr qint64 RepaintEveryMs = 100;
}  // namespace

ImportProgressDisplay::ImportProgressDisplay()
{
    started_.start();
}

ImportProgressDisplay::~ImportProgressDisplay() = default;

void ImportProgressDisplay::Update(int imported)
{
    const qint64 elapsed = started_.elapsed();
    if (elapsed < ShowAfterMs || elapsed - lastPaint_ < RepaintEveryMs)
        return;
    lastPaint_ = elapsed;
    if (!dialog_) {
        // The total is not known without a second walk of the folder, so the bar only shows that work goes
        // on.
        dialog_ = std::make_unique<QProgressDialog>();
        dialog_->setObjectName("FrmImportProgress");
        dialog_->setWindowTitle(QStringLiteral("Nimbo桌面"));
        dialog_->setCancelButton(nullptr);
        dialog_->setRange(0, 0);
        dialog_->setMinimumDuration(0);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->show();
    }
    dialog_->setLabelText(QStringLiteral("正在导入浏览器收藏夹……已导入 %1 项").arg(imported));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
