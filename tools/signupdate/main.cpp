// sign-update: signs a release manifest for the update check.
//   sign-update MANIFEST PRIVATE-KEY   fills Sha256<n> for each Item<n> from the files next to MANIFEST,
//                                      writes MANIFEST back and its signature to MANIFEST.sig
//   sign-update --public-key PRIVATE-KEY
//                                      prints the public half as 64 hex digits (NIMBO_UPDATE_PUBLIC_KEY)
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "UpdateSigning.h"

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "sign-update: %s\n", qPrintable(message));
    return 1;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: sign-update MANIFEST PRIVATE-KEY\n"
                 "       sign-update --public-key PRIVATE-KEY\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2)
        return Usage();

    if (arguments.at(0) == QLatin1String("--public-key")) {
        QFile file(arguments.at(1));
        if (!file.open(QIODevice::ReadOnly))
            return Fail(QStringLiteral("cannot read the private key %1").arg(arguments.at(1)));
        const QByteArray key = PublicUpdateKey(file.readAll());
        if (key.isEmpty())
            return Fail(QStringLiteral("%1 holds no Ed25519 private key").arg(arguments.at(1)));
        std::printf("%s\n", key.toHex().constData());
        return 0;
    }

    const QString problem = SignManifestFile(arguments.at(0), arguments.at(1));
    if (!problem.isEmpty())
        return Fail(problem);
    return 0;
}
