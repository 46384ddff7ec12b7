#pragma once
#include <QList>
#include <QPixmap>
#include <QWidget>

class QListWidget;
class SqlConnection;
class QListWidgetItem;

// The right side of the application tab: the icon list ListViewApp of one category's web applications
// (table DAApp of App.db). A click, or Enter on the current item, starts the
// application in a runner window of its own.
class AppListPage final : public QWidget {
    Q_OBJECT
public:
    // What each list item carries besides its caption (the application's name).
    enum ItemRole { UrlRole = Qt::UserRole, WidthRole, HeightRole, ImageIndexRole };

    // appDb: App.db, opened and owned by the main window.
    explicit AppListPage(SqlConnection& appDb, QWidget* parent = nullptr);

    // Fills the list with the applications of one category in the order of nOrder. A category without
    // applications leaves the list as it was.
    void LoadAppList(int classId);
    // Starts the selected application: its icon goes to the hand-over file, then the runner starts from the
    // application folder. An icon file that cannot be written throws an error naming it; nothing starts.
    void ListViewAppClick();

    QWidget* Panel4;
    QWidget* Panel5;
    QWidget* Panel6;
    QListWidget* ListViewApp;
    QList<QPixmap> ImageListApp;  // 48 x 48, magenta see-through; image n belongs to item n

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SqlConnection& appDb_;
    bool filling_ = false;    // LoadAppList is changing the list
    bool userInput_ = false;  // a key or mouse button of the list is down
};
