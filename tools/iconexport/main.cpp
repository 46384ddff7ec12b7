// Build-time generator of the desktop's icon for the package: the program's mark at the icon theme's
// sizes as PNG and once more as SVG, all from the same drawing the skin's own icons come from.
//   nimbo_iconexport <hicolor folder>
// writes <folder>/<n>x<n>/apps/nimbo-desktop.png and <folder>/scalable/apps/nimbo-desktop.svg.
#include "iconexport/IconTheme.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// A build machine often has no session runtime folder; Qt's note about it is no news to whoever builds.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && !message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(QuietMessages);
    // Painting needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: nimbo_iconexport HICOLOR_FOLDER\n");
        return 2;
    }
    QString error;
    if (!WriteIconTheme(args.at(0), error)) {
        std::fprintf(stderr, "nimbo_iconexport: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
