#include "runner/data/support_routines.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/platform/timing.h"

uint32_t NextPowerOfTwo(uint32_t n) {
    // Spreading the bits of n - 1: 0 wraps to all ones and back to 0, above 2^31 overflows to 0.
    n -= 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

uint32_t FastLog2(uint32_t n) {
    static constexpr uint32_t kDeBruijn[32] = {0, 9,  1,  10, 13, 21, 2,  29, 11, 14, 16, 18, 22, 25, 3, 30,
                                               8, 12, 20, 28, 15, 17, 24, 7,  19, 27, 23, 6,  26, 5,  4, 31};
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return kDeBruijn[(n * 0x07C4ACDDu) >> 27];
}

char* ExtractFilePath(const char* path, bool withSeparator) {
    if (path == nullptr) return ZVStrDup("");
    // The separators are ASCII: no byte of a multi-byte UTF-8 character can be one.
    const char* slash = strrchr(path, '/');
    const char* backslash = strrchr(path, '\\');
    const char* last = slash > backslash ? slash : backslash;
    if (last == nullptr) return ZVStrDup("");
    size_t length = static_cast<size_t>(last - path) + (withSeparator ? 1 : 0);
    if (length == 0) return ZVStrDup("");
    auto* copy = static_cast<char*>(ZVAlloc(length + 1));
    memcpy(copy, path, length);
    copy[length] = '\0';
    return copy;
}

bool IsBigEndian() {
    return false;
}

void Timing_Wait(int64_t microseconds, bool precise) {
    Timing_Sleep(microseconds, precise);
}
