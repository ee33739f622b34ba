// The runner's own QOIF image format: a 12-byte header ("fioq", 16-bit width and height, a word
// the plain form does not use) and an op stream; or "2zoq", whose bytes after the header are a
// bzip2 stream holding a complete "fioq" file of the length the header's word gives. The ops
// differ from the published QOI format in their tags and in two's-complement differences.
#include <bzlib.h>

#include <cstring>

#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"

namespace {

// Four tag bytes, two for the width at 4, two for the height at 6 and a four-byte word at 8; the
// ops begin at byte 12.
constexpr int32_t kHeaderSize = 12;
// The longest op (a full colour) takes five bytes and writes one pixel: no unwrapped stream of
// an image is longer than this many bytes per pixel.
constexpr int64_t kMaxOpBytesPerPixel = 5;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Copied with memcpy because the word may lie at an unaligned address.
uint32_t U32(const uint8_t* p) {
    uint32_t value;
    memcpy(&value, p, sizeof(value));
    return value;
}

// The value of the low `bits` bits read as two's complement.
int32_t Sext(uint32_t value, int bits) {
    // Masking first lets callers pass a byte with other fields still above the wanted bits. With
    // two bits, 1 stays 1, 2 becomes -2 and 3 becomes 3 - 4 = -1.
    uint32_t mask = (1u << bits) - 1;
    value &= mask;
    return (value & (1u << (bits - 1))) != 0 ? static_cast<int32_t>(value) - (1 << bits)
                                             : static_cast<int32_t>(value);
}

// The members lie in memory in the order of the output bytes, so Word can copy a pixel whole.
struct Pixel {
    uint8_t r, g, b, a;
};

uint32_t Word(Pixel p) {
    uint32_t word;
    memcpy(&word, &p, sizeof(word));
    return word;
}

// Decodes the op stream of a "fioq" file into the pixels (zeroed, width x height).
void DecodeOps(const uint8_t* ops, int64_t length, uint32_t* pixels, int64_t count) {
    // Decoding starts from opaque black, while the 64 remembered colours start as transparent
    // black.
    Pixel p{0, 0, 0, 255};
    Pixel index[64] = {};
    int64_t at = 0, written = 0;
    // Whichever runs out first ends the loop. When the ops end early, the pixels not reached keep
    // the zeros they came with.
    while (written < count && at < length) {
        uint8_t b = ops[at];
        // Tags 0x00 to 0x7F repeat a known colour. They leave through the continue below, so they
        // never write to the colour table.
        if ((b & 0x80) == 0) {
            int64_t run;
            if ((b & 0x40) == 0) {
                p = index[b & 0x3F];
                run = 1;
                at += 1;
            } else if ((b & 0x20) == 0) {
                // One-byte run of 1 to 32 pixels: 0x43 gives 3 + 1 = 4.
                run = (b & 0x1F) + 1;
                at += 1;
            } else {
                if (at + 2 > length) break;
                // A 13-bit run that starts where the short one stops, so it covers 33 to 8224
                // pixels: bytes 0x61 0x02 give 256 + 2 + 33 = 291.
                run = (((b & 0x1F) << 8) | ops[at + 1]) + 33;
                at += 2;
            }
            // A run may claim more pixels than the image has left; without this cut the loop would
            // write past the buffer.
            if (run > count - written) run = count - written;
            uint32_t word = Word(p);
            for (int64_t i = 0; i < run; ++i) pixels[written + i] = word;
            written += run;
            continue;
        }
        if ((b & 0x40) == 0) {  // 10rrggbb
            // Each channel changes by -2 to 1 and wraps at 256 through the cast. 0x9B holds 01, 10
            // and 11: red +1, green -2, blue -1.
            p.r = static_cast<uint8_t>(p.r + Sext(b >> 4, 2));
            p.g = static_cast<uint8_t>(p.g + Sext(b >> 2, 2));
            p.b = static_cast<uint8_t>(p.b + Sext(b, 2));
            at += 1;
        } else if ((b & 0x20) == 0) {  // 110rrrrr ggggbbbb
            if (at + 2 > length) break;
            uint8_t c = ops[at + 1];
            p.r = static_cast<uint8_t>(p.r + Sext(b, 5));
            p.g = static_cast<uint8_t>(p.g + Sext(c >> 4, 4));
            p.b = static_cast<uint8_t>(p.b + Sext(c, 4));
            at += 2;
        } else if ((b & 0x10) == 0) {  // 1110rrrr rgggggbb bbbaaaaa
            if (at + 3 > length) break;
            uint8_t c = ops[at + 1], d = ops[at + 2];
            // The red difference straddles two bytes: four bits from the first, the lowest from
            // the top of the second. 0xEF 0x80 gives 31, which reads as -1.
            p.r = static_cast<uint8_t>(p.r + Sext(static_cast<uint32_t>(((b & 0x0F) << 1) | (c >> 7)), 5));
            p.g = static_cast<uint8_t>(p.g + Sext(c >> 2, 5));
            p.b = static_cast<uint8_t>(p.b + Sext(static_cast<uint32_t>(((c & 0x03) << 3) | (d >> 5)), 5));
            p.a = static_cast<uint8_t>(p.a + Sext(d, 5));
            at += 3;
        } else {  // 1111rgba, then one byte per flag
            // The length follows from the flags: 0xF8 sets red alone and takes two bytes, 0xFF
            // takes five. It is checked before any channel changes, so a cut-off op writes
            // nothing.
            int64_t needed = 1 + ((b >> 3) & 1) + ((b >> 2) & 1) + ((b >> 1) & 1) + (b & 1);
            if (at + needed > length) break;
            int64_t next = at + 1;
            if ((b & 8) != 0) p.r = ops[next++];
            if ((b & 4) != 0) p.g = ops[next++];
            if ((b & 2) != 0) p.b = ops[next++];
            if ((b & 1) != 0) p.a = ops[next++];
            at = next;
        }
        // Colours share 64 slots by the XOR of their channels, and a later one replaces an earlier
        // one. 16, 32, 48, 255 gives 255, masked to slot 63.
        index[(p.r ^ p.g ^ p.b ^ p.a) & 63] = p;
        pixels[written++] = Word(p);
    }
}

}  // namespace

// Answers from the outer header alone: a wrapped file is not decompressed, and the size is not
// held against ImageSizeAllowed as it is in ReadQOIFFile.
bool ReadQOIFFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool) {
    bool valid = data != nullptr && length >= kHeaderSize &&
                 (memcmp(data, "fioq", 4) == 0 || memcmp(data, "2zoq", 4) == 0);
    if (width != nullptr) *width = valid ? U16(data + 4) : -1;
    if (height != nullptr) *height = valid ? U16(data + 6) : -1;
    return valid;
}

// The sizes stay -1 until the decode has succeeded, so each failing return leaves them so. The
// caller owns the pixels and gives them back through FreeQOIFFile.
uint8_t* ReadQOIFFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool) {
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    if (data == nullptr || length < kHeaderSize) return nullptr;
    bool wrapped = memcmp(data, "2zoq", 4) == 0;
    if (!wrapped && memcmp(data, "fioq", 4) != 0) return nullptr;
    int32_t w = U16(data + 4), h = U16(data + 6);
    if (!ImageSizeAllowed(w, h)) return nullptr;
    // Two 16-bit sizes can multiply to more than 32 signed bits hold, hence the 64-bit product.
    int64_t count = int64_t{w} * h;

    const uint8_t* file = data;
    int64_t fileLength = length;
    char* unwrapped = nullptr;
    if (wrapped) {
        uint32_t declared = U32(data + 8);
        // The declared length comes from the file, so it is bounded before it sizes an allocation:
        // a 2 x 2 image allows at most 12 + 5 * 4 = 32 bytes.
        if (declared < kHeaderSize || declared > kHeaderSize + kMaxOpBytesPerPixel * count) return nullptr;
        unwrapped = static_cast<char*>(MemoryManager::Alloc(declared, __FILE__, __LINE__, false));
        // Goes in as the room in the buffer and comes back as the number of bytes written.
        unsigned int produced = declared;
        int result = BZ2_bzBuffToBuffDecompress(
            unwrapped, &produced, reinterpret_cast<char*>(const_cast<uint8_t*>(data + kHeaderSize)),
            static_cast<unsigned int>(length - kHeaderSize), 1, 0);
        if (result != BZ_OK || produced != declared) {
            MemoryManager::Free(unwrapped);
            return nullptr;
        }
        file = reinterpret_cast<const uint8_t*>(unwrapped);
        fileLength = declared;
        // The inner file must be plain and repeat the outer size, since the pixel count was taken
        // from the outer header. A second wrapping is refused here.
        if (memcmp(file, "fioq", 4) != 0 || U16(file + 4) != w || U16(file + 6) != h) {
            MemoryManager::Free(unwrapped);
            return nullptr;
        }
    }
    auto* pixels = static_cast<uint32_t*>(
        MemoryManager::Alloc(static_cast<size_t>(count) * 4, __FILE__, __LINE__, true));
    DecodeOps(file + kHeaderSize, fileLength - kHeaderSize, pixels, count);
    // The pixels are a separate buffer, so the unwrapped file can go now; for a plain file this
    // pointer is null.
    MemoryManager::Free(unwrapped);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return reinterpret_cast<uint8_t*>(pixels);
}

// Decoding into a caller's buffer always answers null and leaves that buffer untouched.
uint8_t* ReadQOIFFilePreallocated(const uint8_t*, int32_t, int32_t* width, int32_t* height, uint8_t*, bool) {
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    return nullptr;
}

void FreeQOIFFile(uint8_t* pixels) {
    MemoryManager::Free(pixels);
}

namespace {

// The file bytes are borrowed, not copied: they must stay alive until the callback has been
// called.
struct QOIFJob {
    const uint8_t* data;
    int32_t length;
    ImageDecodeCallback callback;
    intptr_t user;
};

// The callback also hears of a failed decode, as null with sizes of -1. Pixels that it receives
// are not freed here, so they become its own to release.
void RunQOIFJob(intptr_t arg) {
    auto* job = reinterpret_cast<QOIFJob*>(arg);
    int32_t width = -1, height = -1;
    uint8_t* pixels = ReadQOIFFile(job->data, job->length, &width, &height, false);
    job->callback(pixels, width, height, job->user);
    delete job;
}

// Stands in for RunQOIFJob when the job is dropped: the callback still gets its answer, as a
// failure, and the job is freed.
void DropQOIFJob(intptr_t arg) {
    auto* job = reinterpret_cast<QOIFJob*>(arg);
    job->callback(nullptr, -1, -1, job->user);
    delete job;
}

}  // namespace

// True means only that the job was queued; a bad file shows up later in the callback. Once queued,
// the job is deleted by whichever of the two job functions runs.
bool ReadQOIFFileAsync(const uint8_t* data, int32_t length, ImageDecodeCallback callback, intptr_t user,
                       bool) {
    if (data == nullptr || length == 0 || callback == nullptr || g_pJobMan == nullptr) return false;
    auto* job = new QOIFJob{data, length, callback, user};
    if (g_pJobMan->AddNewJob(RunQOIFJob, DropQOIFJob, reinterpret_cast<intptr_t>(job)) < 0) {
        delete job;
        return false;
    }
    return true;
}
