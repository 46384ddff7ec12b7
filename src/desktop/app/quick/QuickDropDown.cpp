#include "app/quick/QuickDropDown.h"

#include "app/quick/QuickDelegate.h"
#include "app/quick/QuickLauncher.h"
#include "app/quick/QuickResults.h"
#include "widgets/Guarded.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

QuickDropDown::QuickDropDown(QLineEdit* edit, QuickLauncher* launcher, QObject* parent)
    : QObject(parent), edit_(edit), launcher_(launcher), results_(new QuickResults(this))
{
    completer_ = new QCompleter(results_, this);
    // The rows are ranked already; the completer only shows them.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(Rows);
    popup_ = new QListView;
    popup_->setObjectName(QStringLiteral("QuickDropDown"));
    popup_->setAccessibleName(QStringLiteral("匹配结果"));
    popup_->setItemDelegate(new QuickDelegate(popup_));
    popup_->setUniformItemSizes(true);
    completer_->setPopup(popup_);  // the completer owns it from here
    completer_->setWidget(edit_);
    // Installed after the completer's own filter, so ours sees the keys first.
    popup_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, Guarded(this, &QuickDropDown::textEdited));
    connect(popup_, &QListView::clicked, this,
            Guarded([this](const QModelIndex& index) { choose(index.row()); }));
}

void QuickDropDown::textEdited(const QString& text)
{
    std::vector<QuickResults::Row> rows = launcher_->matches(text, Rows);
    const bool any = !rows.empty();
    results_->replaceRows(std::move(rows));
    if (any) {
        completer_->complete();
        // Nothing is chosen until the user moves into the list: Enter alone still searches the web.
        popup_->setCurrentIndex({});
    } else
        popup_->hide();
}

void QuickDropDown::choose(int row)
{
    const QuickResults::Row* found = results_->rowAt(row);
    if (!found)
        return;
    const quick::Entry entry = found->entry;
    popup_->hide();
    launcher_->runEntry(entry);
}

bool QuickDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == popup_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && popup_->currentIndex().isValid()) {
            ReportErrors([this] { choose(popup_->currentIndex().row()); });
            return true;  // a chosen match is not also a web search
        }
    }
    return QObject::eventFilter(watched, event);
}
