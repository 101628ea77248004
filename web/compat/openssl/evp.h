// The browser build has no OpenSSL: the one digest the app asks of it (SHA-256 in one
// call) comes from libmd under the same names.
#pragma once
#include <sys/types.h>
#include <sha2.h>

#include <cstddef>

#define EVP_MAX_MD_SIZE 64

struct BlockshelfEvpMd {
    int Kind;
};

inline const BlockshelfEvpMd* EVP_sha256() {
    static const BlockshelfEvpMd sha256{256};
    return &sha256;
}

/// As OpenSSL's: 1 on success. Only SHA-256 is known.
inline int EVP_Digest(const void* data, size_t size, unsigned char* digest, unsigned int* length,
                      const BlockshelfEvpMd* type, void* /*engine*/) {
    if (!type || type->Kind != 256) return 0;
    SHA2_CTX context;
    SHA256Init(&context);
    SHA256Update(&context, static_cast<const uint8_t*>(data), size);
    SHA256Final(digest, &context);
    if (length) *length = SHA256_DIGEST_LENGTH;
    return 1;
}
