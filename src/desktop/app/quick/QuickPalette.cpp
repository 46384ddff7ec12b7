#include "app/quick/QuickPalette.h"

#include "app/quick/QuickDelegate.h"
#include "app/quick/QuickResults.h"
#include "widgets/WindowListing.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int Width = 560;
constexpr int VisibleRows = 9;

}  // namespace

QuickPalette::QuickPalette(QuickResults* results, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), results_(results)
{
    setObjectName(QStringLiteral("FrmQuick"));
    setWindowTitle(QStringLiteral("快速启动"));
    setAccessibleName(QStringLiteral("快速启动"));
    setAttribute(Qt::WA_QuitOnClose, false);
    KeepWindowInstanceName(this, QStringLiteral("FrmQuick-DeskNimbo"));

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("EdtQuick"));
    field_->setAccessibleName(QStringLiteral("搜索"));
    field_->setPlaceholderText(QStringLiteral("输入名称、拼音或首字母"));
    field_->setClearButtonEnabled(false);
    QFont large = field_->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    field_->setFont(large);
    field_->installEventFilter(this);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("ListQuick"));
    list_->setAccessibleName(QStringLiteral("结果"));
    list_->setModel(results_);
    list_->setItemDelegate(new QuickDelegate(list_));
    list_->setUniformItemSizes(true);
    list_->setFocusPolicy(Qt::NoFocus);  // the field keeps the keyboard; the list follows it
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFixedHeight(QuickDelegate::RowHeight * VisibleRows + 4);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(field_);
    column->addWidget(list_);
    setFixedWidth(Width);
    setStyleSheet(
        QStringLiteral("QuickPalette { background: palette(window); border: 1px solid palette(mid); }"));

    connect(field_, &QLineEdit::textChanged, this, &QuickPalette::queryChanged);
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit activated(index.row(), false); });
    // A new list starts at its first row.
    connect(results_, &QAbstractItemModel::modelReset, this, [this] { setCurrentRow(0); });
    connect(results_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (currentRow() < 0)
            setCurrentRow(0);
    });
}

void QuickPalette::present(const QPoint& pointer)
{
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    field_->clear();
    composing_ = false;
    adjustSize();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.center().x() - width() / 2, area.top() + area.height() / 4);
    }
    show();
    raise();
    activateWindow();
    field_->setFocus(Qt::ActiveWindowFocusReason);
    focused_ = false;
    exposed_ = false;
    // The keys held since the hotkey follow once this showing is on screen and has the focus; a focus
    // left over from the last showing does not count.
    if (QWindow* window = windowHandle(); window && !watchingWindow_) {
        window->installEventFilter(this);
        watchingWindow_ = true;
    }
}

void QuickPalette::dismiss()
{
    if (isVisible())
        hide();
}

int QuickPalette::currentRow() const
{
    return list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
}

void QuickPalette::setCurrentRow(int row)
{
    const int count = results_->rowCount();
    if (count == 0) {
        list_->setCurrentIndex({});
        return;
    }
    const QModelIndex index = results_->index(qBound(0, row, count - 1));
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
}

void QuickPalette::moveBy(int rows)
{
    setCurrentRow(qMax(0, currentRow()) + rows);
}

void QuickPalette::cycleKinds(bool forward)
{
    const int count = results_->rowCount();
    if (count == 0)
        return;
    const int start = qMax(0, currentRow());
    const int kind = results_->index(start).data(QuickResults::KindRole).toInt();
    // The first row of the next kind, wrapping round; backwards, the first row of the kind before.
    for (int step = 1; step <= count; ++step) {
        const int row = ((forward ? start + step : start - step) % count + count) % count;
        const int rowKind = results_->index(row).data(QuickResults::KindRole).toInt();
        if (rowKind == kind)
            continue;
        int first = row;
        while (first > 0 && results_->index(first - 1).data(QuickResults::KindRole).toInt() == rowKind)
            --first;
        setCurrentRow(first);
        return;
    }
}

bool QuickPalette::handleKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
        case Qt::Key_Escape:
            // Most input methods take Esc themselves while composing; one that passes it on must not close
            // the palette on the user, who only meant to drop the letters being composed.
            if (composing_)
                cancelComposition();
            else
                dismiss();
            return true;
        case Qt::Key_Up:
            moveBy(-1);
            return true;
        case Qt::Key_Down:
            moveBy(1);
            return true;
        case Qt::Key_PageUp:
            moveBy(-VisibleRows);
            return true;
        case Qt::Key_PageDown:
            moveBy(VisibleRows);
            return true;
        case Qt::Key_Home:
            if (results_->rowCount() == 0)
                return false;
            setCurrentRow(0);
            return true;
        case Qt::Key_End:
            if (results_->rowCount() == 0)
                return false;
            setCurrentRow(results_->rowCount() - 1);
            return true;
        case Qt::Key_Tab:
            cycleKinds(true);
            return true;
        case Qt::Key_Backtab:
            cycleKinds(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (currentRow() >= 0)
                emit activated(currentRow(), modifiers & Qt::ControlModifier);
            return true;
        default:
            break;
    }
    if ((modifiers & Qt::AltModifier) && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
        const int row = key->key() - Qt::Key_1;
        if (row < results_->rowCount())
            emit activated(row, false);
        return true;
    }
    return false;
}

void QuickPalette::cancelComposition()
{
    QGuiApplication::inputMethod()->reset();
    // Not every input method tells the field after a reset: the text shown as being composed goes too.
    QInputMethodEvent dropped;
    QCoreApplication::sendEvent(field_, &dropped);
}

bool QuickPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::InputMethod)
        composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible() && !exposed_ &&
        windowHandle()->isExposed()) {
        exposed_ = true;
        emit focusTaken();
    }
    if (watched == field_ && event->type() == QEvent::ShortcutOverride) {
        // Tab and the Alt+digit keys are ours, not focus moves or menu mnemonics.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape ||
            ((key->modifiers() & Qt::AltModifier) && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9)) {
            event->accept();
            return true;
        }
    }
    if (watched == field_ && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void QuickPalette::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow()) {
        focused_ = true;
        if (exposed_)
            emit focusTaken();
    } else if (focused_) {
        dismiss();  // a click elsewhere
    }
}

void QuickPalette::hideEvent(QHideEvent* event)
{
    focused_ = false;
    QWidget::hideEvent(event);
    // The picture of a hidden palette is of no use, yet it is most of what the palette weighs while it waits
    // for the hotkey (a megabyte). The next showing finds the store too small and paints all of it afresh.
    if (QBackingStore* store = backingStore())
        store->resize(QSize(1, 1));
    emit dismissed();
}
