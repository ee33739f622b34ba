/*
 * Wraps OpenSSL's SHA-1 in a context that counts message bits and refuses misuse. Call SHA1Reset
 * first, SHA1Input as often as needed, SHA1Result once the message is complete, then SHA1Text.
 */
#include "runner/platform/sha1.h"

#include <cstdio>

// The library's own context type is named like ours: keep its name out of the way.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

namespace {
// The library's state lives inside our context's byte array; the assertion stops the build if it
// would not fit.
SHA_CTX* LibraryState(SHA1Context* context) {
    static_assert(sizeof(SHA_CTX) <= sizeof(SHA1Context::State));
    return reinterpret_cast<SHA_CTX*>(context->State);
}
}  // namespace

void SHA1Reset(SHA1Context* context) {
    *context = SHA1Context{};
    SHA1_Init(LibraryState(context));
}

void SHA1Input(SHA1Context* context, const unsigned char* data, unsigned int length) {
    if (length == 0) return;
    if (context->Computed) context->Corrupted = 1;
    if (context->Corrupted) return;
    uint64_t bits = static_cast<uint64_t>(context->Length_High) << 32 | context->Length_Low;
    uint64_t added = static_cast<uint64_t>(length) * 8;
    // Unsigned addition wraps, so a sum below the old count means the bit length passed 64 bits.
    if (bits + added < bits) {
        context->Corrupted = 1;
        return;
    }
    bits += added;
    context->Length_Low = static_cast<uint32_t>(bits);
    context->Length_High = static_cast<uint32_t>(bits >> 32);
    SHA1_Update(LibraryState(context), data, length);
}

int SHA1Result(SHA1Context* context) {
    if (context->Corrupted) return 0;
    // The library may finish only once; later calls return the stored words.
    if (!context->Computed) {
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1_Final(digest, LibraryState(context));
        for (int i = 0; i < 5; ++i) {
            // Big-endian: bytes 01 02 03 04 become 0x01020304.
            context->Intermediate_Hash[i] = static_cast<uint32_t>(digest[4 * i]) << 24 |
                                            static_cast<uint32_t>(digest[4 * i + 1]) << 16 |
                                            static_cast<uint32_t>(digest[4 * i + 2]) << 8 | digest[4 * i + 3];
        }
        context->Length_Low = 0;
        context->Length_High = 0;
        context->Computed = 1;
    }
    return 1;
}

void SHA1Text(const SHA1Context* context, char text[41]) {
    // Size 9 is eight digits and a terminator, which the next word overwrites; the last lands at
    // text[40].
    for (int i = 0; i < 5; ++i) snprintf(text + 8 * i, 9, "%08x", context->Intermediate_Hash[i]);
}
