// Build-time generator of the shipped data files of the application folder.
//   nimbo_datagen app-db <catalog.tsv> <schema.sql> <portal base URL> <App.db>
//   nimbo_datagen empty-db <schema.sql> <file.db>
//   nimbo_datagen gbk-ini <source.ini> <target>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "DataFiles.h"

namespace {

// A build machine often has no session runtime folder; Qt's note about it is no news to whoever builds.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    if (type != QtDebugMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
    // The icons are painted with fonts, which needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    QString error;
    bool ok = false;
    if (mode == QLatin1String("app-db") && args.size() == 5) {
        ok = WriteAppDb(args.at(1), args.at(2), args.at(3), args.at(4), error);
    } else if (mode == QLatin1String("empty-db") && args.size() == 3) {
        ok = WriteEmptyDb(args.at(1), args.at(2), error);
    } else if (mode == QLatin1String("gbk-ini") && args.size() == 3) {
        ok = WriteGbkIni(args.at(1), args.at(2), error);
    } else {
        error = QStringLiteral(
            "usage: nimbo_datagen app-db CATALOG SCHEMA PORTAL_URL OUT | empty-db SCHEMA OUT | gbk-ini "
            "SOURCE OUT");
    }
    if (!ok) {
        std::fprintf(stderr, "nimbo_datagen: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
