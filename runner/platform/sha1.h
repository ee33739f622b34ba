// SHA-1 with the interface of the RFC 3174 sample implementation, computed by OpenSSL's
// libcrypto. Its text form is 40 lower-case hexadecimal digits, one "%08x" per digest word.
#pragma once

#include <cstdint>

struct SHA1Context {
    uint32_t Intermediate_Hash[5];  // the digest words once the result is computed
    uint32_t Length_Low;            // message length in bits, low half
    uint32_t Length_High;           // and high half
    int Computed;
    int Corrupted;
    alignas(8) unsigned char State[128];  // the library's running state
};

void SHA1Reset(SHA1Context* context);
// Length 0 does nothing; input after the result, or beyond 2^64 - 1 bits, marks the context
// corrupted.
void SHA1Input(SHA1Context* context, const unsigned char* data, unsigned int length);
// Pads once and finishes: 1, or 0 for a corrupted context.
int SHA1Result(SHA1Context* context);
// The digest of a finished context as text (41 bytes with the terminator).
void SHA1Text(const SHA1Context* context, char text[41]);
