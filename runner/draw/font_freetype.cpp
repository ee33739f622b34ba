// FreeType fonts: a font file read whole and opened as a face; every character of its Unicode
// map gets a glyph record (with kerning pairs inside the font's range), and glyph images are
// rendered on demand into the cells of the font's cache texture, least recently used first.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/draw/font.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"

FontFreetypeState g_FontFreetype;

namespace {

// White with zero alpha. Each texel of the cache keeps a white colour, and only the alpha in its
// top byte varies with the glyph image.
constexpr uint32_t kClearPixel = 0x00FFFFFF;

// Converts FreeType's 26.6 fixed-point units (64 to a pixel) to whole pixels, rounding up: 64
// gives 1, 65 gives 2, and -65 gives -1.
int32_t Ceil64(FT_Pos value) {
    return static_cast<int32_t>((value + 63) >> 6);
}

// Changes only the CPU copy of the page, so the caller has to upload the region afterwards. Rows
// and columns outside the texture are skipped one by one, so a cell hanging over the edge is
// cleared as far as it exists.
void ClearCell(Texture* texture, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (texture == nullptr || texture->cpuPixels == nullptr) return;
    for (int32_t row = 0; row < h; ++row) {
        int32_t ty = y + row;
        if (ty < 0 || ty >= texture->height) continue;
        auto* line =
            reinterpret_cast<uint32_t*>(texture->cpuPixels) + static_cast<size_t>(ty) * texture->width;
        for (int32_t column = 0; column < w; ++column) {
            int32_t tx = x + column;
            if (tx >= 0 && tx < texture->width) line[tx] = kClearPixel;
        }
    }
}

// Brings a pixel of any handled bitmap mode to a coverage of 0 to 255. Packed modes hold the
// leftmost pixel in the highest bits: in mono, column 10 is bit mask 0x20 of byte 1. The factors
// 85 and 17 stretch the largest 2-bit and 4-bit values, 3 and 15, to exactly 255.
uint8_t BitmapAlpha(const FT_Bitmap& bitmap, const uint8_t* row, uint32_t column) {
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            return (row[column >> 3] & (0x80 >> (column & 7))) != 0 ? 255 : 0;
        case FT_PIXEL_MODE_GRAY2:
            return static_cast<uint8_t>(((row[column >> 2] >> (6 - 2 * (column & 3))) & 3) * 85);
        case FT_PIXEL_MODE_GRAY4:
            return static_cast<uint8_t>(((row[column >> 1] >> (4 - 4 * (column & 1))) & 15) * 17);
        case FT_PIXEL_MODE_GRAY:
        case FT_PIXEL_MODE_LCD:
        case FT_PIXEL_MODE_LCD_V:
            return row[column];
        default:
            return 0;
    }
}

}  // namespace

// A failure leaves the library pointer null, which CreateIt takes as the cue to try again when the
// next font is added.
void Font_StartFreeType() {
    FT_Library library = nullptr;
    FT_Error error = FT_Init_FreeType(&library);
    if (error != 0) {
        dbg_csol->Output("Error while initialising FreeType %d\n", error);
        g_FontFreetype.freeTypeLibrary = nullptr;
        return;
    }
    g_FontFreetype.freeTypeLibrary = library;
}

// A failed load does not throw: the object exists with m_valid false, and the caller has to check
// that. The range is clipped to 0 to 255, but it only limits which characters get kerning pairs;
// glyph records are made for the whole 16-bit part of the font's map.
CFontKF::CFontKF(const char* fileName, float size, bool bold, bool italic, int32_t first, int32_t last) {
    Clear();
    m_pName = fileName != nullptr ? ZVStrDup(fileName) : nullptr;
    m_size = size;
    m_bold = bold;
    m_italic = italic;
    m_first = std::max(first, 0);
    m_last = std::min(last, 255);
    m_charset = 0;
    m_antialias = g_FontFreetype.fontAntialias ? 3 : 0;
    m_freeType = true;
    if (!CreateIt()) m_valid = false;
}

// Goes from file to face, size, character map, glyph records and finally the cache, each step
// relying on the one before. Only metrics are gathered here; pixels are drawn later by GetLRUSlot.
// On failure it returns at once, leaving what was already acquired in the members.
bool CFontKF::CreateIt() {
    const char* name = m_pName != nullptr ? m_pName : "";
    int64_t length = 0;
    uint8_t* bytes = nullptr;
    // The save area is asked first, so a file there takes precedence over a bundled one of the
    // same name.
    if (LoadSave::SaveFileExists(name)) {
        bytes = LoadSave::ReadSaveFile(name, &length);
    } else if (LoadSave::BundleFileExists(name)) {
        bytes = LoadSave::ReadBundleFile(name, &length);
    }
    if (bytes == nullptr || length <= 0 || length > INT32_MAX) {
        MemoryManager::Free(bytes);
        dbg_csol->Output("FreeType :: unable to find font file %s\n", name);
        return false;
    }
    // FT_New_Memory_Face does not copy its input, so this buffer must stay allocated and unchanged
    // until FT_Done_Face has run.
    m_pFontData = new uint8_t[static_cast<size_t>(length)];
    memcpy(m_pFontData, bytes, static_cast<size_t>(length));
    MemoryManager::Free(bytes);
    m_fontDataSize = static_cast<uint32_t>(length);
    if (g_FontFreetype.freeTypeLibrary == nullptr) Font_StartFreeType();
    FT_Face face = nullptr;
    FT_Error error = g_FontFreetype.freeTypeLibrary != nullptr
                         ? FT_New_Memory_Face(g_FontFreetype.freeTypeLibrary, m_pFontData,
                                              static_cast<FT_Long>(length), 0, &face)
                         : FT_Err_Invalid_Library_Handle;
    if (error != 0) {
        dbg_csol->Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", error, error, name);
        return false;
    }
    m_cache.m_face = face;
    // The size is in points as 26.6 fixed point, at 96 dots per inch: size 12 becomes 768, which
    // makes 16 pixels to the em. It must be set before any glyph is loaded, because the metrics
    // read below are scaled by it.
    error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(m_size * 64.0f), 96, 96);
    if (error != 0) {
        dbg_csol->Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n", error, error);
        return false;
    }
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error != 0) {
        dbg_csol->Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n",
                         error, error);
        return false;
    }
    // The characters of the map below 0x10000, and every code the map lists.
    std::vector<FT_ULong> codes;
    int32_t walked = 0;
    FT_UInt index = 0;
    // An index of 0 ends the walk. Codes above 0xFFFF do not fit the 16-bit ch field and get no
    // record, yet they still count in walked, which sizes the cache.
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        ++walked;
        if (code <= 0xFFFF) codes.push_back(code);
    }
    // The extra entry guarantees a space even when the map lacks one: 200 codes give 201 records.
    // If the map does list 32, that code gets a record of its own as well.
    m_numGlyphs = 1 + static_cast<int32_t>(codes.size());
    m_pGlyphs = new ZVGlyph2*[static_cast<size_t>(m_numGlyphs)]();
    // Entry 0: the space, never cached.
    auto* space = static_cast<ZVGlyph2*>(operator new(sizeof(ZVGlyph2)));
    *space = ZVGlyph2{32, 0, 0, 0, 0, 0, 0, 0};
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 32), FT_LOAD_DEFAULT) == 0)
        space->shift = static_cast<int16_t>(Ceil64(face->glyph->advance.x));
    m_pGlyphs[0] = space;
    bool kerning = FT_HAS_KERNING(face);
    std::vector<ZVKerningPair> pairs;
    pairs.reserve(128);
    int32_t next = 1;
    for (FT_ULong code : codes) {
        FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT);
        pairs.clear();
        auto c = static_cast<int32_t>(code);
        // Pairs are stored with the right-hand glyph and keyed by the character before it. Both
        // characters must lie in the font's range, which also keeps this loop over all pairs of
        // codes small for large fonts.
        if (kerning && c >= m_first && c <= m_last) {
            FT_UInt right = FT_Get_Char_Index(face, code);
            for (FT_ULong p : codes) {
                auto pc = static_cast<int32_t>(p);
                if (pc < m_first || pc > m_last) continue;
                FT_Vector delta{};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, p), right, FT_KERNING_DEFAULT, &delta) ==
                        0 &&
                    delta.x != 0)
                    pairs.push_back({static_cast<int16_t>(pc), static_cast<int16_t>(Ceil64(delta.x))});
            }
            // Re-load the glyph: the kerning queries leave the slot as it was, but be certain.
            FT_Load_Glyph(face, right, FT_LOAD_DEFAULT);
        }
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        // The record and its pairs share one raw allocation because GlyphKerning expects the pairs
        // directly behind the record. FreeTypeClear releases it with the matching operator delete.
        auto* glyph =
            static_cast<ZVGlyph2*>(operator new(sizeof(ZVGlyph2) + pairs.size() * sizeof(ZVKerningPair)));
        glyph->ch = static_cast<uint16_t>(code);
        glyph->w = static_cast<int16_t>(Ceil64(metrics.width));
        // The height runs from the ascender line to the bottom of the image, so it includes the
        // blank rows above. With an ascender of 960, a bearing of 704 and a height of 704 units,
        // the sum with 63 is 1023, giving 15 pixels: 4 blank and 11 of image.
        glyph->h = static_cast<int16_t>(
            (metrics.height + face->size->metrics.ascender + 63 - metrics.horiBearingY) / 64);
        glyph->shift = static_cast<int16_t>(Ceil64(metrics.horiAdvance));
        glyph->offset = static_cast<int16_t>(Ceil64(metrics.horiBearingX));
        // -1 means that the glyph has no cell; GetLRUSlot puts the same mark on a glyph it evicts.
        glyph->x = -1;
        glyph->y = -1;
        glyph->kerningCount = static_cast<uint16_t>(pairs.size());
        if (!pairs.empty()) {
            // Bisection needs the pairs ascending by the preceding character.
            std::sort(pairs.begin(), pairs.end(),
                      [](const ZVKerningPair& a, const ZVKerningPair& b) { return a.ch < b.ch; });
            memcpy(glyph + 1, pairs.data(), pairs.size() * sizeof(ZVKerningPair));
        }
        m_pGlyphs[next++] = glyph;
    }
    // Being stable, the sort keeps the space made above ahead of a second record for code 32.
    std::stable_sort(m_pGlyphs, m_pGlyphs + m_numGlyphs,
                     [](const ZVGlyph2* a, const ZVGlyph2* b) { return a->ch < b->ch; });
    m_lineHeight = Ceil64(face->size->metrics.height);
    int32_t cellW = Ceil64(face->size->metrics.max_advance) + 4;
    int32_t cellH = m_lineHeight + 4;
    int64_t area = std::max<int64_t>(int64_t{cellW} * cellH, 1);
    int64_t glyphs = int64_t{walked} + 1;
    // The configured size is an upper limit, halved while the page could hold more than four cells
    // per glyph. For cells of 20 x 24 and 101 glyphs the limit is 404: an edge of 1024 holds 2184
    // and 512 holds 546, so both are halved, and 256 holds 136 and is kept.
    int32_t edge = std::max(g_FontFreetype.fontTextureSize, 1);
    while (edge > 1 && int64_t{edge} * edge / area > 4 * glyphs) edge /= 2;
    m_cache.Init(edge, edge, face, static_cast<int32_t>(glyphs));
    m_pSlots = new GlyphCacheSlot*[static_cast<size_t>(m_numGlyphs)]();
    // Valid only after Init, which creates the page.
    m_texture = m_cache.m_tpIndex;
    m_texelPad = 0.0f;
    return true;
}

// Closes the face first, so it has to run while m_pFontData is still allocated. The font data, the
// glyph pointer table and the texture page are not released here. A second call does nothing
// harmful, since the face pointer is null and the cleared m_freeType stops the records from being
// deleted twice.
void CFontKF::FreeTypeClear() {
    if (m_cache.m_face != nullptr) {
        FT_Done_Face(m_cache.m_face);
        m_cache.m_face = nullptr;
    }
    if (m_freeType && m_pGlyphs != nullptr) {
        for (int32_t i = 0; i < m_numGlyphs; ++i) operator delete(m_pGlyphs[i]);
    }
    m_freeType = false;
    m_cache.FreeSlots();
    m_cache.m_pTex = nullptr;
    m_cache.m_tpIndex = -1;
}

// Replaces any earlier cell list, creates the page and links its cells into a list from most to
// least recently used. The face must already have its size set, because the cells are as wide as
// the largest advance and as tall as nine eighths of the line height.
void ZVFTGlyphCache::Init(int32_t width, int32_t height, FT_FaceRec_* face, int32_t glyphCount) {
    FreeSlots();
    m_face = face;
    m_padX = m_padY = 2;
    m_cellW = Ceil64(face->size->metrics.max_advance);
    m_cellH = static_cast<int32_t>(((face->size->metrics.height * 9) / 8 + 63) >> 6);
    m_texW = width;
    m_texH = height;
    // Cells are two pixels apart. An edge of 256 with cells of 20 x 24 gives 252 / 22 = 11 across
    // and 252 / 26 = 9 down, so 99 cells. The count is then capped at the number of glyphs, but
    // never falls below one, even for a cell larger than the page.
    int64_t across = m_cellW + 2 > 0 ? (width - 4) / (m_cellW + 2) : 0;
    int64_t down = m_cellH + 2 > 0 ? (height - 4) / (m_cellH + 2) : 0;
    int64_t slots = std::max<int64_t>(across, 0) * std::max<int64_t>(down, 0);
    slots = std::min<int64_t>(slots, glyphCount);
    m_numSlots = static_cast<int32_t>(std::max<int64_t>(slots, 1));
    m_tpIndex = GR_Texture_Create_Empty(width, height, false, false, 0);
    RTexture* page = GR_Texture_Get_NoLoad(m_tpIndex);
    m_pTex = page != nullptr ? page->texture : nullptr;
    if (m_pTex != nullptr && m_pTex->cpuPixels != nullptr) {
        auto* pixels = reinterpret_cast<uint32_t*>(m_pTex->cpuPixels);
        std::fill(pixels, pixels + static_cast<size_t>(m_pTex->width) * m_pTex->height, kClearPixel);
    }
    int32_t x = 2, y = 2;
    GlyphCacheSlot* previous = nullptr;
    for (int32_t i = 0; i < m_numSlots; ++i) {
        auto* slot = new GlyphCacheSlot();
        slot->x = x;
        slot->y = y;
        slot->prev = previous;
        if (previous != nullptr) {
            previous->next = slot;
        } else {
            m_pMRU = slot;
        }
        previous = slot;
        x += m_cellW + 2;
        // Starts a new row as soon as another full cell would cross the right edge.
        if (x > width - m_cellW) {
            x = 2;
            y += m_cellH + 2;
        }
    }
    // The last cell made is the tail, so a fresh cache is filled from the last cell back to the
    // first.
    m_pLRU = previous;
}

void ZVFTGlyphCache::FreeSlots() {
    for (GlyphCacheSlot* slot = m_pMRU; slot != nullptr;) {
        GlyphCacheSlot* next = slot->next;
        delete slot;
        slot = next;
    }
    m_pMRU = m_pLRU = nullptr;
    m_numSlots = 0;
}

// Takes the tail cell, evicts its owner, and draws the new glyph there. Returns null only when
// there are no cells. The frame is just compared, not stored: the caller must stamp lastFrame on
// the returned slot, or the flush check on a later eviction cannot work. If FreeType fails, the
// glyph still owns the cell, which is left transparent.
GlyphCacheSlot* ZVFTGlyphCache::GetLRUSlot(ZVGlyph2* glyph, int32_t frame, bool antialias) {
    GlyphCacheSlot* slot = m_pLRU;
    if (slot == nullptr) return nullptr;
    // To the head of the list.
    if (slot != m_pMRU) {
        // With a single cell, head and tail are the same and there is nothing to move.
        m_pLRU = slot->prev;
        if (m_pLRU != nullptr) m_pLRU->next = nullptr;
        slot->prev = nullptr;
        slot->next = m_pMRU;
        if (m_pMRU != nullptr) m_pMRU->prev = slot;
        m_pMRU = slot;
    }
    if (slot->glyph != nullptr) {
        // Vertices batched in this frame may still read the old image.
        if (slot->lastFrame == frame) Graphics::Flush();
        // Without this mark the evicted glyph would go on drawing from a cell that now shows
        // another character.
        slot->glyph->x = -1;
        slot->glyph->y = -1;
    }
    slot->glyph = glyph;
    glyph->x = static_cast<int16_t>(slot->x);
    glyph->y = static_cast<int16_t>(slot->y);
    // The whole cell is cleared because the previous image may have been larger than the new one.
    ClearCell(m_pTex, slot->x, slot->y, m_cellW, m_cellH);
    if (m_face != nullptr &&
        FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, glyph->ch), FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(m_face->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
        FT_GlyphSlot rendered = m_face->glyph;
        const FT_Bitmap& bitmap = rendered->bitmap;
        // The rendered bitmap's figures replace the estimates from CreateIt, so that the quad
        // matches the pixels actually drawn.
        glyph->w = static_cast<int16_t>(bitmap.width);
        glyph->shift = static_cast<int16_t>(Ceil64(rendered->metrics.horiAdvance));
        glyph->offset = static_cast<int16_t>(Ceil64(rendered->metrics.horiBearingX));
        // Blank rows between the ascender line and the image: 960 - 704 + 63 = 319 units give 4. A
        // glyph rising above the ascender would come out negative and is moved down to the top of
        // its cell, keeping it off the cell above.
        auto top =
            static_cast<int32_t>((m_face->size->metrics.ascender - rendered->metrics.horiBearingY + 63) / 64);
        if (top < 0) top = 0;
        glyph->h = static_cast<int16_t>(top + static_cast<int32_t>(bitmap.rows));
        if (m_pTex != nullptr && m_pTex->cpuPixels != nullptr && bitmap.buffer != nullptr) {
            // The copy stays inside the cell: what does not fit is cut off.
            auto rows = std::min<int32_t>(static_cast<int32_t>(bitmap.rows), m_cellH - top);
            auto columns = std::min<int32_t>(static_cast<int32_t>(bitmap.width), m_cellW);
            for (int32_t r = 0; r < rows; ++r) {
                int32_t ty = slot->y + top + r;
                if (ty < 0 || ty >= m_pTex->height) continue;
                const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
                if (bitmap.pitch < 0)
                    source = bitmap.buffer + static_cast<ptrdiff_t>(bitmap.rows - 1 - r) * -bitmap.pitch;
                auto* line =
                    reinterpret_cast<uint32_t*>(m_pTex->cpuPixels) + static_cast<size_t>(ty) * m_pTex->width;
                for (int32_t c = 0; c < columns; ++c) {
                    int32_t tx = slot->x + c;
                    if (tx >= m_pTex->width) break;
                    line[tx] = 0x00FFFFFFu |
                               static_cast<uint32_t>(BitmapAlpha(bitmap, source, static_cast<uint32_t>(c)))
                                   << 24;
                }
            }
        }
    }
    // Uploads the full cell rather than the image alone, since the clearing touched all of it;
    // this also happens when rendering failed.
    Graphics::UpdateRegion(m_pTex, slot->x, slot->y, m_cellW, m_cellH);
    return slot;
}
