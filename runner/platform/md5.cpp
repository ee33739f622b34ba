// The library names its context type as ours: its declarations are read under another name.
#define OPENSSL_SUPPRESS_DEPRECATED
#define MD5_CTX ZV_LIBRARY_MD5_CTX
#include <openssl/md5.h>
#undef MD5_CTX

#include <cstdio>

#include "runner/platform/md5.h"

namespace {
ZV_LIBRARY_MD5_CTX* LibraryState(MD5_CTX* context) {
    // The library's context is laid over the caller's state bytes, so a larger library type has to
    // stop the build before it can spill into digest.
    static_assert(sizeof(ZV_LIBRARY_MD5_CTX) <= sizeof(MD5_CTX::state));
    return reinterpret_cast<ZV_LIBRARY_MD5_CTX*>(context->state);
}
}  // namespace

void MD5Init(MD5_CTX* context) {
    *context = MD5_CTX{};
    MD5_Init(LibraryState(context));
}

void MD5Update(MD5_CTX* context, const unsigned char* data, unsigned int length) {
    if (length == 0) return;
    MD5_Update(LibraryState(context), data, length);
}

void MD5Final(MD5_CTX* context) {
    MD5_Final(context->digest, LibraryState(context));
}

void MD5Text(const MD5_CTX* context, char text[33]) {
    // Each call writes two digits and a terminator that the next call overwrites; the last one
    // lands in text[32]. A byte of 10 gives "0a".
    for (int i = 0; i < 16; ++i) snprintf(text + 2 * i, 3, "%02x", context->digest[i]);
}
