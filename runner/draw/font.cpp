/*
 * Builds fonts from several sources (a cell table, an embedded atlas, a sprite's frames, game data
 * records) and keeps them in a table of numbered slots. Whatever the source, a font ends up as an
 * array of glyph pointers sorted by character code, which GetGlyph and GetKerning search by
 * halves. Clear is the common way back to an empty font and relies on a few ownership marks to
 * know which memory the font may free. The Font_ functions own the fonts in g_FontTable: AddFont
 * and ReplaceSprite take over a freshly built font and delete it if its constructor marked it
 * invalid. A deleted font leaves its slot empty, so other indices stay the same.
 */
#include "runner/draw/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/core/utf8.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/console.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/sprite_table.h"

FontTable g_FontTable;

namespace {

char* CopyText(const char* text) {
    return text != nullptr ? ZVStrDup(text) : nullptr;
}

// A block holding the pointer table of `count` glyphs followed by the records (with their pairs)
// of `recordBytes`; the table is set up by the caller.
void* AllocGlyphBlock(int32_t count, size_t recordBytes, ZVGlyph2**& table, uint8_t*& records) {
    // Three glyphs with 8-byte pointers need 24 bytes of table, so the records begin at byte 24.
    // The extra byte keeps the block from being empty, and the trailing () zeroes it all. Free it
    // through the returned block pointer, never through the table.
    size_t tableBytes = static_cast<size_t>(count) * sizeof(ZVGlyph2*);
    auto* block = new uint8_t[tableBytes + recordBytes + 1]();
    table = reinterpret_cast<ZVGlyph2**>(block);
    records = block + tableBytes;
    return block;
}

// Describes a page used whole and untrimmed. The caller owns the entry, and must unregister it
// before deleting it, as Clear does.
ZVTPageEntry* NewWholePageEntry(int32_t width, int32_t height, int32_t page) {
    auto* entry = new ZVTPageEntry();
    entry->sourceX = 0;
    entry->sourceY = 0;
    entry->sourceWidth = static_cast<int16_t>(width);
    entry->sourceHeight = static_cast<int16_t>(height);
    entry->targetX = 0;
    entry->targetY = 0;
    entry->targetWidth = static_cast<int16_t>(width);
    entry->targetHeight = static_cast<int16_t>(height);
    entry->untrimmedWidth = static_cast<int16_t>(width);
    entry->untrimmedHeight = static_cast<int16_t>(height);
    entry->page = static_cast<int16_t>(page);
    // An entry the engine holds, so that its draws and texture queries accept it.
    TPageEntry_Register(entry);
    return entry;
}

// Glyph and page-entry records of the game data are read in place as 16-bit fields.
bool Aligned(uint32_t offset) {
    return offset % 2 == 0;
}

}  // namespace

// Clear also sets the default values, so it serves as the initialiser. It frees what the pointers
// hold, which therefore have to start out null.
CFontKF::CFontKF() {
    Clear();
}

CFontKF::CFontKF(const uint8_t* table, int32_t first, int32_t last, int32_t textureIndex) {
    // The debug-overlay font keeps the half-pixel pad of a new font: it does not clear.
    m_pName = CopyText("debug");
    m_size = 10.0f;
    m_charset = 0;
    m_antialias = 3;
    m_first = first;
    m_last = last;
    // A reversed range gives no glyphs. The range 32 to 34 gives three.
    int32_t count = last >= first ? last - first + 1 : 0;
    uint8_t* records = nullptr;
    m_pGlyphBlock = AllocGlyphBlock(count, static_cast<size_t>(count) * sizeof(ZVGlyph2), m_pGlyphs, records);
    m_numGlyphs = count;
    for (int32_t i = 0; i < count; ++i) {
        auto* glyph = reinterpret_cast<ZVGlyph2*>(records + static_cast<size_t>(i) * sizeof(ZVGlyph2));
        // Four bytes per character: x, y, width and height on the sheet. With first = 32,
        // character 33 takes bytes 4 to 7.
        const uint8_t* cell = table + 4 * i;
        glyph->ch = static_cast<uint16_t>(first + i);
        glyph->x = cell[0];
        glyph->y = cell[1];
        glyph->w = cell[2];
        glyph->h = cell[3];
        // The advance is the cell's own width, with no extra spacing.
        glyph->shift = cell[2];
        glyph->offset = 0;
        glyph->kerningCount = 0;
        m_pGlyphs[i] = glyph;
        m_lineHeight = std::max<int32_t>(m_lineHeight, glyph->h);
    }
    // The sheet is taken to be 256 x 128. The font owns the entry but does not put the page in
    // m_texture, so clearing the font doesn't free the caller's page.
    m_pTPE = NewWholePageEntry(256, 128, textureIndex);
    m_ownsTPE = true;
    m_texWidth = 256;
    m_texHeight = 128;
}

CFontKF::CFontKF(const ZVEmbeddedFont& record) {
    Clear();
    // The atlas image: a copy the page is made from (the page may read it again when it is
    // rebuilt, so the copy lives as long as the font).
    m_pixels = new uint8_t[static_cast<size_t>(std::max(record.imageSize, 1))];
    memcpy(m_pixels, record.image, static_cast<size_t>(record.imageSize));
    m_pixelsLength = record.imageSize;
    m_texture = GR_Texture_Create_From_File(m_pixels, static_cast<uint32_t>(record.imageSize));
    RTexture* page = GR_Texture_Get(m_texture);
    // If the image could not be made into a page, the sizes fall back to 0.
    int32_t width = page != nullptr ? page->imageWidth : 0;
    int32_t height = page != nullptr ? page->imageHeight : 0;
    m_pTPE = NewWholePageEntry(width, height, m_texture);
    m_ownsTPE = true;
    m_texWidth = static_cast<uint32_t>(width);
    m_texHeight = static_cast<uint32_t>(height);
    m_size = static_cast<float>(record.size);
    m_bold = record.bold != 0;
    m_italic = record.italic != 0;
    // One field packs three values: the first character in the low 16 bits, the charset in the
    // next 8 and the antialias level plus one in the top 8. For example 0x02010020 gives first
    // character 32, charset 1 and antialias 1. A zero byte leaves its member as it was, since
    // Clear doesn't reset those two.
    m_first = static_cast<int32_t>(record.first & 0xFFFF);
    if (((record.first >> 16) & 0xFF) != 0) m_charset = static_cast<int32_t>((record.first >> 16) & 0xFF);
    if (((record.first >> 24) & 0xFF) != 0)
        m_antialias = static_cast<int32_t>((record.first >> 24) & 0xFF) - 1;
    m_last = static_cast<int32_t>(record.last);
    m_scaleX = record.scaleX;
    m_scaleY = record.scaleY;
    m_pName = CopyText(record.faceName);
    size_t recordBytes = 0;
    // Records differ in length, each glyph being followed by its own kerning pairs, so the total
    // is summed before the block is allocated.
    for (int32_t i = 0; i < record.glyphCount; ++i)
        recordBytes += sizeof(ZVGlyph2) + sizeof(ZVKerningPair) * record.glyphs[i].header.kerningCount;
    uint8_t* records = nullptr;
    m_pGlyphBlock = AllocGlyphBlock(record.glyphCount, recordBytes, m_pGlyphs, records);
    m_numGlyphs = record.glyphCount;
    for (int32_t i = 0; i < record.glyphCount; ++i) {
        const ZVEmbeddedGlyph& source = record.glyphs[i];
        auto* glyph = reinterpret_cast<ZVGlyph2*>(records);
        *glyph = source.header;
        size_t pairs = source.header.kerningCount;
        // `glyph + 1` is the byte right after the header, where GetKerning expects the pairs.
        if (pairs > 0) memcpy(glyph + 1, source.kerning, pairs * sizeof(ZVKerningPair));
        records += sizeof(ZVGlyph2) + pairs * sizeof(ZVKerningPair);
        m_pGlyphs[i] = glyph;
        m_lineHeight = std::max<int32_t>(m_lineHeight, glyph->h);
    }
}

// Makes frame i of the sprite the picture of the i-th character in the mapping. Failure is
// reported through m_valid, because a constructor returns nothing; AddFont and ReplaceSprite check
// it and delete the font.
CFontKF::CFontKF(int32_t spriteIndex, const char* mapping, bool proportional, int32_t separation) {
    Clear();
    CSprite* sprite = Sprite_Data(spriteIndex);
    // A bitmap sprite needs frames or textures, while other sprite types pass with a frame count
    // alone.
    if (sprite == nullptr || sprite->m_numFrames <= 0 ||
        (sprite->m_frames == nullptr && sprite->m_textures == nullptr &&
         sprite->m_type == SPRITE_TYPE_BITMAP)) {
        m_valid = false;
        return;
    }
    m_pName = CopyText(sprite->m_name);
    m_spriteIndex = spriteIndex;
    std::vector<uint32_t> codes;
    if (mapping != nullptr) {
        int length = utf8_strlen(mapping);
        const char* cursor = mapping;
        for (int i = 0; i < length; ++i) codes.push_back(utf8_extract_char(&cursor));
    }
    // Surplus frames or surplus characters are ignored: 10 frames with 12 characters give 10
    // glyphs from the mapping.
    int32_t count = std::min<int32_t>(sprite->m_numFrames, static_cast<int32_t>(codes.size()));
    bool hasSpace = std::find(codes.begin(), codes.end(), 32u) != codes.end();
    // One more glyph is made for the space when the mapping has none, so that text with spaces can
    // still be laid out.
    int32_t total = count + (hasSpace ? 0 : 1);
    uint8_t* records = nullptr;
    m_pGlyphBlock = AllocGlyphBlock(total, static_cast<size_t>(total) * sizeof(ZVGlyph2), m_pGlyphs, records);
    m_numGlyphs = total;
    int16_t widest = 0;
    for (int32_t i = 0; i < total; ++i) {
        auto* glyph = reinterpret_cast<ZVGlyph2*>(records + static_cast<size_t>(i) * sizeof(ZVGlyph2));
        bool added = i >= count;
        uint32_t code = added ? 32u : codes[static_cast<size_t>(i)];
        // Full sprite width unless the font is proportional and the frame's trimmed bounds are
        // known.
        int32_t left = 0, right = sprite->m_width;
        if (proportional && i < sprite->m_numFrames && !added) {
            if (sprite->m_type == SPRITE_TYPE_BITMAP && sprite->m_frames != nullptr &&
                sprite->m_frames[i] != nullptr) {
                left = sprite->m_frames[i]->targetX;
                right = left + sprite->m_frames[i]->targetWidth;
            }
        }
        glyph->ch = static_cast<uint16_t>(code);
        glyph->x = 0;
        glyph->y = 0;
        // For sprite fonts this holds the frame number and not a width. It must be stored before
        // sorting, because afterwards a glyph's position no longer tells its frame.
        glyph->w = static_cast<int16_t>(i);
        glyph->h = static_cast<int16_t>(sprite->m_height);
        // A 16-wide sprite trimmed to start at 3 with width 8, with separation 1, advances 11 - 3
        // + 1 = 9 and is drawn 3 to the left. Without proportional spacing the same frame advances
        // 17 with offset 0.
        glyph->shift = static_cast<int16_t>(right - left + separation);
        glyph->offset = static_cast<int16_t>(-left);
        glyph->kerningCount = 0;
        if (!added) widest = std::max(widest, glyph->shift);
        m_pGlyphs[i] = glyph;
    }
    // The added space is as wide as the widest advance among the mapped characters. This must come
    // before the sort, while the added glyph is still the last entry.
    if (!hasSpace) m_pGlyphs[total - 1]->shift = widest;
    m_lineHeight = sprite->m_height;
    // GetGlyph searches by halves and needs ascending codes. With the mapping "ba", the glyph for
    // a moves to the front but keeps frame number 1.
    std::stable_sort(m_pGlyphs, m_pGlyphs + total,
                     [](const ZVGlyph2* a, const ZVGlyph2* b) { return a->ch < b->ch; });
    m_first = total > 0 ? m_pGlyphs[0]->ch : 0;
    m_last = m_first + total;
}

// Clear leaves the glyph cache alone, so its slots are freed here.
CFontKF::~CFontKF() {
    Clear();
    m_cache.FreeSlots();
}

// Frees what the font owns and restores the defaults, leaving an object that can be filled again.
// Pointers are reset as they are freed, so a second call is harmless. m_charset and m_antialias
// keep their values.
void CFontKF::Clear() {
    ZVFree(m_pName);
    m_pName = nullptr;
    FreeTypeClear();
    delete[] m_pFontData;
    m_pFontData = nullptr;
    m_fontDataSize = 0;
    // Two layouts exist. With a block, the pointer table lies inside it and goes with it; without
    // one, the table is an allocation of its own and must be deleted separately.
    if (m_pGlyphBlock != nullptr) {
        delete[] static_cast<uint8_t*>(m_pGlyphBlock);
        m_pGlyphBlock = nullptr;
    } else {
        delete[] m_pGlyphs;
    }
    m_pGlyphs = nullptr;
    m_numGlyphs = 0;
    delete[] m_pSlots;
    m_pSlots = nullptr;
    // The page goes before the pixels, because it may still read them.
    if (m_texture >= 0) GR_Texture_Free(m_texture);
    m_texture = -1;
    delete[] m_pixels;
    m_pixels = nullptr;
    m_pixelsLength = 0;
    // An entry inside the game data belongs to that data, so it is only forgotten. An owned entry
    // is unregistered first, or the register would keep a dangling pointer.
    if (m_ownsTPE) {
        TPageEntry_Unregister(m_pTPE);
        delete m_pTPE;
    }
    m_pTPE = nullptr;
    m_ownsTPE = false;
    m_scaleX = 1.0f;
    m_scaleY = 1.0f;
    m_size = 12.0f;
    m_ascenderOffset = 0;
    m_ascender = 0;
    m_bold = false;
    m_italic = false;
    m_first = 32;
    m_last = 128;
    m_texelPad = 0.0f;
    m_valid = true;
    m_spriteIndex = -1;
    m_lineHeight = 0;
    m_texWidth = 0;
    m_texHeight = 0;
}

// Game data of version 16 or lower has records without the two ascender fields; reading those with
// the newer layout would shift what follows them.
bool CFontKF::LoadFromChunk(uint32_t recordOffset) {
    if (g_GameHeader.wadVersion <= 16) return LoadFromChunk_Prev(recordOffset);
    return ReadRecord(recordOffset, true);
}

bool CFontKF::LoadFromChunk_Prev(uint32_t recordOffset) {
    return ReadRecord(recordOffset, false);
}

// Reads one font record; the reads must follow the field order of the data. The atlas entry and
// glyphs are used in place, so the game data has to outlive the font. A false result after Clear
// leaves the font partly filled, possibly with null glyph pointers.
bool CFontKF::ReadRecord(uint32_t recordOffset, bool current) {
    const GameDataFile& file = g_GameData;
    // The min keeps the unsigned subtraction from wrapping: in a file of 1000 bytes, an offset of
    // 1200 gives a length of 0.
    GameDataReader record(file, recordOffset, file.Length() - std::min(recordOffset, file.Length()),
                          "FONT record");
    record.U32();  // the resource name: the table's
    const char* face = record.String();
    float size = record.F32();
    uint32_t bold = record.U32();
    uint32_t italic = record.U32();
    uint32_t first = record.U32();
    uint32_t last = record.U32();
    uint32_t entryOffset = record.U32();
    float scaleX = record.F32();
    float scaleY = record.F32();
    int32_t ascenderOffset = current ? record.S32() : 0;
    int32_t ascender = current ? record.S32() : 0;
    // Checked before Clear, so a record whose header can't be read leaves the font as it was.
    if (!record.ok()) return false;
    Clear();
    m_pName = CopyText(face);
    // In the newer layout the sign of the size is dropped: -12 becomes 12. The older layout keeps
    // the value as read.
    m_size = current && size < 0.0f ? -size : size;
    m_bold = bold != 0;
    m_italic = italic != 0;
    m_first = static_cast<int32_t>(first & 0xFFFF);
    if (((first >> 16) & 0xFF) != 0) m_charset = static_cast<int32_t>((first >> 16) & 0xFF);
    if (((first >> 24) & 0xFF) != 0) m_antialias = static_cast<int32_t>((first >> 24) & 0xFF) - 1;
    m_last = static_cast<int32_t>(last);
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_ascenderOffset = ascenderOffset;
    m_ascender = ascender;
    const char* name = face != nullptr ? face : "";
    if (!Aligned(entryOffset)) {
        GameData_Fail("FONT: the atlas entry of font \"%s\" lies at an odd offset", name);
        return false;
    }
    m_pTPE =
        reinterpret_cast<ZVTPageEntry*>(file.Resolve(entryOffset, sizeof(ZVTPageEntry), "font atlas entry"));
    // A null entry is an error only when the record named one; an offset of 0 means the font has
    // no atlas entry.
    if (entryOffset != 0 && m_pTPE == nullptr) return false;
    uint32_t count = record.Count(4);
    if (!record.ok()) return false;
    // Only the pointer table is allocated, and m_pGlyphBlock stays null, so Clear deletes the
    // table and leaves the records alone.
    m_pGlyphs = new ZVGlyph2*[count + 1]();
    m_numGlyphs = static_cast<int32_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = record.U32();
        if (!current && (offset == 0 || !Aligned(offset))) {
            GameData_Fail("FONT: glyph %u of font \"%s\" has no usable record", i, name);
            return false;
        }
        if (offset == 0) {
            GameData_Fail("FONT: glyph %u of font \"%s\" has no record", i, name);
            return false;
        }
        if (!Aligned(offset)) {
            GameData_Fail("FONT: glyph %u of font \"%s\" lies at an odd offset", i, name);
            return false;
        }
        auto* glyph = reinterpret_cast<ZVGlyph2*>(file.Resolve(offset, sizeof(ZVGlyph2), "font glyph"));
        if (glyph == nullptr) return false;
        uint32_t pairs = sizeof(ZVKerningPair) * glyph->kerningCount;
        // Checked in two stages: the header must be readable before its kerning count can be used
        // to work out the full length.
        if (file.Resolve(offset, sizeof(ZVGlyph2) + pairs, "font glyph kerning") == nullptr) return false;
        if (!file.Charge(sizeof(ZVGlyph2) + pairs, "FONT")) return false;
        m_pGlyphs[i] = glyph;
        m_lineHeight = std::max<int32_t>(m_lineHeight, glyph->h);
    }
    if (!record.ok()) return false;
    // The entry's fields are signed 16-bit. A width of 40000 is stored as -25536, and the cast
    // through uint16_t brings back 40000.
    m_texWidth = m_pTPE != nullptr ? static_cast<uint32_t>(static_cast<uint16_t>(m_pTPE->sourceWidth)) : 0;
    m_texHeight = m_pTPE != nullptr ? static_cast<uint32_t>(static_cast<uint16_t>(m_pTPE->sourceHeight)) : 0;
    return true;
}

// Marks a glyph as used in this frame. Only fonts with cache slots need it; for others it is a
// plain lookup.
ZVGlyph2* CFontKF::TouchGlyph(int32_t index) {
    ZVGlyph2* glyph = m_pGlyphs[index];
    if (m_pSlots != nullptr) {
        // A position of -1, -1 means the glyph has no place in the cache yet, so a slot is
        // requested. The result can be null, hence the test below.
        if (glyph->x == -1 && glyph->y == -1) {
            m_pSlots[index] =
                m_cache.GetLRUSlot(glyph, GraphicsPerf::g_Statistics.frameCount, m_antialias != 0);
        }
        // The cache picks slots by least recent use, so stamping the frame number keeps a glyph in
        // current use from looking old.
        if (m_pSlots[index] != nullptr) m_pSlots[index]->lastFrame = GraphicsPerf::g_Statistics.frameCount;
    }
    return glyph;
}

// Looks for the character, then on the second pass for the fallback glyph. Returns null if neither
// is there, as in an empty font where hi starts at -1. The glyphs must be in ascending order of
// code.
ZVGlyph2* CFontKF::GetGlyph(int32_t ch) {
    for (int32_t pass = 0; pass < 2; ++pass) {
        int32_t lo = 0, hi = m_numGlyphs - 1;
        while (lo <= hi) {
            int32_t mid = lo + (hi - lo) / 2;
            int32_t code = m_pGlyphs[mid]->ch;
            if (code == ch) return TouchGlyph(mid);
            if (code < ch) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (ch == kFallbackGlyph) return nullptr;
        ch = kFallbackGlyph;
    }
    return nullptr;
}

// Finds the pair for the character that comes before this glyph. The pairs lie directly behind the
// glyph record and must be sorted by that character's code.
const ZVKerningPair* CFontKF::GetKerning(int32_t preceding, const ZVGlyph2* glyph) const {
    if (glyph == nullptr || glyph->kerningCount == 0) return nullptr;
    const ZVKerningPair* pairs = GlyphKerning(glyph);
    int32_t lo = 0, hi = glyph->kerningCount - 1;
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (pairs[mid].ch == preceding) return &pairs[mid];
        if (pairs[mid].ch < preceding) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return nullptr;
}

// A character the font lacks advances by the fallback glyph's width, or by 0 if that is absent
// too.
int32_t CFontKF::GetShift(int32_t ch) {
    ZVGlyph2* glyph = GetGlyph(ch);
    return glyph != nullptr ? glyph->shift : 0;
}

int32_t CFontKF::TextHeight() const {
    // The cast drops the fraction: a line height of 15 at scale 1.5 gives 22.5, returned as 22.
    return static_cast<int32_t>(static_cast<float>(m_lineHeight) * m_scaleY);
}

// Returns either an entry's address or a texture number in the same integer type. Registering the
// entry is what lets a receiver tell which it got.
intptr_t CFontKF::GetTexture() const {
    if (m_pTPE != nullptr) return reinterpret_cast<intptr_t>(m_pTPE);
    return m_texture;
}

void CFontKF::FreeTexture() {
    if (m_texture >= 0) GR_Texture_Free(m_texture);
    m_texture = -1;
}

// Sprite fonts, fonts without a name and fonts without pixels are left with no texture of their
// own, and m_texture stays -1.
void CFontKF::InitTexture() {
    FreeTexture();
    if (m_spriteIndex >= 0 || m_pName == nullptr || m_pName[0] == '\0' || m_pixels == nullptr) return;
    m_texture = GR_Texture_Create_Bytes(static_cast<int32_t>(m_texWidth), static_cast<int32_t>(m_texHeight),
                                        m_pixels);
}

// `other` must be a different font, because Clear runs first and would empty the source.
void CFontKF::Assign(const CFontKF* other) {
    Clear();
    m_pName = CopyText(other->m_pName);
    m_size = other->m_size;
    m_ascenderOffset = other->m_ascenderOffset;
    m_ascender = other->m_ascender;
    m_bold = other->m_bold;
    m_italic = other->m_italic;
    m_spriteIndex = other->m_spriteIndex;
    m_charset = other->m_charset;
    m_antialias = other->m_antialias;
    m_first = other->m_first;
    m_last = other->m_last;
    m_lineHeight = other->m_lineHeight;
    // The records are copied, so that neither font frees the other's table.
    size_t recordBytes = 0;
    for (int32_t i = 0; i < other->m_numGlyphs; ++i)
        recordBytes += sizeof(ZVGlyph2) + sizeof(ZVKerningPair) * other->m_pGlyphs[i]->kerningCount;
    uint8_t* records = nullptr;
    m_pGlyphBlock = AllocGlyphBlock(other->m_numGlyphs, recordBytes, m_pGlyphs, records);
    m_numGlyphs = other->m_numGlyphs;
    for (int32_t i = 0; i < other->m_numGlyphs; ++i) {
        size_t bytes = sizeof(ZVGlyph2) + sizeof(ZVKerningPair) * other->m_pGlyphs[i]->kerningCount;
        memcpy(records, other->m_pGlyphs[i], bytes);
        m_pGlyphs[i] = reinterpret_cast<ZVGlyph2*>(records);
        // The copy starts with a cache of its own, where positions from the other font mean
        // nothing. Setting -1 makes TouchGlyph request a slot on first use.
        if (other->m_freeType) m_pGlyphs[i]->x = m_pGlyphs[i]->y = -1;
        records += bytes;
    }
    if (m_spriteIndex < 0) {
        m_texWidth = other->m_texWidth;
        m_texHeight = other->m_texHeight;
        if (other->m_pixels != nullptr && other->m_pixelsLength > 0) {
            m_pixels = new uint8_t[static_cast<size_t>(other->m_pixelsLength)];
            memcpy(m_pixels, other->m_pixels, static_cast<size_t>(other->m_pixelsLength));
            m_pixelsLength = other->m_pixelsLength;
        }
    }
    InitTexture();
}

// --- The font table ---

namespace {

// Moves the pointers to larger arrays without copying fonts or names. New slots are zeroed, which
// AddFont counts on when it frees the old name of a slot.
void GrowTable(int32_t capacity) {
    auto** items = new CFontKF*[static_cast<size_t>(capacity)]();
    auto** names = new char*[static_cast<size_t>(capacity)]();
    for (int32_t i = 0; i < g_FontTable.number && i < g_FontTable.capacity; ++i) {
        items[i] = g_FontTable.items[i];
        names[i] = g_FontTable.names[i];
    }
    delete[] g_FontTable.items;
    delete[] g_FontTable.names;
    g_FontTable.items = items;
    g_FontTable.names = names;
    g_FontTable.capacity = capacity;
}

// Stores a constructed font in a new slot: -1 (and the font deleted) when it is not valid.
int32_t AddFont(CFontKF* font) {
    // Grows by five slots when full: with 5 of 5 used, the capacity becomes 10. New fonts go at
    // the end, and empty slots left by deletion are not used again.
    if (g_FontTable.number == g_FontTable.capacity) GrowTable(g_FontTable.number + 5);
    ++g_FontTable.number;
    int32_t slot = g_FontTable.number - 1;
    if (!font->m_valid) {
        delete font;
        --g_FontTable.number;
        return -1;
    }
    g_FontTable.items[slot] = font;
    char name[32];
    // The name comes from the slot number, so slot 7 is called "__newfont7".
    snprintf(name, sizeof(name), "__newfont%d", slot);
    ZVFree(g_FontTable.names[slot]);
    g_FontTable.names[slot] = ZVStrDup(name);
    return slot;
}

// Builds a mapping of consecutive characters, one per frame: first = 65 with 3 frames gives "ABC".
// It is written as UTF-8 because the font constructor decodes its mapping as such.
std::string SequenceOfCodes(int32_t sprite, int32_t first) {
    CSprite* data = Sprite_Data(sprite);
    std::string text;
    if (data == nullptr) return text;
    char buffer[8];
    for (int32_t i = 0; i < data->m_numFrames; ++i) {
        char* cursor = buffer;
        utf8_add_char(&cursor, static_cast<uint32_t>(first + i));
        text.append(buffer, static_cast<size_t>(cursor - buffer));
    }
    return text;
}

// Takes ownership of the new font. The old one is deleted only once the new one has proved valid,
// so a failed replacement changes nothing. The slot keeps its name, and the caller must have
// checked the index.
bool ReplaceSprite(int32_t index, CFontKF* font) {
    if (!font->m_valid) {
        delete font;
        return false;
    }
    delete g_FontTable.items[index];
    g_FontTable.items[index] = font;
    return true;
}

}  // namespace

// Empties the table as well as preparing it, which is why the finalising function can call it too.
// Assigning a fresh FontTable clears the pointers just deleted.
void Font_Init() {
    if (g_FontFreetype.freeTypeLibrary == nullptr) Font_StartFreeType();
    for (int32_t i = 0; i < g_FontTable.number && i < g_FontTable.capacity; ++i) {
        delete g_FontTable.items[i];
        ZVFree(g_FontTable.names[i]);
    }
    delete[] g_FontTable.items;
    delete[] g_FontTable.names;
    g_FontTable = FontTable();
}

bool Font_Exists(int32_t index) {
    return index >= 0 && index < g_FontTable.number && g_FontTable.items[index] != nullptr;
}

// An index in range can still give null, when the font in that slot was deleted.
CFontKF* Font_Data(int32_t index) {
    if (index < 0 || index >= g_FontTable.number) return nullptr;
    return g_FontTable.items[index];
}

const char* Font_Name(int32_t index) {
    if (!Font_Exists(index)) return "<undefined>";
    return g_FontTable.names[index] != nullptr ? g_FontTable.names[index] : "";
}

int32_t Font_Find(const char* name) {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_FontTable.number; ++i) {
        if (g_FontTable.items[i] != nullptr && g_FontTable.names[i] != nullptr &&
            strcmp(g_FontTable.names[i], name) == 0)
            return i;
    }
    return -1;
}

// Counts slots, including emptied ones, so it is the upper bound for indices. CountFonts gives the
// number of fonts still present.
int32_t Font_Number() {
    return g_FontTable.number;
}

int32_t CountFonts() {
    int32_t count = 0;
    for (int32_t i = 0; i < g_FontTable.number; ++i)
        if (g_FontTable.items[i] != nullptr) ++count;
    return count;
}

int32_t Font_Add(const char* fileName, float size, bool bold, bool italic, int32_t first, int32_t last) {
    return AddFont(new CFontKF(fileName, size, bold, italic, first, last));
}

int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    // Tested here because the mapping is built from the sprite's frame count. Font_AddSpriteExt
    // has its mapping already and leaves the check to the constructor.
    if (!Sprite_Exists(sprite)) return -1;
    std::string codes = SequenceOfCodes(sprite, first);
    return AddFont(new CFontKF(sprite, codes.c_str(), proportional, separation));
}

int32_t Font_AddSpriteExt(int32_t sprite, const char* mapping, bool proportional, int32_t separation) {
    return AddFont(new CFontKF(sprite, mapping, proportional, separation));
}

bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    if (index < 0 || index >= g_FontTable.number || !Sprite_Exists(sprite)) return false;
    std::string codes = SequenceOfCodes(sprite, first);
    return ReplaceSprite(index, new CFontKF(sprite, codes.c_str(), proportional, separation));
}

bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* mapping, bool proportional,
                           int32_t separation) {
    if (index < 0 || index >= g_FontTable.number) return false;
    return ReplaceSprite(index, new CFontKF(sprite, mapping, proportional, separation));
}

// Leaves the slot in place with null entries. After deleting one of five fonts, Font_Number still
// gives 5, CountFonts gives 4, and the next font added gets index 5.
bool Font_Delete(int32_t index) {
    if (!Font_Exists(index)) return false;
    delete g_FontTable.items[index];
    g_FontTable.items[index] = nullptr;
    ZVFree(g_FontTable.names[index]);
    g_FontTable.names[index] = nullptr;
    return true;
}

void Font_FreeTextures() {
    for (int32_t i = 0; i < g_FontTable.number; ++i)
        if (g_FontTable.items[i] != nullptr) g_FontTable.items[i]->FreeTexture();
}

void FINALIZE_Font_Main() {
    // FreeTexture sets each m_texture to -1, so deleting the fonts in the next step doesn't free a
    // texture twice.
    Font_FreeTextures();
    Font_Init();
}
