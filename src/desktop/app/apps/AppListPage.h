#pragma once
#include <QWidget>

// The right side of the application tab: the icon list ListViewApp of one category's web applications.
class AppListPage final : public QWidget {
    Q_OBJECT
public:
    explicit AppListPage(QWidget* parent = nullptr);
    void LoadAppList(int classId);
};
