#include "runner/platform/sha1.h"

#include <cstdio>

namespace {

uint32_t Rotate(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

void ProcessBlock(SHA1Context* context) {
    const uint32_t k[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = static_cast<uint32_t>(context->Message_Block[t * 4]) << 24 |
               static_cast<uint32_t>(context->Message_Block[t * 4 + 1]) << 16 |
               static_cast<uint32_t>(context->Message_Block[t * 4 + 2]) << 8 |
               static_cast<uint32_t>(context->Message_Block[t * 4 + 3]);
    }
    for (int t = 16; t < 80; ++t) w[t] = Rotate(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = context->Intermediate_Hash[0], b = context->Intermediate_Hash[1],
             c = context->Intermediate_Hash[2], d = context->Intermediate_Hash[3],
             e = context->Intermediate_Hash[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f;
        if (t < 20) {
            f = (b & c) | (~b & d);
        } else if (t < 40 || t >= 60) {
            f = b ^ c ^ d;
        } else {
            f = (b & c) | (b & d) | (c & d);
        }
        uint32_t temp = Rotate(a, 5) + f + e + w[t] + k[t / 20];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = temp;
    }
    context->Intermediate_Hash[0] += a;
    context->Intermediate_Hash[1] += b;
    context->Intermediate_Hash[2] += c;
    context->Intermediate_Hash[3] += d;
    context->Intermediate_Hash[4] += e;
    context->Message_Block_Index = 0;
}

void PadMessage(SHA1Context* context) {
    context->Message_Block[context->Message_Block_Index++] = 0x80;
    if (context->Message_Block_Index > 56) {
        while (context->Message_Block_Index < 64) context->Message_Block[context->Message_Block_Index++] = 0;
        ProcessBlock(context);
    }
    while (context->Message_Block_Index < 56) context->Message_Block[context->Message_Block_Index++] = 0;
    for (int i = 0; i < 4; ++i) {
        context->Message_Block[56 + i] = static_cast<uint8_t>(context->Length_High >> (24 - 8 * i));
        context->Message_Block[60 + i] = static_cast<uint8_t>(context->Length_Low >> (24 - 8 * i));
    }
    ProcessBlock(context);
}

}  // namespace

void SHA1Reset(SHA1Context* context) {
    *context = SHA1Context{};
    context->Intermediate_Hash[0] = 0x67452301;
    context->Intermediate_Hash[1] = 0xEFCDAB89;
    context->Intermediate_Hash[2] = 0x98BADCFE;
    context->Intermediate_Hash[3] = 0x10325476;
    context->Intermediate_Hash[4] = 0xC3D2E1F0;
}

void SHA1Input(SHA1Context* context, const unsigned char* data, unsigned int length) {
    if (length == 0) return;
    if (context->Computed) context->Corrupted = 1;
    if (context->Corrupted) return;
    for (unsigned int i = 0; i < length && !context->Corrupted; ++i) {
        context->Message_Block[context->Message_Block_Index++] = data[i];
        context->Length_Low += 8;
        if (context->Length_Low == 0 && ++context->Length_High == 0) context->Corrupted = 1;
        if (context->Message_Block_Index == 64) ProcessBlock(context);
    }
}

int SHA1Result(SHA1Context* context) {
    if (context->Corrupted) return 0;
    if (!context->Computed) {
        PadMessage(context);
        context->Length_Low = 0;
        context->Length_High = 0;
        context->Computed = 1;
    }
    return 1;
}

void SHA1Text(const SHA1Context* context, char text[41]) {
    for (int i = 0; i < 5; ++i) snprintf(text + 8 * i, 9, "%08x", context->Intermediate_Hash[i]);
}
