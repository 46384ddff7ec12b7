#pragma once
#include <functional>

class QWidget;
class QuickLauncher;

// What the floating window, the tray, the quick launcher and the wake ask of the main window: commands,
// never clicks on its controls.
class MainWindowCommands {
public:
    virtual ~MainWindowCommands() = default;

    // The window itself, top-level.
    virtual QWidget* widget() = 0;
    // Shows tab 1 to 6 (网站导航, 网址收藏, 时尚购物, 游戏娱乐, 常用软件, 应用宝库) as its tab button does,
    // the button pressed.
    virtual void openTab(int tab) = 0;
    // Shows the category (its DBClass ClassId) of tab 1, 5 or 6 as its button on the tab's bar does.
    virtual void openCategory(int tab, int classId) = 0;
    // Shows the favourites folder (its ClassId) in the 网址收藏 tab.
    virtual void openFolder(int folderId) = 0;
};

// What the main window asks of the floating window that made it.
struct MainWindowHost {
    // The close button hid the main window: the floating window decides whether it shows itself again.
    std::function<void()> closed;
    // The settings dialog, modal over parent.
    std::function<void(QWidget* parent)> showSettings;
    // The program's quick launcher, whose matches drop down below the search box; null when there is none.
    QuickLauncher* launcher = nullptr;
};
