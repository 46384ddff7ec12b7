#pragma once
// Owners of OpenSSL objects, shared by the update check and the signing tool.
#include <openssl/evp.h>

#include <memory>

struct EvpKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct EvpDigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using EvpKey = std::unique_ptr<EVP_PKEY, EvpKeyFree>;
using EvpDigestContext = std::unique_ptr<EVP_MD_CTX, EvpDigestContextFree>;
