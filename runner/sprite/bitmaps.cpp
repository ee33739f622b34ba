/*
 * Keeps 32-bit images in two forms and moves pixels between them: a platform bitmap, whose block
 * opens with a 52-byte header, and CBitmap32, a bare array of words with the alpha in the top
 * byte. Pixels arrive from a loader, a platform bitmap, a raw array or an adopted block, may be
 * made opaque, cleared of a background and softened, and leave as a platform bitmap, a texture
 * page or a PNG. Blocks come from MemoryManager and belong to the object holding them. CBitmap32
 * may also remember the box of its visible pixels, so code that changes which pixels are visible
 * has to drop it.
 */
#include "runner/sprite/bitmaps.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/png_encode.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Byte offsets in a pixel block: the pixels' own offset is stored at 8, and the 40-byte image
// header runs from 12 to 52, where the pixels begin.
constexpr int32_t kPixelOffsetAt = 8;
constexpr int32_t kImageHeaderAt = 12;
constexpr uint32_t kAlphaMask = 0xFF000000u;
constexpr uint32_t kColourMask = 0x00FFFFFFu;
// One smoothing step, 32 in the alpha byte, kept shifted so it can be subtracted from a whole
// pixel word without touching the colour.
constexpr uint32_t kSmoothStep = 32u << 24;

// Pixel words whose bytes are R, G, B, A in memory, each given a full alpha in place.
void MakeOpaque(uint32_t* words, int64_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        // The alpha is the last byte in memory and so the top byte of the word here; an OR is
        // enough.
        for (int64_t i = 0; i < count; ++i) words[i] |= kAlphaMask;
    } else {
        // On a big-endian machine the word is rebuilt from its bytes, so that red still lands in
        // the low bits and alpha in the top ones, where the masks look for it.
        for (int64_t i = 0; i < count; ++i) {
            uint8_t p[4];
            memcpy(p, words + i, 4);
            words[i] = kAlphaMask | static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16;
        }
    }
}

// Rows have no padding to a four-byte boundary: five 24-bit pixels take 15 bytes, not 16.
int32_t RowBytes(TPixelFormat format, int32_t width) {
    switch (format) {
        case PIXEL_FORMAT_1:
            return width / 8;
        case PIXEL_FORMAT_4:
            return width / 2;
        case PIXEL_FORMAT_8:
            return width;
        case PIXEL_FORMAT_15:
        case PIXEL_FORMAT_16:
            return width * 2;
        case PIXEL_FORMAT_24:
            return width * 3;
        default:
            return width * 4;
    }
}

// Fills in six fields and leaves the rest of the header as it was, so the block has to come
// cleared.
void WriteHeader(uint8_t* block, int32_t width, int32_t height, int16_t bits) {
    int32_t offset = kBitmapHeaderSize, size = 40;
    int16_t planes = 1;
    memcpy(block + kPixelOffsetAt, &offset, 4);
    memcpy(block + kImageHeaderAt, &size, 4);
    memcpy(block + kImageHeaderAt + 4, &width, 4);
    memcpy(block + kImageHeaderAt + 8, &height, 4);
    memcpy(block + kImageHeaderAt + 12, &planes, 2);
    memcpy(block + kImageHeaderAt + 14, &bits, 2);
}

// Copies the bytes out instead of casting the pointer, so alignment and aliasing rules do not
// matter. The range is not checked: the block must hold `at` + sizeof(T) bytes.
template <class T>
T ReadAt(const uint8_t* block, int32_t at) {
    T value;
    memcpy(&value, block + at, sizeof(T));
    return value;
}

bool Transparent(uint32_t pixel) {
    return (pixel & kAlphaMask) == 0;
}

// Whether any of `count` pixels is visible: read in blocks whose alphas are gathered without a
// branch, so a clear row goes at the speed of the memory and a visible one stops in its block.
bool AnyVisible(const uint32_t* pixels, int32_t count) {
    constexpr int32_t kBlock = 64;
    int32_t x = 0;
    // With 150 pixels this loop takes two blocks, 0 to 127, and the loop after it reads the last
    // 22 one by one.
    for (; x + kBlock <= count; x += kBlock) {
        uint32_t gathered = 0;
        for (int32_t i = 0; i < kBlock; ++i) gathered |= pixels[x + i];
        if ((gathered & kAlphaMask) != 0) return true;
    }
    for (; x < count; ++x)
        if (!Transparent(pixels[x])) return true;
    return false;
}

}  // namespace

TPixelFormat GetTPixelFormat(int32_t bits) {
    switch (bits) {
        case 1:
            return PIXEL_FORMAT_1;
        case 4:
            return PIXEL_FORMAT_4;
        case 8:
            return PIXEL_FORMAT_8;
        case 15:
            return PIXEL_FORMAT_15;
        case 16:
            return PIXEL_FORMAT_16;
        case 24:
            return PIXEL_FORMAT_24;
        default:
            return PIXEL_FORMAT_32;
    }
}

uint8_t* NewPixelBlock(int32_t width, int32_t height, int32_t* length) {
    // A 100 by 50 image needs 100 * 50 * 4 + 52 = 20052 bytes. The first factor is widened so that
    // the product is taken in 64 bits.
    int64_t bytes = static_cast<int64_t>(width) * height * 4 + kBitmapHeaderSize;
    auto* block =
        static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(bytes), __FILE__, __LINE__, true));
    WriteHeader(block, width, height, 32);
    *length = static_cast<int32_t>(bytes);
    return block;
}

// ---------------------------------------------------------------------------------------------
// The platform bitmap

IBitmap* IBitmap::Create() {
    return new TBitmap();
}

TBitmap::~TBitmap() {
    ++m_changes;
    MemoryManager::Free(m_block);
}

// The setters end here because the row size follows from width and format. A block that already
// exists is neither resized nor freed.
void TBitmap::Recompute() {
    m_rowSize = RowBytes(m_format, m_width);
    ++m_changes;
}

void TBitmap::SetWidth(int32_t width) {
    m_width = width;
    Recompute();
}

void TBitmap::SetHeight(int32_t height) {
    m_height = height;
    Recompute();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    m_format = format;
    Recompute();
}

// Unlike the setters, this does not raise the change count.
void TBitmap::Create() {
    m_rowSize = RowBytes(m_format, m_width);
}

void* TBitmap::LockBits(int32_t row, void** rowPointer, int32_t* rowSize) {
    // The block is made at the first lock, from the size and format set by then, and later setters
    // do not remake it; set them before locking.
    if (m_block == nullptr) {
        m_blockLength = m_rowSize * m_height + kBitmapHeaderSize;
        m_block = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(m_blockLength), __FILE__, __LINE__, true));
        int32_t offset = kBitmapHeaderSize;
        memcpy(m_block + kPixelOffsetAt, &offset, 4);
        m_pixels = m_block + kBitmapHeaderSize;
    }
    if (rowSize != nullptr) *rowSize = m_rowSize;
    // The row is not checked and must lie in 0 to height - 1. Rows follow each other in memory in
    // rising order.
    if (rowPointer != nullptr) *rowPointer = m_pixels + static_cast<int64_t>(row) * m_rowSize;
    return m_pixels;
}

void TBitmap::FromBitmap(IBitmap* other) {
    Clear();
    m_width = other->GetWidth();
    m_height = other->GetHeight();
    auto* source = dynamic_cast<TBitmap*>(other);
    if (source != nullptr && source->m_block != nullptr) {
        m_blockLength = source->m_blockLength;
        // Not cleared, because the copy fills the whole block, header included. The two bitmaps
        // share no memory afterwards.
        m_block = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(m_blockLength), __FILE__, __LINE__, false));
        memcpy(m_block, source->m_block, static_cast<size_t>(m_blockLength));
        m_format = GetTPixelFormat(ReadAt<int16_t>(m_block, kImageHeaderAt + 14));
        m_rowSize = RowBytes(m_format, m_width);
        // The start of the pixels is worked out from the copy's own offset field; the source's
        // pointer would lead into the source's block.
        m_pixels = m_block + ReadAt<int32_t>(m_block, kPixelOffsetAt);
    }
}

void TBitmap::SetDIB(uint8_t* block, int32_t length) {
    // Frees the block held so far, so the new block must not be that same one. From here on this
    // bitmap owns the new block and frees it.
    Clear();
    m_block = block;
    m_blockLength = length;
    m_pixels = block + ReadAt<int32_t>(block, kPixelOffsetAt);
    m_width = ReadAt<int32_t>(block, kImageHeaderAt + 4);
    m_height = ReadAt<int32_t>(block, kImageHeaderAt + 8);
    // The header's bit depth is not consulted: an adopted block is taken as 32-bit, with four
    // bytes a pixel in each row.
    m_format = PIXEL_FORMAT_32;
    m_rowSize = m_width * 4;
}

// Width, height, format and row size survive, so the next LockBits makes a cleared block of the
// same size.
void TBitmap::Clear() {
    MemoryManager::Free(m_block);
    m_block = nullptr;
    m_pixels = nullptr;
    m_blockLength = 0;
    ++m_changes;
}

// ---------------------------------------------------------------------------------------------
// The loader

IBitmapLoader* IBitmapLoader::Create(const uint32_t* pixels, int32_t width, int32_t height) {
    int32_t length = 0;
    uint8_t* block = NewPixelBlock(width, height, &length);
    // Null pixels still give a loader with one frame, which shows the cleared block.
    if (pixels != nullptr) {
        memcpy(block + kBitmapHeaderSize, pixels,
               static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    }
    return new BitmapLoader(block, length, 1);
}

// With a frame count of 0, the loader's Create returns null for any index.
IBitmapLoader* IBitmapLoader::Create(const char*) {
    return new BitmapLoader(nullptr, 0, 0);
}

IBitmapLoader* IBitmapLoader::Create(const uint8_t*, int32_t) {
    return new BitmapLoader(nullptr, 0, 0);
}

BitmapLoader::~BitmapLoader() {
    MemoryManager::Free(m_block);
}

IBitmap* BitmapLoader::Create(int32_t frame) {
    if (frame < 0 || frame >= m_frames || m_block == nullptr) return nullptr;
    // The bitmap frees the block it adopts, so it gets a copy; the loader's own block stays for
    // further calls and goes with the loader.
    auto* copy =
        static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(m_length), __FILE__, __LINE__, false));
    memcpy(copy, m_block, static_cast<size_t>(m_length));
    auto* bitmap = new TBitmap();
    bitmap->SetDIB(copy, m_length);
    return bitmap;
}

// ---------------------------------------------------------------------------------------------
// The 32-bit bitmap

// Every caller writes each pixel next, so the block is not cleared first.
void CBitmap32::Allocate(int32_t width, int32_t height) {
    // A block held before is not freed here, so this is for a new object or one that has just been
    // through Free.
    m_width = width;
    m_height = height;
    m_length = width * height * 4;
    // An empty area still asks for four bytes, since the sub-rectangle constructor lets a width or
    // height of 0 through and the bitmap then counts as valid.
    m_pixels = static_cast<uint32_t*>(
        MemoryManager::Alloc(static_cast<size_t>(m_length > 0 ? m_length : 4), __FILE__, __LINE__, false));
    m_valid = true;
}

CBitmap32::CBitmap32(const CBitmap32* source) {
    if (source == nullptr) return;
    m_width = source->m_width;
    m_height = source->m_height;
    // The box may come along because the pixels are identical. An invalid source passes on its
    // size alone.
    if (source->m_valid) {
        Allocate(source->m_width, source->m_height);
        memcpy(m_pixels, source->m_pixels, static_cast<size_t>(m_length));
        m_boxKnown = source->m_boxKnown;
        memcpy(m_box, source->m_box, sizeof(m_box));
    }
}

CBitmap32::CBitmap32(const CBitmap32* source, int32_t x, int32_t y, int32_t width, int32_t height) {
    // A rectangle reaching outside the source is not clipped: 20 wide at x = 90 of a 100-wide
    // source leaves this bitmap invalid and empty.
    if (source == nullptr || !source->m_valid || x < 0 || y < 0 || width < 0 || height < 0 ||
        x + width > source->m_width || y + height > source->m_height) {
        return;
    }
    Allocate(width, height);
    for (int32_t row = 0; row < height; ++row) {
        memcpy(m_pixels + static_cast<int64_t>(row) * width,
               source->m_pixels + static_cast<int64_t>(y + row) * source->m_width + x,
               static_cast<size_t>(width) * 4);
    }
}

CBitmap32::CBitmap32(int32_t width, int32_t height, uint32_t colour) {
    // Sizes below 1 are raised to 1, so this constructor gives a valid bitmap even for 0 by 0.
    Allocate(width < 1 ? 1 : width, height < 1 ? 1 : height);
    uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // The first and third bytes of the colour change places: 0x0000FF becomes the word 0xFFFF0000.
    uint32_t word = kAlphaMask | red << 16 | green << 8 | blue;
    std::fill(m_pixels, m_pixels + static_cast<int64_t>(m_width) * m_height, word);
}

CBitmap32::CBitmap32(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
    // May leave the bitmap invalid, for a null bitmap or a format it does not take; Finish then
    // returns at once.
    FromPlatform(bitmap, keepAlpha);
    Finish(removeBackground, smooth, keepAlpha);
}

CBitmap32::CBitmap32(const uint32_t* pixels, int32_t width, int32_t height, bool removeBackground,
                     bool smooth, bool keepAlpha) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    // Has to come before the rows, as CopyRow takes the row length from m_width.
    Allocate(width, height);
    for (int32_t row = 0; row < height; ++row) {
        int64_t at = static_cast<int64_t>(row) * width;
        CopyRow(reinterpret_cast<const uint8_t*>(pixels + at), m_pixels + at, 4, keepAlpha);
    }
    Finish(removeBackground, smooth, keepAlpha);
}

CBitmap32* CBitmap32::Taking(uint32_t* block, int32_t width, int32_t height, bool removeBackground,
                             bool smooth, bool keepAlpha) {
    auto* bitmap = new CBitmap32();
    if (block == nullptr || width <= 0 || height <= 0) {
        // The block belongs to this function from the call on, so it is freed even when it cannot
        // be used.
        MemoryManager::Free(block);
        return bitmap;
    }
    bitmap->m_width = width;
    bitmap->m_height = height;
    bitmap->m_length = width * height * 4;
    bitmap->m_pixels = block;
    bitmap->m_valid = true;
    // Works on the adopted block itself and must precede Finish, which takes the pixels as opaque
    // when keepAlpha is false.
    if (!keepAlpha) MakeOpaque(block, static_cast<int64_t>(width) * height);
    bitmap->Finish(removeBackground, smooth, keepAlpha);
    return bitmap;
}

void CBitmap32::Finish(bool removeBackground, bool smooth, bool keepAlpha) {
    if (!m_valid) return;
    // Without background removal, `smooth` has no effect. With the alpha kept, the box stays
    // unknown, since any pixel may be clear, and BoundingBox searches for it.
    if (!removeBackground) {
        // Made opaque: every pixel is visible.
        if (!keepAlpha) KnowBox(0, 0, m_width - 1, m_height - 1);
        return;
    }
    // Must run before the smoothing, which fades pixels next to clear ones: in an opaque picture
    // there are none until the background has gone.
    RemoveBackground();
    if (smooth) SmoothEdges();
}

void CBitmap32::KnowBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    m_box[0] = left;
    m_box[1] = top;
    m_box[2] = right;
    m_box[3] = bottom;
    m_boxKnown = true;
}

void CBitmap32::CopyRow(const uint8_t* bytes, uint32_t* out, int32_t step, bool keepAlpha) const {
    // Reads four bytes a pixel whatever `step` says; FromPlatform keeps 24-bit bitmaps away from
    // this branch.
    if (keepAlpha) {
        memcpy(out, bytes, static_cast<size_t>(m_width) * 4);
        return;
    }
    if (step == 4) {
        memcpy(out, bytes, static_cast<size_t>(m_width) * 4);
        MakeOpaque(out, m_width);
        return;
    }
    for (int32_t x = 0; x < m_width; ++x) {
        const uint8_t* p = bytes + x * step;
        // The bytes 10, 20, 30 (hex) become 0xFF302010, the same layout the four-byte path gives.
        out[x] = kAlphaMask | static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16;
    }
}

void CBitmap32::FromPlatform(IBitmap* bitmap, bool keepAlpha) {
    if (bitmap == nullptr) return;
    TPixelFormat format = bitmap->GetPixelFormat();
    // A 32-bit bitmap is taken either way; a 24-bit one only when the alpha is not wanted, as it
    // has none to keep. Other formats leave this bitmap invalid.
    if (format != PIXEL_FORMAT_32 && (keepAlpha || format != PIXEL_FORMAT_24)) return;
    int32_t width = bitmap->GetWidth(), height = bitmap->GetHeight();
    if (width <= 0 || height <= 0) return;
    Allocate(width, height);
    for (int32_t row = 0; row < height; ++row) {
        void* rowPointer = nullptr;
        int32_t rowSize = 0;
        // The address is asked for row by row, so the source's rows may be spaced differently from
        // the packed rows here.
        bitmap->LockBits(row, &rowPointer, &rowSize);
        CopyRow(static_cast<const uint8_t*>(rowPointer), m_pixels + static_cast<int64_t>(row) * width,
                format == PIXEL_FORMAT_32 ? 4 : 3, keepAlpha);
    }
}

CBitmap32::~CBitmap32() {
    MemoryManager::Free(m_pixels);
}

void CBitmap32::Assign(const CBitmap32* source) {
    Free();  // forgets the box
    if (source == nullptr || !source->m_valid) return;
    // The box is not copied along with the pixels, unlike in the copying constructor; BoundingBox
    // searches for it when asked.
    Allocate(source->m_width, source->m_height);
    memcpy(m_pixels, source->m_pixels, static_cast<size_t>(m_length));
}

void CBitmap32::RemoveBackground() {
    if (!m_valid || m_width <= 0 || m_height <= 0) return;
    // The bottom-left pixel's colour with an alpha of 0, which makes the key itself the cleared
    // form of a matching pixel.
    uint32_t key = Pixel(0, m_height - 1) & kColourMask;
    // Each row is cleared of the key's colour and read for its visible pixels while it is at hand:
    // the box, and the rows the boundary's pass visits (it keeps the cleared pixels clear).
    std::vector<uint8_t> visibleRows(static_cast<size_t>(m_height), 0);
    // The box starts inside out, so that the first visible row sets its left and right through min
    // and max; a top of -1 means no visible row yet.
    int32_t left = m_width - 1, top = -1, right = 0, bottom = -1;
    const int32_t width = m_width;  // read once: the rows' stores could otherwise change it
    for (int32_t y = 0; y < m_height; ++y) {
        uint32_t* row = m_pixels + static_cast<int64_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel = row[x];
            // Alpha plays no part in the match: with the key 0x00FF00FF, both 0xFFFF00FF and
            // 0x80FF00FF become 0x00FF00FF. Other pixels are stored back unchanged.
            row[x] = (pixel & kColourMask) == key ? key : pixel;
        }
        if (!AnyVisible(row, width)) continue;
        visibleRows[static_cast<size_t>(y)] = 1;
        // The two scans need no bounds check, because AnyVisible has just found a visible pixel in
        // this row.
        int32_t first = 0, last = m_width - 1;
        while (Transparent(row[first])) ++first;
        while (Transparent(row[last])) --last;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) {
        KnowBox(m_width - 1, m_height - 1, 0, 0);  // nothing visible
    } else {
        KnowBox(left, top, right, bottom);
    }
    // The box set above stays true through this pass, which changes colours of clear pixels and no
    // alpha.
    ImproveBoundary(visibleRows.data());
}

void CBitmap32::ImproveBoundary() {
    ImproveBoundary(nullptr);
}

void CBitmap32::ImproveBoundary(const uint8_t* visibleRows) {
    if (!m_valid || m_width <= 0 || m_height <= 0) return;
    // A clear pixel takes the colour of its first visible neighbour (left, right, above, below)
    // and stays clear: only clear pixels change and only visible ones are read, so the pixels
    // may be visited in any order and changed in place. A row with nothing visible in it, above
    // or below it has nothing to take and is passed over.
    auto visible = [](const uint32_t* pixel) { return !Transparent(*pixel); };
    // Rows outside the picture count as not visible, so the caller may ask for rows past the last
    // one. The flags, when given, must match the pixels' present alphas.
    auto rowVisible = [this, visibleRows](int32_t y) {
        if (y < 0 || y >= m_height) return false;
        return visibleRows != nullptr ? visibleRows[y] != 0
                                      : AnyVisible(m_pixels + static_cast<int64_t>(y) * m_width, m_width);
    };
    // Three flags slide down the picture: for row y they stand for y - 1, y and y + 1, and each
    // step tests just row y + 2. A row is thus read once for its flag, not three times.
    bool here = rowVisible(0), next = rowVisible(1);
    bool before = false;
    for (int32_t y = 0; y < m_height; ++y) {
        bool quiet = !before && !here && !next;
        before = here;
        here = next;
        next = rowVisible(y + 2);
        if (quiet) continue;
        uint32_t* row = m_pixels + static_cast<int64_t>(y) * m_width;
        const uint32_t* above = y > 0 ? row - m_width : nullptr;
        const uint32_t* below = y + 1 < m_height ? row + m_width : nullptr;
        for (int32_t x = 0; x < m_width; ++x) {
            if (!Transparent(row[x])) continue;
            const uint32_t* from = nullptr;
            if (x > 0 && visible(row + x - 1)) {
                from = row + x - 1;
            } else if (x + 1 < m_width && visible(row + x + 1)) {
                from = row + x + 1;
            } else if (above != nullptr && visible(above + x)) {
                from = above + x;
            } else if (below != nullptr && visible(below + x)) {
                from = below + x;
            }
            // The mask keeps the alpha at 0, so a pixel coloured here is not taken as a visible
            // source by its neighbours, and colour spreads one pixel only.
            if (from != nullptr) row[x] = *from & kColourMask;
        }
    }
}

void CBitmap32::SmoothEdges() {
    if (!m_valid || m_width <= 0 || m_height <= 0) return;
    // Alphas drop below and may reach 0, which could shrink the box.
    m_boxKnown = false;
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            if (!Transparent(Pixel(x, y))) continue;
            // Each clear pixel takes one step from the visible pixels in the 3 by 3 square around
            // it, cut off at the picture's edges. The fading adds up: an opaque pixel with three
            // clear neighbours goes from 255 to 159.
            for (int32_t ny = std::max(0, y - 1); ny <= std::min(m_height - 1, y + 1); ++ny) {
                for (int32_t nx = std::max(0, x - 1); nx <= std::min(m_width - 1, x + 1); ++nx) {
                    uint32_t& p = m_pixels[static_cast<int64_t>(ny) * m_width + nx];
                    // The test keeps the subtraction from borrowing past 0. An opaque pixel stops
                    // at 255 - 7 * 32 = 31 even with eight clear neighbours, so it does not turn
                    // clear during the pass and fade others in turn.
                    if ((p & kAlphaMask) >= kSmoothStep) p -= kSmoothStep;
                }
            }
        }
    }
}

void CBitmap32::SetAlpha(uint8_t alpha) {
    if (!m_valid) return;
    // An alpha of 0 hides the whole picture and any other shows it all, so the old box no longer
    // holds.
    m_boxKnown = false;
    int64_t count = static_cast<int64_t>(m_width) * m_height;
    for (int64_t i = 0; i < count; ++i)
        m_pixels[i] = (m_pixels[i] & kColourMask) | static_cast<uint32_t>(alpha) << 24;
}

void CBitmap32::SetAlphaFromBitmap(const CBitmap32* other) {
    if (!m_valid || other == nullptr || !other->m_valid) return;
    m_boxKnown = false;
    // Only the area both bitmaps cover, from the top-left corner, is changed; pixels beyond it
    // keep their alpha.
    int32_t w = std::min(m_width, other->m_width), h = std::min(m_height, other->m_height);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint32_t o = other->Pixel(x, y);
            // The plain mean of the three colour bytes; the other bitmap's own alpha is ignored.
            // For 0xFF204060 it is (96 + 64 + 32) / 3 = 64.
            uint32_t mean = ((o & 0xFF) + ((o >> 8) & 0xFF) + ((o >> 16) & 0xFF)) / 3;
            uint32_t& p = m_pixels[static_cast<int64_t>(y) * m_width + x];
            // Taking the lower value means the mask can make a pixel fainter but not more solid:
            // 255 with a mean of 64 gives 64, while 40 stays 40.
            uint32_t alpha = std::min(p >> 24, mean);
            p = (p & kColourMask) | alpha << 24;
        }
    }
}

void CBitmap32::Stretch(int32_t width, int32_t height) {
    if (!m_valid || (width == m_width && height == m_height) || width <= 0 || height <= 0) return;
    auto* pixels = static_cast<uint32_t*>(MemoryManager::Alloc(
        static_cast<size_t>(width) * static_cast<size_t>(height) * 4, __FILE__, __LINE__, false));
    for (int32_t j = 0; j < height; ++j) {
        // Picks the nearest source row at or before the exact place, with no blending: from 4 rows
        // to 8, row 5 reads 4 * 5 / 8 = 2. As j is below the new height, the result stays below
        // the old one.
        int64_t sy = static_cast<int64_t>(m_height) * j / height;
        for (int32_t i = 0; i < width; ++i) {
            int64_t sx = static_cast<int64_t>(m_width) * i / width;
            pixels[static_cast<int64_t>(j) * width + i] = m_pixels[sy * m_width + sx];
        }
    }
    // The old pixels can go only now, since the loops above read them.
    MemoryManager::Free(m_pixels);
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_length = width * height * 4;
    m_boxKnown = false;
}

tagZVRECT* CBitmap32::BoundingBox() const {
    auto* box = static_cast<tagZVRECT*>(MemoryManager::Alloc(sizeof(tagZVRECT), __FILE__, __LINE__, true));
    // An invalid or empty bitmap gives the cleared rectangle, all zeros. The caller has to free it
    // in this case too.
    if (!m_valid || m_width <= 0 || m_height <= 0) return box;
    if (m_boxKnown) {
        *box = {static_cast<float>(m_box[0]), static_cast<float>(m_box[1]), static_cast<float>(m_box[2]),
                static_cast<float>(m_box[3])};
        return box;
    }
    *box = {static_cast<float>(m_width - 1), static_cast<float>(m_height - 1), 0.0f, 0.0f};
    // Inwards from each edge to the first visible pixel: the rows from the top and from the
    // bottom, then in the rows between, the columns from each side as far as the box is yet; a
    // picture visible at its edges is read at a few pixels a row.
    auto row = [this](int32_t y) { return m_pixels + static_cast<int64_t>(y) * m_width; };
    auto rowVisible = [&](int32_t y) { return AnyVisible(row(y), m_width); };
    // The edges are pixel indices and inclusive: a lone visible pixel at (3, 5) gives left and
    // right 3, top and bottom 5.
    int32_t top = 0;
    while (top < m_height && !rowVisible(top)) ++top;
    if (top == m_height) return box;  // nothing visible
    int32_t bottom = m_height - 1;
    while (bottom > top && !rowVisible(bottom)) --bottom;
    // The last column as a start needs no test of its own: some pixel in these rows is visible, so
    // if none lies further left, it is in that column. The right edge starts at column 0 for the
    // same reason.
    int32_t left = m_width - 1, right = 0;
    for (int32_t y = top; y <= bottom; ++y) {
        const uint32_t* pixels = row(y);
        // Looks only at columns left of the box so far, so later rows cost less as the box widens.
        for (int32_t x = 0; x < left; ++x) {
            if (!Transparent(pixels[x])) {
                left = x;
                break;
            }
        }
        for (int32_t x = m_width - 1; x > right; --x) {
            if (!Transparent(pixels[x])) {
                right = x;
                break;
            }
        }
    }
    *box = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
            static_cast<float>(bottom)};
    return box;
}

IBitmap* CBitmap32::CreateBitmap32() const {
    if (!m_valid) return nullptr;
    int32_t length = 0;
    uint8_t* block = NewPixelBlock(m_width, m_height, &length);
    memcpy(block + kBitmapHeaderSize, m_pixels, static_cast<size_t>(m_length));
    auto* bitmap = new TBitmap();
    // The bitmap takes over the block, and the caller owns the bitmap; later changes to either
    // image do not reach the other.
    bitmap->SetDIB(block, length);
    return bitmap;
}

// Width and height stay as they were, so only IsValid tells that the pixels are gone.
void CBitmap32::Free() {
    MemoryManager::Free(m_pixels);
    m_pixels = nullptr;
    m_length = 0;
    m_valid = false;
    m_boxKnown = false;
}

int32_t GR_Texture_Create_Direct(const CBitmap32* bitmap) {
    if (bitmap == nullptr || !bitmap->IsValid()) return -1;
    // The last argument is the size of the pixels in bytes, four for each.
    return GR_Texture_Create_And_Fill(bitmap->GetWidth(), bitmap->GetHeight(),
                                      reinterpret_cast<const uint8_t*>(bitmap->GetData()),
                                      static_cast<uint32_t>(bitmap->GetWidth() * bitmap->GetHeight() * 4));
}

int32_t GR_Texture_Create_On_Bitmap(const CBitmap32* bitmap) {
    if (bitmap == nullptr || !bitmap->IsValid()) return -1;
    return GR_Texture_Create_On_Pixels(bitmap->GetWidth(), bitmap->GetHeight(),
                                       reinterpret_cast<const uint8_t*>(bitmap->GetData()));
}

bool CBitmap32::SaveToFile(const char* name) const {
    std::string path;
    // Asked before the encoding, so that a name without a save path costs no work. The path itself
    // goes unused, as WriteFile is given the name.
    if (!m_valid || !LoadSave::SavePath(name, path)) {
        dbg_csol->Output("[write_png_file] File %s could not be opened for writing\n",
                         name != nullptr ? name : "");
        return false;
    }
    std::vector<uint8_t> file;
    // The PNG is built whole in memory first, so a failed encoding returns before WriteFile is
    // called.
    if (!EncodePNG32(file, m_pixels, m_width, m_height)) return false;
    if (LoadSave::WriteFile(name, file.data(), static_cast<int64_t>(file.size()))) return true;
    dbg_csol->Output("[write_png_file] File %s could not be opened for writing\n", name);
    return false;
}
