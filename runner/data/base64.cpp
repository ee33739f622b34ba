/*
 * Turns bytes into base64 text and back. Both directions pass three bytes as four six-bit
 * characters through a 24-bit group, first byte highest, and treat an unfinished last group apart.
 * Decoding looks no further than the first character outside the alphabet, and the length function
 * applies the same stop, so a caller can size its output beforehand. No state is kept between
 * calls.
 */
#include "runner/data/base64.h"

#include <cstring>

#include "runner/core/errors.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The six bits of an alphabet character, or -1.
int Sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The characters of the text that decode: up to the first "=" or other character.
int64_t ValidLength(const char* text) {
    int64_t n = 0;
    while (text[n] != '\0' && Sextet(static_cast<unsigned char>(text[n])) >= 0) ++n;
    return n;
}

}  // namespace

// Each started group of three bytes takes four characters: 4 bytes need 4 * 2 + 1 = 9. An empty or
// negative length still needs 1, for the terminator.
int64_t base64_encoded_size(int64_t length) {
    if (length <= 0) return 1;
    return 4 * ((length + 2) / 3) + 1;
}

bool base64_encode(const void* source, int64_t length, char* out, int64_t outSize) {
    if (length < 0) length = 0;
    int64_t needed = base64_encoded_size(length);
    // The size is checked before a byte is written: the text would not fit.
    if (out == nullptr || outSize < needed) {
        ZVError(
            "base64_encode:: error too small a buffer passed in to base64_encode, encoded size %lld, buffer "
            "size "
            "%lld\n",
            static_cast<long long>(needed - 1), static_cast<long long>(outSize));
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(source);
    int64_t at = 0;
    int64_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out[at++] = kAlphabet[(group >> 18) & 63];
        out[at++] = kAlphabet[(group >> 12) & 63];
        out[at++] = kAlphabet[(group >> 6) & 63];
        out[at++] = kAlphabet[group & 63];
    }
    int64_t left = length - i;
    // One byte left gives two characters and "==", two bytes give three and "=". The missing bytes
    // count as zero bits, so the byte 'M' becomes "TQ==".
    if (left > 0) {
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (left == 2) group |= uint32_t{bytes[i + 1]} << 8;
        out[at++] = kAlphabet[(group >> 18) & 63];
        out[at++] = kAlphabet[(group >> 12) & 63];
        out[at++] = left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out[at++] = '=';
    }
    out[at] = '\0';
    return true;
}

int64_t base64_decode(const char* text, int64_t outSize, uint8_t* out, bool terminate) {
    if (text == nullptr || out == nullptr || outSize <= 0) return 0;
    int64_t valid = ValidLength(text);
    int64_t at = 0;
    int64_t i = 0;
    for (; i + 4 <= valid; i += 4) {
        uint32_t group = 0;
        for (int k = 0; k < 4; ++k) group = (group << 6) | static_cast<uint32_t>(Sextet(text[i + k]));
        uint8_t three[3] = {static_cast<uint8_t>(group >> 16), static_cast<uint8_t>(group >> 8),
                            static_cast<uint8_t>(group)};
        for (uint8_t byte : three) {
            if (at < outSize) out[at] = byte;
            // The count runs on past a full output without writing and is cut back to outSize
            // after the loop.
            ++at;
        }
    }
    if (at > outSize) at = outSize;
    int64_t left = valid - i;
    // Two characters left carry one byte and three carry two; a single one has only six bits and
    // is dropped. The shift fills the group to 24 bits, so its bytes sit where a full group has
    // them.
    if (left >= 2) {
        uint32_t group = 0;
        for (int k = 0; k < left; ++k) group = (group << 6) | static_cast<uint32_t>(Sextet(text[i + k]));
        group <<= 6 * (4 - left);
        uint8_t two[2] = {static_cast<uint8_t>(group >> 16), static_cast<uint8_t>(group >> 8)};
        int64_t limit = terminate ? outSize - 1 : outSize;
        for (int k = 0; k < left - 1; ++k) {
            if (at < limit) out[at++] = two[k];
        }
    }
    if (terminate && at < outSize - 1) out[at] = 0;
    return at;
}

int32_t base64_decoded_length(const char* text) {
    if (text == nullptr || text[0] == '\0') return -3;
    auto length = static_cast<int64_t>(strlen(text));
    // The final group of four starts at last. When the valid characters reach into it, it yields
    // one byte for each valid character after its first: "TQ==" gives 1, "TWFu" gives 3.
    int64_t last = ((length - 1) / 4) * 4;
    int64_t valid = ValidLength(text);
    if (valid <= last) {
        // Decoding stops early: count what it decodes.
        return static_cast<int32_t>((valid / 4) * 3 + ((valid % 4) >= 2 ? (valid % 4) - 1 : 0));
    }
    int64_t result = (last / 4) * 3;
    int64_t count = 0;
    for (int64_t k = last + 1; k < length && k < last + 4; ++k) {
        if (Sextet(static_cast<unsigned char>(text[k])) < 0) break;
        ++count;
    }
    return static_cast<int32_t>(result + count);
}
