#include "app/apps/AppListPage.h"

AppListPage::AppListPage(QWidget* parent) : QWidget(parent) {}

void AppListPage::LoadAppList(int) {}
