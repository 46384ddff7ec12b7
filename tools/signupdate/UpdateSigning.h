#pragma once
#include <QByteArray>
#include <QString>

// The publisher's side of the update check: filling a release manifest's digests and signing it with the
// private half of the update key. Keys are Ed25519 private keys in PEM (PKCS #8), as
// `openssl genpkey -algorithm ed25519` writes them; an encrypted key asks for its pass phrase on the
// terminal.

// A new private key in PEM.
QByteArray NewUpdateKeyPem();

// The raw 32-byte public half of a private key; empty when pem holds no Ed25519 private key.
QByteArray PublicUpdateKey(const QByteArray& privatePem);

// The 64-byte Ed25519 signature of data; empty when pem holds no Ed25519 private key.
QByteArray SignUpdateData(const QByteArray& data, const QByteArray& privatePem);

// Sets Sha256<n> and Size<n> of the manifest's [Update] section for each Item<n> (n below Count) to the
// digest and the byte count of the file of that name in folder; every other byte of the manifest stays as it
// was (GBK, CR LF). Returns what is wrong, or an empty text when done; on an error the manifest is left
// unchanged.
[[nodiscard]] QString FillReleaseDigests(QByteArray& manifest, const QString& folder);

// All of sign-update: fills the digests from the files next to the manifest, writes the manifest back and
// its signature to manifestPath + ".sig" (the raw 64 bytes), each whole or not at all. Returns what is wrong,
// or an empty text when done.
[[nodiscard]] QString SignManifestFile(const QString& manifestPath, const QString& privateKeyPath);
