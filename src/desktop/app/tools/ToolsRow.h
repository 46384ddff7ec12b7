#pragma once
#include <QObject>

class QWidget;

// The tools row in the main window's header: up to eight tool icons a page and the four small buttons
// BtnAdd, BtnDec, BtnUp, BtnDown, all created as children of the main window.
class ToolsRow final : public QObject {
    Q_OBJECT
public:
    explicit ToolsRow(QWidget* mainWindow);
    void ShowToolsPage(int page);
    // The runner added a tool: show the row again from page 1.
    void WMRefreshTools();
};
