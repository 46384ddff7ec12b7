// Draws every picture of the programs' skin into <folder>, or with --preview a composed view of the windows.
//   artgen <folder>
//   artgen --preview <file.png>

#include "Canvas.h"
#include "Pictures.h"
#include "Preview.h"

#include <QDir>
#include <QGuiApplication>
#include <QMap>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // The application object is created before any painting, as Qt requires for font and text
    // rendering.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const bool preview = !args.isEmpty() && args.first() == QLatin1String("--preview");
    // A preview takes exactly two arguments, for example `--preview out.png`. Otherwise exactly
    // one folder is expected.
    if (args.size() != (preview ? 2 : 1)) {
        err << "usage: artgen <skin folder> | artgen --preview <file.png>\n";
        return 2;
    }

    // Scale 1 for the preview and "name.png"; scale 2 for "name@2x.png".
    QMap<QString, QImage> pictures;
    QMap<QString, QImage> large;
    // The loop paints every picture at scale 1, then again at scale 2. A preview breaks out after
    // the first pass, so it paints only the 1x set.
    for (int scale : {1, 2}) {
        art::setScale(scale);
        for (const art::Picture& picture : art::allPictures()) {
            QString name = picture.name;
            if (scale == 2)
                name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
            (scale == 1 ? pictures : large).insert(name, picture.paint());
        }
        if (preview)
            break;
    }
    // This restores scale 1, since a full run leaves the scale at 2.
    art::setScale(1);

    if (preview) {
        if (!art::composePreview(pictures).save(args.at(1), "PNG")) {
            err << "cannot write " << args.at(1) << "\n";
            return 1;
        }
        return 0;
    }

    const QDir folder(args.first());
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << folder.path() << "\n";
        return 1;
    }
    // The 2x names differ from the 1x names by "@2x", so merging overwrites nothing.
    pictures.insert(large);
    // Writing stops at the first failed save; files already written stay in the folder.
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        if (!it.value().save(folder.filePath(it.key()), "PNG")) {
            err << "cannot write " << folder.filePath(it.key()) << "\n";
            return 1;
        }
    }
    return 0;
}
