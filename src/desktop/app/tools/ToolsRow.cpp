#include "app/tools/ToolsRow.h"

#include <QWidget>

ToolsRow::ToolsRow(QWidget* mainWindow) : QObject(mainWindow) {}

void ToolsRow::ShowToolsPage(int) {}

void ToolsRow::WMRefreshTools() {}
