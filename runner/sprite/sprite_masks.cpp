// A sprite's collision box in its three modes, its run-time collision masks, the frames of a
// sprite built at run time (bitmaps, their textures and the page entries the sprite owns), and
// reading the pixels of game-data frames back from their texture pages.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "runner/platform/memory_manager.h"
#include "runner/render/graphics_display.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/bitmaps.h"
#include "runner/sprite/sprite_table.h"
#include "runner/sprite/vector_sprite.h"

namespace {

// Keeps the data derived from a sprite's pixels: its cull radius, collision box, masks, textures
// and page entries. Bitmaps are the common source: run-time sprites hold them, and for game-data
// frames GenerateBitmapData reads them back from the texture pages. Two flags decide ownership:
// m_masksOwned for the masks and m_framesLocal for the page entries, and the free methods leave
// alone what the sprite does not own. For run-time frames the order matters: bitmaps first, then
// InitTexture, then InitLocalTPE, which copies the texture indices into the entries.
int32_t CullRadius(int32_t w, int32_t h, int32_t xo, int32_t yo) {
    auto corner = [](float a, float b) {
        // Rounded up so that the circle never falls short of a corner, and capped because casting
        // a larger double to int32_t is undefined.
        double r = std::ceil(static_cast<double>(std::sqrt(a * a + b * b)));
        return r < static_cast<double>(INT32_MAX) ? static_cast<int32_t>(r) : INT32_MAX;
    };
    auto fw = static_cast<float>(w), fh = static_cast<float>(h), fx = static_cast<float>(xo),
         fy = static_cast<float>(yo);
    // The radius is the distance from the origin to the farthest of the four corners. A 32 by 32
    // sprite with its origin at (16, 16) gets 22.6 rounded up to 23; with the origin at (0, 0) it
    // gets 46.
    int32_t radius = corner(fx, fy);
    for (int32_t r : {corner(fy, fw - fx), corner(fx, fh - fy), corner(fw - fx, fh - fy)})
        radius = r > radius ? r : radius;
    return radius;
}

// Mask rows are whole bytes with one bit per pixel, so the width is rounded up: 8 pixels take 1
// byte and 9 take 2.
int32_t Stride(int32_t width) {
    return (width + 7) / 8;
}

}  // namespace

void CSprite::ComputeBoundingBox() {
    // Done before the mode is looked at, because drawing needs the radius even when the box is set
    // by hand.
    m_cullRadius = CullRadius(m_width, m_height, m_xOrigin, m_yOrigin);
    if (m_bboxMode == SPRITE_BBOX_MANUAL) return;
    // Right and bottom are the last pixel inside the sprite, not one past it, so a width of 32
    // gives 31. For an opaque sprite in automatic mode this box is provisional: the bitmap scan
    // below replaces it when there are bitmaps.
    if (!m_transparent || m_bboxMode == SPRITE_BBOX_FULL) {
        m_bbox = {0.0f, 0.0f, static_cast<float>(m_width - 1), static_cast<float>(m_height - 1)};
    }
    if (m_numFrames == 0) m_bbox = {0.0f, 0.0f, 0.0f, 0.0f};
    if (m_type == SPRITE_TYPE_VECTOR) return;  // the box of the vector timeline stays
    if (m_bboxMode == SPRITE_BBOX_FULL) return;
    bool generated = false;
    // Game-data frames have no bitmaps in memory, so they are read from their pages just for this
    // measurement. The flag remembers that, so that bitmaps the sprite already held are not freed
    // at the end.
    if (!HasBitmaps() && m_type == SPRITE_TYPE_BITMAP && m_numFrames > 0 && m_frames != nullptr) {
        GenerateBitmapData();  // the frames read before a failure still count
        generated = true;
    }
    if (HasBitmaps()) {
        // The box starts inside out, with left at the far right and right at 0, so that the first
        // frame's box replaces each side through the minimum and maximum.
        tagZVRECT box = {static_cast<float>(m_width - 1), static_cast<float>(m_height - 1), 0.0f, 0.0f};
        for (int32_t i = 0; i < m_numBitmaps; ++i) {
            if (m_bitmaps[i] == nullptr) continue;
            tagZVRECT* frame = m_bitmaps[i]->BoundingBox();
            box.left = std::fmin(box.left, frame->left);
            box.top = std::fmin(box.top, frame->top);
            box.right = std::fmax(box.right, frame->right);
            box.bottom = std::fmax(box.bottom, frame->bottom);
            // BoundingBox hands over a heap rectangle, which has to be released for each frame.
            MemoryManager::Free(frame);
        }
        m_bbox = box;
    }
    if (generated) FreeBitmapData();
}

// The rectangle is taken in manual mode alone. In the other modes the box is computed, so the call
// is ignored.
void CSprite::SetBoundingBox(const tagZVRECT* rect) {
    if (m_bboxMode == SPRITE_BBOX_MANUAL && rect != nullptr) m_bbox = *rect;
}

void CSprite::SetBoundingBoxMode(int32_t mode) {
    // An unknown mode is dropped, and so is the present one, which means that setting the same
    // mode again does not recompute the box.
    if (mode < SPRITE_BBOX_AUTOMATIC || mode > SPRITE_BBOX_MANUAL || mode == m_bboxMode) return;
    m_bboxMode = mode;
    // On a switch to manual the box keeps its last computed value, since ComputeBoundingBox then
    // updates just the cull radius.
    ComputeBoundingBox();
}

// The caller owns the returned rectangle and must release it with MemoryManager::Free. A frame out
// of range still gets a rectangle, left as it was allocated, so there is no separate failure
// result.
tagZVRECT* CSprite::GetBoundingBoxImg(int32_t frame) const {
    auto* box = static_cast<tagZVRECT*>(MemoryManager::Alloc(sizeof(tagZVRECT), __FILE__, __LINE__, true));
    if (frame < 0 || frame >= m_numFrames) return box;
    if (m_type == SPRITE_TYPE_VECTOR) {
        if (m_vectorTimeline != nullptr && static_cast<size_t>(frame) < m_vectorTimeline->frames.size()) {
            // The bounds are reordered to left, top, right, bottom: {2, 30, 4, 20} becomes {2, 4,
            // 30, 20}.
            const float* b =
                m_vectorTimeline->frames[static_cast<size_t>(frame)].bounds;  // min x, max x, min y, max y
            *box = {b[0], b[2], b[1], b[3]};
        }
        return box;
    }
    if (m_frames != nullptr && m_frames[frame] != nullptr) {
        // Here right and bottom are one past the last pixel: targetX 4 with sourceWidth 10 gives
        // left 4 and right 14.
        const ZVTPageEntry* e = m_frames[frame];
        *box = {static_cast<float>(e->targetX), static_cast<float>(e->targetY),
                static_cast<float>(e->targetX + e->sourceWidth),
                static_cast<float>(e->targetY + e->sourceHeight)};
        return box;
    }
    if (m_bitmaps != nullptr && frame < m_numBitmaps && m_bitmaps[frame] != nullptr) {
        tagZVRECT* visible = m_bitmaps[frame]->BoundingBox();
        *box = *visible;
        MemoryManager::Free(visible);
    }
    return box;
}

// Rebuilds each frame at its untrimmed size by copying the grabbed page rectangle to its place. On
// false, the frames finished before the failure stay in m_bitmaps, and the caller has to release
// them with FreeBitmapData.
bool CSprite::GenerateBitmapData() {
    if (m_type != SPRITE_TYPE_BITMAP || m_frames == nullptr || m_numFrames <= 0) return false;
    FreeBitmapData();
    m_bitmaps = static_cast<CBitmap32**>(MemoryManager::Alloc(
        static_cast<size_t>(m_numFrames) * sizeof(CBitmap32*), __FILE__, __LINE__, true));
    for (int32_t i = 0; i < m_numFrames; ++i) {
        const ZVTPageEntry* entry = m_frames[i];
        if (entry == nullptr) return false;
        RTexture* page = GR_Texture_Get(entry->page);
        if (page == nullptr || page->texture == nullptr) return false;
        uint8_t* grabbed = Graphics::Texture_GrabRect(page->texture, entry->sourceX, entry->sourceY,
                                                      entry->sourceWidth, entry->sourceHeight);
        if (grabbed == nullptr) return false;
        // A page may hold the frame scaled down; a scale below one (or a width of 0) counts as one.
        int32_t scale = entry->sourceWidth > 0 ? static_cast<int32_t>(static_cast<float>(entry->targetWidth) /
                                                                      static_cast<float>(entry->sourceWidth))
                                               : 1;
        if (scale < 1) scale = 1;
        int32_t width = entry->untrimmedWidth / scale, height = entry->untrimmedHeight / scale;
        TBitmap bitmap;
        bitmap.SetWidth(width);
        bitmap.SetHeight(height);
        bitmap.SetPixelFormat(PIXEL_FORMAT_32);
        bitmap.LockBits(0, nullptr, nullptr);
        int32_t x0 = entry->targetX / scale, y0 = entry->targetY / scale;
        for (int32_t row = 0; row < entry->sourceHeight; ++row) {
            // Rows and columns that would fall outside the bitmap are skipped, as the copy below
            // writes straight into the locked row.
            if (y0 + row < 0 || y0 + row >= height) continue;
            void* out = nullptr;
            bitmap.LockBits(y0 + row, &out, nullptr);
            for (int32_t col = 0; col < entry->sourceWidth; ++col) {
                if (x0 + col < 0 || x0 + col >= width) continue;
                // The grabbed pixels are 4 bytes each in rows of sourceWidth with no padding. The
                // row offset is computed in 64 bits so that a large frame cannot overflow it.
                memcpy(static_cast<uint8_t*>(out) + (x0 + col) * 4,
                       grabbed + (static_cast<int64_t>(row) * entry->sourceWidth + col) * 4, 4);
            }
        }
        MemoryManager::Free(grabbed);
        m_bitmaps[i] = new CBitmap32(&bitmap, false, false, true);
        // Raised one frame at a time, so that after a failure the count covers exactly the slots
        // that were filled.
        m_numBitmaps = i + 1;
    }
    return true;
}

void CSprite::FreeBitmapData() {
    for (int32_t i = 0; i < m_numBitmaps; ++i) delete m_bitmaps[i];
    MemoryManager::Free(m_bitmaps);
    // Clearing the pointer and the count together keeps later loops over m_numBitmaps from
    // touching deleted bitmaps.
    m_bitmaps = nullptr;
    m_numBitmaps = 0;
}

void CSprite::FreeMask() {
    // Masks that the sprite does not own are neither freed nor detached: m_masks and m_numMasks
    // stay as they are.
    if (!m_masksOwned) return;
    for (int32_t i = 0; i < m_numMasks; ++i) MemoryManager::Free(m_masks[i].m_pMask);
    MemoryManager::Free(m_masks);
    m_masks = nullptr;
    m_numMasks = 0;
    m_masksOwned = false;
}

// The leftmost pixel is the highest bit of its byte. With stride 4, the point (10, 2) lies in byte
// 1 + 8 = 9 and sets 0x80 >> 2 = 0x20. Negative coordinates and the end of the buffer are checked,
// but not the row's width: x must stay below stride * 8 or the bit lands in a later row.
void CSprite::SetColMaskBit(int32_t x, int32_t y, int32_t stride, uint8_t* buffer, int32_t length) {
    int64_t index = x / 8 + static_cast<int64_t>(y) * stride;
    if (x < 0 || y < 0 || index >= length) return;
    buffer[index] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

namespace {

// Each mask is a separate block of Stride(width) * height bytes, so 33 by 10 pixels take 5 * 10 =
// 50. An empty mask still gets one byte while m_size records 0, so loops over m_size do nothing.
SpriteMask* NewMasks(int32_t count, int32_t width, int32_t height) {
    auto* masks = static_cast<SpriteMask*>(
        MemoryManager::Alloc(static_cast<size_t>(count) * sizeof(SpriteMask), __FILE__, __LINE__, true));
    int64_t bytes = static_cast<int64_t>(Stride(width)) * height;
    for (int32_t i = 0; i < count; ++i) {
        masks[i].m_size = static_cast<int32_t>(bytes);
        masks[i].m_pMask = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(bytes > 0 ? bytes : 1), __FILE__, __LINE__, true));
    }
    return masks;
}

}  // namespace

void CSprite::CreateMask() {
    // The old masks go before the conditions are tested, so a sprite that no longer qualifies ends
    // up without masks of its own.
    FreeMask();
    if (!m_precise || !m_transparent || m_numFrames <= 0 || m_type != SPRITE_TYPE_BITMAP) return;
    if (m_frames != nullptr && !m_framesLocal) return;  // the game data's masks serve
    if (!HasBitmaps()) return;
    m_masks = NewMasks(m_numFrames, m_width, m_height);
    m_numMasks = m_numFrames;
    m_masksOwned = true;
    int32_t stride = Stride(m_width);
    // Masks exist for all frames, but a frame without a bitmap is skipped and its mask gets no
    // bits.
    for (int32_t i = 0; i < m_numFrames && i < m_numBitmaps; ++i) {
        const CBitmap32* bitmap = m_bitmaps[i];
        if (bitmap == nullptr) continue;
        // A bitmap may differ in size from the sprite, so the scan covers just the area they
        // share. That keeps x inside the mask's row.
        int32_t w = bitmap->GetWidth() < m_width ? bitmap->GetWidth() : m_width;
        int32_t h = bitmap->GetHeight() < m_height ? bitmap->GetHeight() : m_height;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                // Any alpha above zero makes the pixel solid; no tolerance applies here.
                if ((bitmap->Pixel(x, y) >> 24) != 0)
                    SetColMaskBit(x, y, stride, m_masks[i].m_pMask, m_masks[i].m_size);
            }
        }
    }
}

// Fills one mask from the frame's pixels (kind 0), as an ellipse (2) or as a diamond (3) inside
// m_bbox; another kind adds no bits of its own. The bits of accumulate are then merged in. It must
// be a different mask from out, which is cleared first.
void CSprite::TMaskCreate(const SpriteMask* accumulate, SpriteMask* out, const CBitmap32* bitmap,
                          int32_t kind) const {
    int32_t stride = Stride(m_width);
    memset(out->m_pMask, 0, static_cast<size_t>(out->m_size));
    if (kind == 0) {
        if (bitmap != nullptr) {
            int32_t w = bitmap->GetWidth() < m_width ? bitmap->GetWidth() : m_width;
            int32_t h = bitmap->GetHeight() < m_height ? bitmap->GetHeight() : m_height;
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    if ((bitmap->Pixel(x, y) >> 24) != 0)
                        SetColMaskBit(x, y, stride, out->m_pMask, out->m_size);
                }
            }
        }
    } else if (kind == 2 || kind == 3) {
        float l = m_bbox.left, t = m_bbox.top, r = m_bbox.right, b = m_bbox.bottom;
        float cx = (l + r) / 2.0f, cy = (t + b) / 2.0f;
        // The half pixel is there because the box edges are pixel indices. A box from 0 to 9 has
        // centre 4.5 and radius 5, so column 0 lies at -0.9 and is still inside. It also gives a
        // box of a single pixel a radius of 0.5 instead of a division by zero.
        float rx = cx - l + 0.5f, ry = cy - t + 0.5f;
        if (rx > 0.0f && ry > 0.0f && static_cast<int32_t>(t) <= static_cast<int32_t>(b)) {
            for (int32_t y = static_cast<int32_t>(t); y <= static_cast<int32_t>(b); ++y) {
                for (int32_t x = static_cast<int32_t>(l); x <= static_cast<int32_t>(r); ++x) {
                    float dx = (static_cast<float>(x) - cx) / rx, dy = (static_cast<float>(y) - cy) / ry;
                    // The ellipse sums the squares of the scaled distances and the diamond sums
                    // their absolute values. At (0.6, 0.6) the ellipse gives 0.72 and is inside,
                    // while the diamond gives 1.2 and is outside.
                    bool inside = kind == 2 ? dx * dx + dy * dy < 1.0f : std::fabs(dx) + std::fabs(dy) < 1.0f;
                    if (inside) SetColMaskBit(x, y, stride, out->m_pMask, out->m_size);
                }
            }
        }
    }
    if (accumulate != nullptr) {
        // Stops at the shorter of the two masks, so masks of different sizes can be merged.
        for (int32_t i = 0; i < out->m_size && i < accumulate->m_size; ++i)
            out->m_pMask[i] |= accumulate->m_pMask[i];
    }
}

void CSprite::ComputeMask(bool separate, int32_t bboxMode, const tagZVRECT& rect, int32_t kind,
                          uint32_t toleranceShifted) {
    if (m_type == SPRITE_TYPE_VECTOR) return;
    FreeMask();
    // Game-data frames keep their box and mode, because this return comes before either is
    // changed.
    if (m_frames != nullptr && !m_framesLocal) return;
    m_bboxMode = bboxMode;
    // Keeps a given edge on the sprite's pixels: with a width of 32, a right edge of 40 becomes 31
    // and a left edge of -3 becomes 0.
    auto clampTo = [](float v, int32_t size) {
        float high = static_cast<float>(size - 1);
        return v < 0.0f ? 0.0f : (v > high ? high : v);
    };
    if (bboxMode == SPRITE_BBOX_MANUAL) {
        m_bbox = {clampTo(rect.left, m_width), clampTo(rect.top, m_height), clampTo(rect.right, m_width),
                  clampTo(rect.bottom, m_height)};
    } else if (bboxMode == SPRITE_BBOX_FULL) {
        m_bbox = {0.0f, 0.0f, static_cast<float>(m_width - 1), static_cast<float>(m_height - 1)};
    } else if (bboxMode == SPRITE_BBOX_AUTOMATIC) {
        tagZVRECT box = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        if (m_numFrames == 0) {
            box = {0.0f, 0.0f, 0.0f, 0.0f};
        } else {
            for (int32_t i = 0; i < m_numBitmaps; ++i) {
                const CBitmap32* bitmap = m_bitmaps[i];
                if (bitmap == nullptr) continue;
                for (int32_t y = 0; y < bitmap->GetHeight(); ++y) {
                    for (int32_t x = 0; x < bitmap->GetWidth(); ++x) {
                        // The tolerance arrives already shifted into the alpha byte, so the colour
                        // bits are masked off and nothing is shifted per pixel. With 0x10000000,
                        // an alpha of 0x10 is still ignored and 0x11 counts.
                        if ((bitmap->Pixel(x, y) & 0xFF000000u) <= toleranceShifted) continue;
                        auto fx = static_cast<float>(x), fy = static_cast<float>(y);
                        box = {std::fmin(box.left, fx), std::fmin(box.top, fy), std::fmax(box.right, fx),
                               std::fmax(box.bottom, fy)};
                    }
                }
            }
            // A left edge still at FLT_MAX means that no pixel passed the tolerance, and the box
            // collapses to zero.
            if (box.left == FLT_MAX) box = {0.0f, 0.0f, 0.0f, 0.0f};
        }
        m_bbox = box;
        // Frames with local entries are trimmed to their visible pixels.
        if (m_framesLocal && m_frames != nullptr) {
            for (int32_t i = 0; i < m_numBitmaps && i < m_numLocalFrames; ++i) {
                const CBitmap32* bitmap = m_bitmaps[i];
                ZVTPageEntry* entry = m_frames[i];
                if (bitmap == nullptr || entry == nullptr) continue;
                // A maximum of -1 marks a frame in which no visible pixel was found. The trim
                // counts any alpha above zero, so it can keep pixels that the tolerance left out
                // of the collision box.
                int32_t minx = INT32_MAX, miny = INT32_MAX, maxx = -1, maxy = -1;
                for (int32_t y = 0; y < bitmap->GetHeight(); ++y) {
                    for (int32_t x = 0; x < bitmap->GetWidth(); ++x) {
                        if ((bitmap->Pixel(x, y) >> 24) == 0) continue;
                        minx = x < minx ? x : minx;
                        miny = y < miny ? y : miny;
                        maxx = x > maxx ? x : maxx;
                        maxy = y > maxy ? y : maxy;
                    }
                }
                if (maxx < 0) {
                    entry->targetX = entry->targetY = 0;
                    entry->targetWidth = entry->targetHeight = 1;
                    continue;
                }
                // Source and target get the same offset because the frame's texture is the whole
                // bitmap. Visible columns 4 to 19 give x = 4 and width 16 on both sides. The
                // untrimmed size is left alone, so the entry still knows the full frame.
                entry->targetX = static_cast<int16_t>(minx);
                entry->targetY = static_cast<int16_t>(miny);
                entry->targetWidth = entry->sourceWidth = static_cast<int16_t>(maxx - minx + 1);
                entry->targetHeight = entry->sourceHeight = static_cast<int16_t>(maxy - miny + 1);
                entry->sourceX = static_cast<int16_t>(minx);
                entry->sourceY = static_cast<int16_t>(miny);
            }
        }
    }
    // Kind 1 is done once the box is set; it gets no masks.
    if (kind == 1) return;
    m_masks = NewMasks(m_numFrames, m_width, m_height);
    m_numMasks = m_numFrames;
    for (int32_t i = 0; i < m_numFrames; ++i) {
        // A frame beyond the bitmaps passes null, which TMaskCreate accepts: kind 0 then draws
        // nothing, and the two shapes do not use the bitmap.
        const CBitmap32* bitmap = i < m_numBitmaps ? m_bitmaps[i] : nullptr;
        const SpriteMask* accumulate = !separate && i > 0 ? &m_masks[0] : nullptr;
        TMaskCreate(accumulate, &m_masks[i], bitmap, kind);
    }
    m_masksOwned = true;
}

// ---------------------------------------------------------------------------------------------
// Frames built at run time

void CSprite::FreeTexture() {
    for (int32_t i = 0; i < m_numTextures; ++i) {
        if (m_textures[i] != -1) {
            GR_Texture_Free(m_textures[i]);
            // The slot is marked empty so that a second call does not free the same texture again.
            // The array itself stays until InitTexture replaces it.
            m_textures[i] = -1;
        }
    }
}

void CSprite::InitTexture() {
    FreeTexture();
    if (m_frames != nullptr && !m_framesLocal) return;
    MemoryManager::Free(m_textures);
    m_textures = nullptr;
    m_numTextures = 0;
    if (m_numFrames <= 0 || !HasBitmaps()) return;
    m_textures = static_cast<int32_t*>(
        MemoryManager::Alloc(static_cast<size_t>(m_numFrames) * sizeof(int32_t), __FILE__, __LINE__, false));
    m_numTextures = m_numFrames;
    // The frames' textures read the bitmaps' pixels: a bitmap is changed only before its frame's
    // texture is made again, and freed (Clear) before the textures with nothing read between.
    for (int32_t i = 0; i < m_numFrames; ++i) {
        // A frame without a bitmap slot gets -1, the value that FreeTexture skips.
        m_textures[i] = i < m_numBitmaps ? GR_Texture_Create_On_Bitmap(m_bitmaps[i]) : -1;
        if (m_preload && m_textures[i] >= 0) GR_Texture_Preload(m_textures[i]);
    }
}

void CSprite::FreeLocalTPE() {
    if (!m_framesLocal) return;
    for (int32_t i = 0; i < m_numLocalFrames; ++i) {
        // The entry is unregistered while it is still valid, so that the registry does not keep a
        // pointer to freed memory.
        TPageEntry_Unregister(m_frames[i]);
        MemoryManager::Free(m_frames[i]);
    }
    MemoryManager::Free(m_frames);
    m_frames = nullptr;
    m_numLocalFrames = 0;
    m_framesLocal = false;
}

void CSprite::InitLocalTPE() {
    // Entries from the game data are never replaced; the sprite builds new ones when it has none
    // or when the present ones are its own.
    if (m_frames != nullptr && !m_framesLocal) return;
    FreeLocalTPE();
    if (!HasBitmaps()) return;
    m_frames = static_cast<ZVTPageEntry**>(MemoryManager::Alloc(
        static_cast<size_t>(m_numBitmaps) * sizeof(ZVTPageEntry*), __FILE__, __LINE__, true));
    for (int32_t i = 0; i < m_numBitmaps; ++i) {
        auto* entry =
            static_cast<ZVTPageEntry*>(MemoryManager::Alloc(sizeof(ZVTPageEntry), __FILE__, __LINE__, true));
        int32_t w = m_bitmaps[i] != nullptr ? m_bitmaps[i]->GetWidth() : 0;
        int32_t h = m_bitmaps[i] != nullptr ? m_bitmaps[i]->GetHeight() : 0;
        entry->sourceWidth = entry->targetWidth = entry->untrimmedWidth = static_cast<int16_t>(w);
        entry->sourceHeight = entry->targetHeight = entry->untrimmedHeight = static_cast<int16_t>(h);
        // Reads m_textures, so the textures must be made before the entries. A missing texture
        // keeps its meaning through the mask: -1 & 0xFFFF is 65535, which becomes -1 again as
        // int16_t.
        entry->page = static_cast<int16_t>(i < m_numTextures ? m_textures[i] & 0xFFFF : -1);
        TPageEntry_Register(entry);
        m_frames[i] = entry;
    }
    // Set after the array is filled, together with the count, since FreeLocalTPE relies on both to
    // know what to release.
    m_framesLocal = true;
    m_numLocalFrames = m_numBitmaps;
}

// Nothing is read from a texture page here: a game-data frame gives null unless its bitmaps have
// been generated beforehand.
IBitmap* CSprite::GetBitmap32(int32_t frame) const {
    if (frame < 0 || frame >= m_numFrames || m_type != SPRITE_TYPE_BITMAP || !HasBitmaps() ||
        frame >= m_numBitmaps || m_bitmaps[frame] == nullptr) {
        return nullptr;
    }
    return m_bitmaps[frame]->CreateBitmap32();
}
