#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "app/AppModel.h"
#include "app/MainWindowCommands.h"

class CategoryBar;
class HeaderPicture;
class MainMenu;
class PortalPages;
class QLabel;
class SearchBar;
class SkinButton;
class SqlConnection;
class ToolsRow;
namespace platform {
class WindowEndpoint;
}

// The portal's main window: borderless, 792 x 573, titled "Nimbo桌面"; the runner and scripts find it by
// the name "FrmMain-DeskNimbo".
// Created on the user's first request, then only hidden and shown again until the program ends.
class TFrmMain final : public QWidget, public MainWindowCommands {
    Q_OBJECT
public:
    TFrmMain(AppModel model, MainWindowHost host, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The commands of the floating window, the tray, the quick launcher and the wake.
    QWidget* widget() override { return this; }
    void openTab(int tab) override;
    void openCategory(int tab, int classId) override;
    void openFolder(int folderId) override;

    // The one handler of the six tab buttons; the tab is the sender's Tag.
    void RzTabBtn1Click(SkinButton* sender);
    void BtnCloseClick();
    void BtnSetClick();
    void LblUpdateClick();
    void RzBmpTempClick();
    void BtnTaobaoClick();
    void SiteBtnClick(SkinButton* sender);
    void SoftBtnClick(SkinButton* sender);
    void AppBtnClick(SkinButton* sender);

    bool appDbOpen() const { return appDbOpen_; }
    QString urlDate() const { return urlDate_; }
    QString searchDbPath() const;
    bool siteLoaded() const { return siteLoaded_; }
    bool favLoaded() const { return favLoaded_; }
    bool softLoaded() const { return softLoaded_; }
    bool appLoaded() const { return appLoaded_; }
    int toolsPage() const { return toolsPage_; }
    SearchBar* searchBar() const { return search_; }
    PortalPages* pages() const { return pages_; }
    MainMenu* mainMenu() const { return PopupMenuSet; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildHeader();
    void BuildFrameAndBottom();
    void FormCreate();
    void LoadStartupData();
    void InitWindow();
    void SkinFixedButtons();
    void OpenFirstCategory(CategoryBar* bar);
    void ApplyOutline();
    void FitToScreen(const QRect& available);
    SkinButton* tabButton(int number) const;

    HeaderPicture* ImgTop = nullptr;
    SkinButton* BtnSet = nullptr;
    SkinButton* BtnClose = nullptr;
    SkinButton* RzBmpTemp = nullptr;
    QLabel* RzLblTemp = nullptr;
    SkinButton* BtnTaobao = nullptr;
    QLabel* RzLabel1 = nullptr;
    SkinButton* RzTabBtn[6] = {};
    QWidget* Panel1 = nullptr;
    QLabel* LblVersion = nullptr;
    SkinButton* LblUpdate = nullptr;
    QWidget* PnlBrow = nullptr;
    MainMenu* PopupMenuSet = nullptr;
    SearchBar* search_ = nullptr;
    PortalPages* pages_ = nullptr;
    ToolsRow* tools_ = nullptr;
    platform::WindowEndpoint* endpoint_ = nullptr;

    const AppModel model_;
    const MainWindowHost host_;
    QString urlDate_;
    int toolsPage_ = 1;
    std::unique_ptr<SqlConnection> appDb_;  // App.db, for the category bars and the application list
    bool appDbOpen_ = false;
    bool siteLoaded_ = false;
    bool favLoaded_ = false;
    bool softLoaded_ = false;
    bool appLoaded_ = false;
    bool shownBefore_ = false;
};
