// The floor of the resident-cost benchmark: the least a Qt widgets program with a small window and a tray
// icon costs, to set DesktopNimbo's figures against in the same run.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("bare tray window"));
    window.setObjectName(QStringLiteral("bare-tray-window"));
    window.setWindowTitle(QStringLiteral("bare-tray-window"));
    window.resize(160, 60);
    window.show();
    QPixmap icon(16, 16);
    icon.fill(Qt::darkCyan);
    QSystemTrayIcon tray{QIcon(icon)};
    tray.show();
    return app.exec();
}
