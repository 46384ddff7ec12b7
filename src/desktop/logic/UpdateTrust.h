#pragma once
#include <QByteArray>

// Who may publish a release: only the holder of the private half of the update key. The public half is built
// into the program (the NIMBO_UPDATE_PUBLIC_KEY build setting, or the build folder's own demo key), so an
// answer from anyone standing in for the servers is told apart from a release.

// Sizes of a raw Ed25519 public key and of a signature.
inline constexpr int UpdateKeySize = 32;
inline constexpr int UpdateSignatureSize = 64;

// The public key releases are checked against: the built-in one unless a test has set another.
QByteArray TrustedUpdateKey();

// Test seam: checks use rawKey from now on; an empty key brings back the built-in one. Returns the key
// set before (empty when it was the built-in one).
QByteArray SetTrustedUpdateKey(const QByteArray& rawKey);

// Whether signature is an Ed25519 signature of exactly these bytes made with the private half of
// rawPublicKey. Anything malformed (key or signature of the wrong size, a key that is no curve point) is
// simply not a valid signature.
[[nodiscard]] bool IsSignedBy(const QByteArray& data, const QByteArray& signature,
                              const QByteArray& rawPublicKey);

// The SHA-256 digest of data in lower-case hex, as a manifest gives it.
QByteArray Sha256Hex(const QByteArray& data);
