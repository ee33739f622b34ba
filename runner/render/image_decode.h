// Image decoding: image files held in memory become RGBA pixel buffers (bytes R, G, B, A, rows
// top to bottom, no padding). PNG through libpng (a shared decode slot, a header reader and a
// decode on the job workers), JPEG through libjpeg-turbo from a memory source, GIF through giflib
// (first frame), and the runner's own QOIF format, plain or wrapped in bzip2. The caller picks the
// decoder from the file's first bytes (ImageKindOf).
//
// Every decoder bounds what a file can make it do: sides up to the largest texture side, a pixel
// budget, and for compressed formats an output no larger than the input could expand to; a file
// that claims more, is cut short or lies about its contents is refused (null, sizes -1).
#pragma once

#include <png.h>

#include <atomic>
#include <cstdint>

#include "runner/render/image_formats.h"

struct ImageKindsState {
    // The global texture scale: scalable PNG images are halved while it is above 1.
    int32_t textureScale = 1;
};
extern ImageKindsState g_ImageKinds;

// The decode bounds. The renderer sets the side from the context's largest texture.
struct ImageDecodeLimits {
    std::atomic<int32_t> maxSide{16384};
    std::atomic<int64_t> maxPixels{int64_t{64} * 1024 * 1024};
};
extern ImageDecodeLimits g_ImageDecodeLimits;
// Whether an image of this size may be decoded.
bool ImageSizeAllowed(int64_t width, int64_t height);

// Whether a PNG decode verifies the chunk CRCs and the zlib stream's Adler-32. The game's own
// texture pages (from the game data, its page files and the built-in images) skip both: every
// bound on sizes and memory still holds and a broken stream or a short file still fails, but a
// page whose bytes were damaged in place shows wrong pixels instead of failing. Images from
// outside the game (files and downloads that scripts load) are verified.
enum class PNGChecks : uint8_t { kVerify, kSkip };

// One PNG decode.
struct zvPNGFile {
    int32_t error = 0;
    const uint8_t* data = nullptr;
    int32_t length = 0;
    int32_t width = 0;
    int32_t height = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    int32_t position = 0;     // read position in data
    bool ownsPixels = false;  // the decoder allocated the pixels
    PNGChecks checks = PNGChecks::kVerify;
    // Pages of the usual form (8-bit RGBA, not interlaced) skip libpng's row machinery (see
    // png_page_decode.h); false leaves every decode to libpng.
    bool pageReader = true;
};

struct PngDecodeState {
    // The shared decode slot (main thread only); null when free.
    zvPNGFile* PNGFile = nullptr;
};
extern PngDecodeState g_PngDecode;

using ImageDecodeCallback = void (*)(uint8_t* pixels, int32_t width, int32_t height, intptr_t user);

uint8_t* ReadPNGFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool scalable,
                     PNGChecks checks = PNGChecks::kVerify);
uint8_t* ReadPNGFilePreallocated(const uint8_t* data, int32_t length, int32_t* width, int32_t* height,
                                 uint8_t* pixels, bool scalable);
void FreePNGFile();
bool ReadPNGFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool flag,
                       PNGChecks checks = PNGChecks::kVerify);
uint8_t* ReadPNGFileCustomContext(zvPNGFile* record, const uint8_t* data, int32_t length, int32_t* width,
                                  int32_t* height, bool scalable);
void FreePNG(zvPNGFile* record, bool freePixels);
bool ReadPNGHeader(zvPNGFile* record);
bool ReadPNG(zvPNGFile* record);
// A PNG decoded band by band: each band of up to `bandRows` rows of 8-bit RGBA (width * 4
// bytes a row) goes to `sink` as soon as it is decoded, top band first, so the whole image is
// never in memory at once. An interlaced image comes as one band of every row. False (with the
// reason on the console) when the data is no PNG within the decode bounds or breaks off; the
// sink may have had some bands by then. For the game's own pages: checksums are skipped.
using PNGBandSink = void (*)(const uint8_t* rows, int32_t firstRow, int32_t rowCount, int32_t width,
                             int32_t height, void* user);
bool ReadPNGBands(const uint8_t* data, int32_t length, int32_t bandRows, PNGBandSink sink, void* user);
// A page decoded on a job worker (checksums skipped); the callback has the pixels, or null.
bool ReadPNGFileAsync(const uint8_t* data, int32_t length, ImageDecodeCallback callback, intptr_t user,
                      bool scalable);

uint8_t* ReadJPEGFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool flag);
uint8_t* ReadGIFFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool flag);
// The size a decode of the file would give, read from its header alone (for a GIF its logical
// screen); false, sizes -1, for data the decoder refuses before decoding (no such image, a size
// beyond the decode bounds, a JPEG of four components).
bool ReadJPEGFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height);
bool ReadGIFFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height);
// The same for a PNG, JPEG or GIF file by its first bytes (the kinds run-time sprites load).
bool ReadImageSize(const uint8_t* data, int32_t length, int32_t* width, int32_t* height);

uint8_t* ReadQOIFFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool flag);
bool ReadQOIFFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool flag);
uint8_t* ReadQOIFFilePreallocated(const uint8_t* data, int32_t length, int32_t* width, int32_t* height,
                                  uint8_t* pixels, bool scalable);
bool ReadQOIFFileAsync(const uint8_t* data, int32_t length, ImageDecodeCallback callback, intptr_t user,
                       bool scalable);
void FreeQOIFFile(uint8_t* pixels);

// 2 x 2 box reductions; destination and source may be the same buffer.
void HalfTextureRGBA(int32_t dstWidth, int32_t dstHeight, void* dst, int32_t srcWidth, int32_t srcHeight,
                     const void* src);
void HalfTextureRGB(int32_t dstWidth, int32_t dstHeight, void* dst, int32_t srcWidth, int32_t srcHeight,
                    const void* src);
