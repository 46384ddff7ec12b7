#include "logic/UpdateTrust.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

#include "logic/OpenSslHandles.h"

namespace {

// Checks run on their own thread while a test may set the key, so the override is guarded.
QMutex keyLock;
QByteArray keyOverride;

const unsigned char* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

size_t Size(const QByteArray& data)
{
    return static_cast<size_t>(data.size());
}

bool VerifyWithOpenSsl(const QByteArray& data, const QByteArray& signature, const QByteArray& rawPublicKey)
{
    EvpKey key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Bytes(rawPublicKey), Size(rawPublicKey)));
    if (!key)
        return false;
    EvpDigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), Bytes(signature), Size(signature), Bytes(data), Size(data)) == 1;
}

}  // namespace

QByteArray TrustedUpdateKey()
{
    {
        QMutexLocker locker(&keyLock);
        if (!keyOverride.isEmpty())
            return keyOverride;
    }
    return QByteArray::fromHex(NIMBO_UPDATE_PUBLIC_KEY_HEX);
}

QByteArray SetTrustedUpdateKey(const QByteArray& rawKey)
{
    QMutexLocker locker(&keyLock);
    QByteArray previous = keyOverride;
    keyOverride = rawKey;
    return previous;
}

bool IsSignedBy(const QByteArray& data, const QByteArray& signature, const QByteArray& rawPublicKey)
{
    if (rawPublicKey.size() != UpdateKeySize || signature.size() != UpdateSignatureSize)
        return false;
    const bool valid = VerifyWithOpenSsl(data, signature, rawPublicKey);
    // SQLCipher shares this library and its per-thread error queue: a refusal must leave nothing behind
    // that a later database call could mistake for its own failure.
    if (!valid)
        ERR_clear_error();
    return valid;
}

QByteArray Sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}
