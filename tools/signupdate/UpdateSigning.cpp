/*
 * Publisher-side Ed25519 signing with OpenSSL: it makes keys, reads them from PEM and signs bytes.
 * SignManifestFile reads the key once and then the manifest. It fills Sha256 and Size entries for
 * each listed release file through FillReleaseDigests, signs the filled bytes, and writes the
 * manifest and then its .sig. OpenSSL objects sit in owning handles, so every early return frees
 * them. Errors come back as text, and an empty text means success.
 */
#include "UpdateSigning.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniText.h"
#include "logic/OpenSslHandles.h"
#include "logic/UpdateCheck.h"
#include "logic/UpdateTrust.h"

namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

const QByteArray Section = QByteArrayLiteral("Update");

EvpKey ReadPrivateKey(const QByteArray& pem)
{
    // The memory BIO reads pem in place, and pem outlives it within this function.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    EvpKey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // Clears the OpenSSL error queue so a failed parse leaves no stale errors for later calls.
    ERR_clear_error();
    // A non-Ed25519 key, such as an RSA PEM, is refused, so signing never uses another algorithm.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

// Ed25519 signs in one shot: no digest is given to init, and one EVP_DigestSign covers all the
// data. The result is empty on any failure or unless exactly UpdateSignatureSize bytes come out.
QByteArray SignWith(EVP_PKEY* key, const QByteArray& data)
{
    EvpDigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key) != 1)
        return {};
    QByteArray signature(UpdateSignatureSize, '\0');
    size_t size = static_cast<size_t>(signature.size());
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size())) != 1 ||
        size != static_cast<size_t>(UpdateSignatureSize))
        return {};
    return signature;
}

// ok reports only whether the file opened, so an empty file gives ok true with no data, unlike an
// unreadable one.
QByteArray ReadWhole(const QString& path, bool& ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

bool WriteWhole(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    // cancelWriting keeps a short write from ever replacing the target.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A missing key yields empty bytes, the same as an empty value.
QByteArray ValueOf(const QByteArray& manifest, const QByteArray& key)
{
    const IniSpot spot = FindIniKey(manifest, Section, key);
    return spot.keyFound ? IniValueAt(manifest, spot).toByteArray() : QByteArray();
}

}  // namespace

QByteArray NewUpdateKeyPem()
{
    EvpKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    // The PEM is written unencrypted, since no cipher is given.
    if (!key || !bio ||
        PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The data points into the BIO's memory; the QByteArray copies it before the BIO is freed.
    return QByteArray(data, static_cast<qsizetype>(size));
}

QByteArray PublicUpdateKey(const QByteArray& privatePem)
{
    const EvpKey key = ReadPrivateKey(privatePem);
    QByteArray raw(UpdateKeySize, '\0');
    // size goes in as the buffer's capacity and comes out as the length written; anything other
    // than UpdateKeySize is refused.
    size_t size = static_cast<size_t>(raw.size());
    if (!key ||
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size) != 1 ||
        size != static_cast<size_t>(UpdateKeySize))
        return {};
    return raw;
}

QByteArray SignUpdateData(const QByteArray& data, const QByteArray& privatePem)
{
    const EvpKey key = ReadPrivateKey(privatePem);
    return key ? SignWith(key.get(), data) : QByteArray();
}

QString FillReleaseDigests(QByteArray& manifest, const QString& folder)
{
    const QString countText = FromGbk(ValueOf(manifest, "Count"));
    int count = 0;
    try {
        count = StrToInt(countText);
    } catch (const NimboError&) {
        return QStringLiteral("[Update] Count is '%1'; it must be the number of release files")
            .arg(countText);
    }
    if (count < 0 || count > MostReleaseFiles)
        return QStringLiteral("[Update] Count is %1; a release names 0 to %2 files")
            .arg(count)
            .arg(MostReleaseFiles);

    // Works on a copy, and manifest is replaced only after every item succeeds.
    QByteArray filled = manifest;
    for (int i = 0; i < count; ++i) {
        const QString name = FromGbk(ValueOf(filled, "Item" + QByteArray::number(i)));
        if (!IsSafeReleaseFileName(name))
            return QStringLiteral("Item%1 is '%2'; it must be a plain file name next to the manifest")
                .arg(i)
                .arg(name);
        bool ok = false;
        // Item names resolve relative to folder.
        const QByteArray body = ReadWhole(folder + QLatin1Char('/') + name, ok);
        if (!ok)
            return QStringLiteral("Item%1: cannot read %2")
                .arg(i)
                .arg(QFileInfo(folder + QLatin1Char('/') + name).absoluteFilePath());
        // For i = 2 the key is "Sha2562", and then "Size2".
        const QByteArray key = "Sha256" + QByteArray::number(i);
        // Each key's position is looked up in the current text, because every earlier write shifts
        // later bytes.
        filled = IniTextWithValue(filled, FindIniKey(filled, Section, key), Section, key, Sha256Hex(body));
        // The size lets the program refuse a longer answer as it arrives, before any digest can be taken.
        const QByteArray sizeKey = "Size" + QByteArray::number(i);
        filled = IniTextWithValue(filled, FindIniKey(filled, Section, sizeKey), Section, sizeKey,
                                  QByteArray::number(body.size()));
    }
    manifest = filled;
    return {};
}

QString SignManifestFile(const QString& manifestPath, const QString& privateKeyPath)
{
    bool ok = false;
    const QByteArray pem = ReadWhole(privateKeyPath, ok);
    if (!ok)
        return QStringLiteral("cannot read the private key %1").arg(privateKeyPath);
    // Read once: an encrypted key asks for its pass phrase each time it is read.
    const EvpKey key = ReadPrivateKey(pem);
    if (!key)
        return QStringLiteral("%1 holds no Ed25519 private key (or its pass phrase was wrong)")
            .arg(privateKeyPath);
    QByteArray manifest = ReadWhole(manifestPath, ok);
    if (!ok)
        return QStringLiteral("cannot read the manifest %1").arg(manifestPath);

    // The manifest's absolute folder makes the items resolve next to it whatever the working
    // directory is.
    const QString problem = FillReleaseDigests(manifest, QFileInfo(manifestPath).absolutePath());
    if (!problem.isEmpty())
        return QStringLiteral("%1: %2").arg(manifestPath, problem);
    // The signature covers the filled bytes exactly as they are written next.
    const QByteArray signature = SignWith(key.get(), manifest);
    if (signature.isEmpty())
        return QStringLiteral("signing with %1 failed").arg(privateKeyPath);
    // The manifest first: should the signature then fail to be written, the old one no longer matches and the
    // program refuses the release instead of taking a half-published one.
    if (!WriteWhole(manifestPath, manifest))
        return QStringLiteral("cannot write %1").arg(manifestPath);
    // The .sig file holds the raw signature bytes.
    if (!WriteWhole(manifestPath + QStringLiteral(".sig"), signature))
        return QStringLiteral("cannot write %1.sig").arg(manifestPath);
    return {};
}
