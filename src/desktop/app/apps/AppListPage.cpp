/*
 * Builds the application tab's icon list inside white strips, fills it from the DAApp rows of one
 * category, and starts the chosen application through StartWebApplication. A mouse click, Enter,
 * and a selection made by an assistive tool all end in ListViewAppClick. The event filter and the
 * filling_ flag tell the user's own browsing and the list's own refilling apart from a tool's
 * press. userInput_ is set when a key or button goes down and cleared one event-loop turn after it
 * comes up.
 */
#include "app/apps/AppListPage.h"

#include "app/apps/WebAppStart.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/tools/ToolsRecord.h"
#include "platform/Platform.h"
#include "platform/ProgramName.h"
#include "widgets/ColorKey.h"
#include "widgets/Guarded.h"

namespace {

constexpr int IconEdge = 48;
// Height of the white strips above and below the list.
constexpr int Margin = 10;

// autoFillBackground is needed for the white Window colour of the palette to be painted at all.
QWidget* WhitePanel(const QString& name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

}  // namespace

AppListPage::AppListPage(SqlConnection& appDb, QWidget* parent) : QWidget(parent), appDb_(appDb)
{
    setObjectName("AppListPage");
    // Panel4 stacks Panel6, the list, then Panel5, so the list sits between two white margins.
    Panel4 = WhitePanel("Panel4", this);
    Panel6 = WhitePanel("Panel6", Panel4);
    Panel6->setFixedHeight(Margin);
    Panel5 = WhitePanel("Panel5", Panel4);
    Panel5->setFixedHeight(Margin);

    ListViewApp = new QListWidget(Panel4);
    ListViewApp->setObjectName("ListViewApp");
    ListViewApp->setAccessibleName("应用宝库");
    ListViewApp->setViewMode(QListView::IconMode);
    ListViewApp->setIconSize(QSize(IconEdge, IconEdge));
    ListViewApp->setGridSize(QSize(96, 84));
    ListViewApp->setResizeMode(QListView::Adjust);
    ListViewApp->setMovement(QListView::Static);
    ListViewApp->setWordWrap(true);
    ListViewApp->setFrameShape(QFrame::NoFrame);
    ListViewApp->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewApp->setMouseTracking(true);  // hot tracking
    ListViewApp->viewport()->setCursor(Qt::PointingHandCursor);
    // The list itself gets the key events (Enter and the input flag); mouse events go to the
    // viewport, which is filtered below.
    ListViewApp->installEventFilter(this);

    auto* inner = new QVBoxLayout(Panel4);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(Panel6);
    inner->addWidget(ListViewApp, 1);
    inner->addWidget(Panel5);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel4);

    connect(ListViewApp, &QListWidget::itemClicked, this,
            Guarded([this](QListWidgetItem*) { ListViewAppClick(); }));
    // An assistive tool "presses" an application by selecting it (the only action a list cell offers). A
    // selection that neither the mouse, the keyboard nor the list's own filling made is such a press. It
    // starts the application after the tool's call has returned, so the call never waits on the start.
    ListViewApp->viewport()->installEventFilter(this);
    // Example: a screen reader selects the third item while no key or button is down and no fill
    // runs, so the current item moves to it without touching the selection, and a start is queued.
    connect(ListViewApp, &QListWidget::itemSelectionChanged, this, Guarded([this] {
                // An empty selection means something was deselected, not pressed.
                if (filling_ || userInput_ || ListViewApp->selectedItems().isEmpty())
                    return;
                // The tool selects without moving the current item, which is the one a start takes.
                ListViewApp->setCurrentItem(ListViewApp->selectedItems().first(),
                                            QItemSelectionModel::NoUpdate);
                QMetaObject::invokeMethod(this, Guarded(this, &AppListPage::ListViewAppClick),
                                          Qt::QueuedConnection);
            }));
}

// A closed database or a failed query returns before the list is touched.
void AppListPage::LoadAppList(int classId)
{
    if (!appDb_.isOpen())
        return;
    SqlQuery query(appDb_);
    if (!RunQuery(query, QStringLiteral("select * from DAApp where ClassId = ? order by nOrder"),
                  QStringLiteral("Open"), QVariantList{classId}))
        return;
    // Set before clear(), since clearing and adding can themselves change the selection.
    filling_ = true;
    ListViewApp->setUpdatesEnabled(false);
    ListViewApp->clear();
    // Cleared together with the list so that image n keeps belonging to item n.
    ImageListApp.clear();
    for (query.first(); !query.eof(); query.next()) {
        ImageListApp << WebAppIcon(query.blob(QStringLiteral("AppIco")));
        auto* item = new QListWidgetItem(QIcon(ImageListApp.last()), query.text(QStringLiteral("AppName")));
        item->setData(UrlRole, query.text(QStringLiteral("AppUrl")));
        // Kept as decimal text and read back with StrToInt when the application starts.
        item->setData(WidthRole, QString::number(query.integer(QStringLiteral("AppWidth"))));
        item->setData(HeightRole, QString::number(query.integer(QStringLiteral("AppHeight"))));
        // Index of the icon just appended: the first row gets 0, the second 1.
        item->setData(ImageIndexRole, int(ImageListApp.size() - 1));
        item->setToolTip(item->text());
        ListViewApp->addItem(item);  // owned by the list
    }
    ListViewApp->setUpdatesEnabled(true);
    filling_ = false;
    query.close();
}

// Takes the current item, not the clicked one; a current item that is not selected starts nothing.
// An image index outside ImageListApp passes a null pixmap, which StartWebApplication turns into a
// plain magenta icon.
void AppListPage::ListViewAppClick()
{
    const QListWidgetItem* item = ListViewApp->currentItem();
    if (!item || !item->isSelected())
        return;
    const int index = item->data(ImageIndexRole).toInt();
    StartWebApplication(item->data(UrlRole).toString(), StrToInt(item->data(WidthRole).toString()),
                        StrToInt(item->data(HeightRole).toString()), item->text(),
                        index >= 0 && index < ImageListApp.size() ? ImageListApp.at(index) : QPixmap());
}

bool AppListPage::eventFilter(QObject* watched, QEvent* event)
{
    // Selections made while a key or a mouse button is down are the user's own browsing, not a press.
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == ListViewApp || watched == ListViewApp->viewport())
                userInput_ = true;
            break;
        case QEvent::KeyRelease:
        // Reset queued so that the handlers this release triggers, such as itemClicked, still see
        // userInput_ set and are not taken for a tool's press.
        case QEvent::MouseButtonRelease:
            if (watched == ListViewApp || watched == ListViewApp->viewport())
                QMetaObject::invokeMethod(
                    this, [this] { userInput_ = false; }, Qt::QueuedConnection);
            break;
        default:
            break;
    }
    // Enter on the current application starts it as a click does.
    if (watched == ListViewApp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed so the list does not also act on it; a start that throws, such as an
        // icon file that cannot be written, goes to ReportErrors.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ReportErrors([this] { ListViewAppClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
