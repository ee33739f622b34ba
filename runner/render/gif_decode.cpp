// GIF decoding over giflib 5: the first frame, placed at its offset on the logical screen and
// clipped to it, with the transparent colour of the graphics-control blocks before it. The
// records are read one by one so that no frame larger than the decode bounds is ever allocated.
#include <gif_lib.h>

#include <cstring>

#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"

namespace {

constexpr int kGraphicsControl = 0xF9;
constexpr int kGraphicsControlLength = 4;

// The data and read position of one decode (each decode has its own).
struct GifSource {
    // Borrowed from the caller: the bytes must stay in place until the GIF handle that reads them
    // is closed.
    const uint8_t* data;
    int32_t length;
    // Stays between 0 and length, since a read that would pass the end moves nothing.
    int32_t position;
};

// Answers giflib's requests in full or not at all; giflib takes a short count as a read error, so
// a truncated file fails there. The count is compared with the bytes left, because adding it to
// the position first could overflow.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    if (count <= 0 || count > source->length - source->position) return 0;
    memcpy(out, source->data + source->position, static_cast<size_t>(count));
    source->position += count;
    return count;
}

void* Alloc(size_t bytes, bool clear) {
    return MemoryManager::Alloc(bytes, __FILE__, __LINE__, clear);
}

// Reads the first frame's raster (de-interlaced) into a block of its size; null on failure.
uint8_t* ReadFrame(GifFileType* gif) {
    // These fields describe the frame only once DGifGetImageDesc has succeeded, so the caller
    // reads the descriptor first.
    int32_t width = gif->Image.Width, height = gif->Image.Height;
    if (!ImageSizeAllowed(width, height)) return nullptr;
    auto* raster =
        static_cast<uint8_t*>(Alloc(static_cast<size_t>(width) * static_cast<size_t>(height), true));
    if (gif->Image.Interlace) {
        // Interlaced rows arrive in four passes and are stored straight at their final place. With
        // a height of 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        static constexpr int kOffsets[4] = {0, 4, 2, 1};
        static constexpr int kJumps[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int32_t y = kOffsets[pass]; y < height; y += kJumps[pass]) {
                if (DGifGetLine(gif, raster + static_cast<size_t>(y) * width, width) == GIF_ERROR) {
                    // Only the raster is released here; the caller closes the handle through Fail.
                    MemoryManager::Free(raster);
                    return nullptr;
                }
            }
        }
    } else {
        for (int32_t y = 0; y < height; ++y) {
            if (DGifGetLine(gif, raster + static_cast<size_t>(y) * width, width) == GIF_ERROR) {
                MemoryManager::Free(raster);
                return nullptr;
            }
        }
    }
    return raster;
}

// Common exit for a failed decode, returning null so that callers can return its result directly.
// The handle is null when opening itself failed.
uint8_t* Fail(GifFileType* gif) {
    int error = 0;
    if (gif != nullptr) DGifCloseFile(gif, &error);
    dbg_csol->Output("ReadGIF :: a GIF error occured\n");
    return nullptr;
}

}  // namespace

bool ReadGIFFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height) {
    // Both sizes read -1 unless the whole call succeeds; either pointer may be null.
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    if (data == nullptr || length <= 0) return false;
    GifSource source{data, length, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    if (gif == nullptr) return false;
    // The decode gives the logical screen, whatever the frame's own size.
    int32_t screenWidth = gif->SWidth, screenHeight = gif->SHeight;
    DGifCloseFile(gif, &error);
    if (!ImageSizeAllowed(screenWidth, screenHeight)) return false;
    if (width != nullptr) *width = screenWidth;
    if (height != nullptr) *height = screenHeight;
    return true;
}

uint8_t* ReadGIFFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool) {
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    if (data == nullptr || length <= 0) return nullptr;
    // The handle keeps a pointer to this local, so every path below closes the handle before
    // returning.
    GifSource source{data, length, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    if (gif == nullptr) return Fail(nullptr);
    int32_t screenWidth = gif->SWidth, screenHeight = gif->SHeight;
    if (!ImageSizeAllowed(screenWidth, screenHeight)) return Fail(gif);

    // No palette index equals -1, so without a transparent colour every drawn pixel is opaque.
    int transparent = -1;
    uint8_t* raster = nullptr;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (raster == nullptr) {
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Fail(gif);
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return Fail(gif);
            bool first = true;
            while (block != nullptr) {
                // Byte 0 of a block is its length and the data follows: 4, 1, 10, 0, 7 has the
                // transparency bit set in byte 1 and makes index 7 transparent.
                if (first && code == kGraphicsControl && block[0] == kGraphicsControlLength &&
                    (block[1] & 1) != 0)
                    transparent = block[4];
                first = false;
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return Fail(gif);
            }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail(gif);
            raster = ReadFrame(gif);
            if (raster == nullptr) return Fail(gif);
        }
    }
    // The terminator came before any image.
    if (raster == nullptr) return Fail(gif);

    // Cleared, so screen pixels the frame does not cover keep zero alpha.
    auto* pixels = static_cast<uint8_t*>(
        Alloc(static_cast<size_t>(screenWidth) * static_cast<size_t>(screenHeight) * 4, true));
    const ColorMapObject* map = gif->SColorMap != nullptr ? gif->SColorMap : gif->Image.ColorMap;
    if (map != nullptr) {
        int32_t frameLeft = gif->Image.Left, frameTop = gif->Image.Top;
        int32_t frameWidth = gif->Image.Width, frameHeight = gif->Image.Height;
        for (int32_t y = 0; y < frameHeight; ++y) {
            int32_t sy = frameTop + y;
            if (sy < 0 || sy >= screenHeight) continue;
            for (int32_t x = 0; x < frameWidth; ++x) {
                // A frame 10 wide at left 5 on a screen 12 wide fills columns 5 to 11 and drops
                // its last three.
                int32_t sx = frameLeft + x;
                if (sx < 0 || sx >= screenWidth) continue;
                int index = raster[static_cast<size_t>(y) * frameWidth + x];
                if (index >= map->ColorCount) continue;  // outside the map: left clear
                // On a screen 100 wide, column 3 of row 2 starts at byte (200 + 3) * 4 = 812.
                uint8_t* out = pixels + (static_cast<size_t>(sy) * screenWidth + sx) * 4;
                out[0] = map->Colors[index].Red;
                out[1] = map->Colors[index].Green;
                out[2] = map->Colors[index].Blue;
                out[3] = index == transparent ? 0 : 255;
            }
        }
    }
    MemoryManager::Free(raster);
    // The colour map belongs to the handle, so closing waits until the pixels are written.
    DGifCloseFile(gif, &error);
    if (width != nullptr) *width = screenWidth;
    if (height != nullptr) *height = screenHeight;
    // The block passes to the caller, who has to free it.
    return pixels;
}
