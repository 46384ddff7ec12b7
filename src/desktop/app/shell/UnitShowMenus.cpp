/*
 * Builds the floating window's two menus and opens the first one. One is a short menu for the
 * background and four of the buttons. The other is the tray menu, with six tab items set among the
 * window commands. Both menus are children of this window, and each item is connected to a window
 * command through Guarded.
 */
#include <QAction>
#include <QMenu>

#include "app/shell/UnitShow.h"
#include "widgets/Guarded.h"

// The floating window's two menus. Every item carries its component name as objectName and its Tag both as
// data and as the "Tag" property, so the tab items can tell which tab they stand for.

QAction* TFrmShow::AddMenuItem(QMenu* menu, const QString& name, const QString& caption, int tag)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setData(tag);
    item->setProperty("Tag", tag);
    return item;
}

void TFrmShow::AddSeparator(QMenu* menu, const QString& name)
{
    // The separator gets a name too, like the items, so it can be found by objectName.
    menu->addSeparator()->setObjectName(name);
}

void TFrmShow::CreateMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Tag 0 marks items that stand for no tab.
    connect(AddMenuItem(PopupMenu1, QStringLiteral("N1"), QStringLiteral("显示主窗口"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::showMainWindow));
    connect(AddMenuItem(PopupMenu1, QStringLiteral("MenuQuick"), QStringLiteral("快速启动"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::showQuickLauncher));
    connect(AddMenuItem(PopupMenu1, QStringLiteral("N2"), QStringLiteral("隐藏浮窗"), 0), &QAction::triggered,
            this, Guarded(this, &TFrmShow::hideFloatingWindow));
    AddSeparator(PopupMenu1, QStringLiteral("N4"));
    connect(AddMenuItem(PopupMenu1, QStringLiteral("N3"), QStringLiteral("软件设置"), 0), &QAction::triggered,
            this, Guarded([this] { openSettings(); }));

    pMenuTrayIco = new QMenu(this);
    pMenuTrayIco->setObjectName(QStringLiteral("pMenuTrayIco"));
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("MenuShowMain"), QStringLiteral("显示主窗口"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::showMainWindow));
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("MenuQuickTray"), QStringLiteral("快速启动"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::showQuickLauncher));
    AddSeparator(pMenuTrayIco, QStringLiteral("N6"));
    // One row per tab item, with tags 1 to 6, the range openTab takes.
    struct TabItem {
        const char* name;
        const char* caption;
        int tag;
    };
    static const TabItem tabs[] = {{"N16", "网站导航", 1}, {"N15", "网址收藏", 2},
                                   {"N14", "时尚购物", 3}, {"N13", "游戏娱乐", 4},
                                   {"N5", "常用软件", 5},  {"MenuApp", "应用宝库", 6}};
    for (const TabItem& tab : tabs) {
        QAction* item =
            AddMenuItem(pMenuTrayIco, QString::fromLatin1(tab.name), QString::fromUtf8(tab.caption), tab.tag);
        // The tab is read from the action's data when the item fires, so the table's tag decides
        // it: the MenuApp row opens tab 6.
        connect(item, &QAction::triggered, this, Guarded([this, item] { openTab(item->data().toInt()); }));
    }
    AddSeparator(pMenuTrayIco, QStringLiteral("N9"));
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("N10"), QStringLiteral("官方主页"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::openHomePage));
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("N8"), QStringLiteral("关于我们"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::openAbout));
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("N17"), QStringLiteral("在线升级"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::checkForUpdate));
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("N18"), QStringLiteral("意见反馈"), 0),
            &QAction::triggered, this, Guarded(this, &TFrmShow::openFeedback));
    AddSeparator(pMenuTrayIco, QStringLiteral("N11"));
    // A lambda is used because openSettings takes a parent with a default; calling it with none
    // puts the dialog over this window.
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("N7"), QStringLiteral("设置中心"), 0),
            &QAction::triggered, this, Guarded([this] { openSettings(); }));
    // The last item runs quit, which is CloseAndQuit.
    connect(AddMenuItem(pMenuTrayIco, QStringLiteral("N12"), QStringLiteral("退出"), 0), &QAction::triggered,
            this, Guarded(this, &TFrmShow::quit));
}

void TFrmShow::ShowPopupMenu1(QWidget* source, const QPoint& position)
{
    // position is in source's coordinates; popup shows the menu without blocking, unlike exec.
    PopupMenu1->popup(source->mapToGlobal(position));
}
