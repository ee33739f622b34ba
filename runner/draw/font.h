// Fonts: a font is a table of glyph records sorted by character code plus the pixels the glyphs
// are cut from. Atlas fonts (the game data's and the two built-in fonts) cut their glyphs from one
// texture-page entry; FreeType fonts (added at run time from a font file) render glyphs on demand
// into the cells of a cache texture of their own; sprite fonts draw each glyph as a frame of a
// sprite. The font table gives fonts their script indices (slots are never reused).
#pragma once

#include <cstdint>

struct ZVTPageEntry;
struct Texture;
struct FT_FaceRec_;
struct FT_LibraryRec_;

// A glyph record: 16 bytes followed directly by its kerning pairs (the same layout in the game
// data, in memory and in the built-in font).
struct ZVGlyph2 {
    uint16_t ch;     // character code
    int16_t x;       // left of the image (atlas: from the entry's position; cache: cell; -1 uncached)
    int16_t y;       // top of the image
    int16_t w;       // image width; sprite fonts: the frame of the glyph
    int16_t h;       // image height from the top of the line; sprite fonts: the sprite's height
    int16_t shift;   // advance of the pen
    int16_t offset;  // from the pen to the image's left edge
    uint16_t kerningCount;
};
static_assert(sizeof(ZVGlyph2) == 16, "a glyph record is 16 bytes");

// A kerning pair of a glyph: drawn right after `ch`, the pen moves by `amount` first.
struct ZVKerningPair {
    int16_t ch;
    int16_t amount;
};
static_assert(sizeof(ZVKerningPair) == 4, "a kerning pair is 4 bytes");

inline const ZVKerningPair* GlyphKerning(const ZVGlyph2* glyph) {
    return reinterpret_cast<const ZVKerningPair*>(glyph + 1);
}

// One cell of a FreeType font's glyph cache.
struct GlyphCacheSlot {
    GlyphCacheSlot* next = nullptr;
    GlyphCacheSlot* prev = nullptr;
    ZVGlyph2* glyph = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t lastFrame = -1;
};

// The glyph cache of a FreeType font: one texture page in equal cells, reused least recently
// used first.
struct ZVFTGlyphCache {
    GlyphCacheSlot* m_pMRU = nullptr;
    GlyphCacheSlot* m_pLRU = nullptr;
    Texture* m_pTex = nullptr;
    FT_FaceRec_* m_face = nullptr;
    int32_t m_tpIndex = -1;
    int32_t m_numSlots = 0;
    int32_t m_cellW = 0;
    int32_t m_cellH = 0;
    int32_t m_texW = 0;
    int32_t m_texH = 0;
    int32_t m_padX = 2;
    int32_t m_padY = 2;

    // Sets up the cache texture (w x h) and its cells for at most `glyphCount` glyphs.
    void Init(int32_t width, int32_t height, FT_FaceRec_* face, int32_t glyphCount);
    // Renders the glyph into the least recently used cell and answers that cell.
    GlyphCacheSlot* GetLRUSlot(ZVGlyph2* glyph, int32_t frame, bool antialias);
    // Frees the cell records (the texture page belongs to the font).
    void FreeSlots();
};

// The record of a compiled-in font.
struct ZVEmbeddedGlyph {
    ZVGlyph2 header;
    const ZVKerningPair* kerning;
};
struct ZVEmbeddedFont {
    const char* resourceName;
    const char* faceName;
    int32_t size;
    uint32_t bold;
    uint32_t italic;
    uint32_t first;  // bits 0-15 first character, 16-23 character set, 24-31 antialias level + 1
    uint32_t last;
    float scaleX;
    float scaleY;
    int32_t glyphCount;
    const ZVEmbeddedGlyph* glyphs;
    int32_t kerningTotal;
    int32_t imageSize;
    const uint8_t* image;  // the atlas image file
};

class CFontKF {
public:
    // An empty valid font (filled by LoadFromChunk).
    CFontKF();
    // A FreeType font from a file (font_freetype.cpp).
    CFontKF(const char* fileName, float size, bool bold, bool italic, int32_t first, int32_t last);
    // The debug-overlay font: four bytes (x, y, w, h) per character of a table, on a page.
    CFontKF(const uint8_t* table, int32_t first, int32_t last, int32_t textureIndex);
    // A sprite font: one glyph per code of the UTF-8 mapping string.
    CFontKF(int32_t spriteIndex, const char* mapping, bool proportional, int32_t separation);
    // The compiled-in font.
    explicit CFontKF(const ZVEmbeddedFont& record);
    virtual ~CFontKF();
    CFontKF(const CFontKF&) = delete;
    CFontKF& operator=(const CFontKF&) = delete;

    void Clear();
    // Fills the font from a FONT record at a file offset (layout by the data version); false,
    // with the failure recorded with the game data, when the record runs outside the file.
    bool LoadFromChunk(uint32_t recordOffset);
    bool LoadFromChunk_Prev(uint32_t recordOffset);

    // The glyph of a character, else the font's U+25AF glyph, else null. A FreeType glyph that
    // is not cached is rendered into the cache first.
    ZVGlyph2* GetGlyph(int32_t ch);
    const ZVKerningPair* GetKerning(int32_t preceding, const ZVGlyph2* glyph) const;
    int32_t GetShift(int32_t ch);

    // String drawing and metrics (font_string.cpp). Texts are zero-terminated UTF-32.
    void Draw_String(float x, float y, const uint32_t* text, uint32_t colour, float alpha);
    void Draw_String_Transformed(float x, float y, const uint32_t* text, float xscale, float yscale,
                                 float angle, uint32_t colour, float alpha);
    void Draw_String_Color(float x, float y, const uint32_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                           uint32_t c4, float alpha);
    void Draw_String_Transformed_Color(float x, float y, const uint32_t* text, float xscale, float yscale,
                                       float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                       float alpha);
    void Draw_String_IDEstyle(float x, float y, const uint32_t* text, uint32_t colour, float alpha,
                              float charSpacing, float wordSpacing, float, float);
    int32_t TextWidth(const uint32_t* text, float spacing);
    float TextWidthN(const uint32_t* text, int32_t n, float spacing);
    int32_t TextHeight() const;

    const char* GetName() const { return m_pName; }
    float GetSize() const { return m_size; }
    bool GetBold() const { return m_bold; }
    bool GetItalic() const { return m_italic; }
    int32_t GetFirst() const { return m_first; }
    int32_t GetLast() const { return m_last; }
    // The atlas's page entry, else the own texture's page index (callers tell them apart).
    intptr_t GetTexture() const;
    void FreeTexture();
    void InitTexture();
    void Assign(const CFontKF* other);
    void Free() { delete this; }

    char* m_pName = nullptr;
    ZVTPageEntry* m_pTPE = nullptr;
    bool m_ownsTPE = false;  // the built-in fonts own their entry
    int32_t m_pixelsLength = 0;
    uint8_t* m_pixels = nullptr;
    ZVGlyph2** m_pGlyphs = nullptr;
    void* m_pGlyphBlock = nullptr;  // one block holding the table and records the font made itself
    uint8_t* m_pFontData = nullptr;
    ZVFTGlyphCache m_cache;
    GlyphCacheSlot** m_pSlots = nullptr;
    uint32_t m_fontDataSize = 0;
    float m_size = 12.0f;
    int32_t m_ascenderOffset = 0;
    int32_t m_ascender = 0;
    int32_t m_charset = 0;
    int32_t m_antialias = 0;
    int32_t m_first = 32;
    int32_t m_last = 128;
    int32_t m_spriteIndex = -1;
    uint32_t m_texWidth = 0;
    uint32_t m_texHeight = 0;
    int32_t m_lineHeight = 0;
    int32_t m_texture = -1;
    int32_t m_numGlyphs = 0;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_texelPad = 0.5f;
    bool m_bold = false;
    bool m_italic = false;
    bool m_valid = true;
    bool m_freeType = false;

private:
    // Reads a FONT record; `current` for the layout with the ascender fields (and the messages
    // that tell a missing glyph record from an odd one), else the earlier layout.
    bool ReadRecord(uint32_t recordOffset, bool current);
    bool CreateIt();  // font_freetype.cpp
    void FreeTypeClear();
    // The glyph at a table index, with the FreeType caching and frame stamp of a look-up.
    ZVGlyph2* TouchGlyph(int32_t index);
};

// The font table.
struct FontTable {
    int32_t capacity = 0;
    CFontKF** items = nullptr;
    char** names = nullptr;
    int32_t number = 0;
};
extern FontTable g_FontTable;

struct FontFreetypeState {
    FT_LibraryRec_* freeTypeLibrary = nullptr;
    // The starting edge of a new FreeType font's cache texture (font_texture_page_size), and whether
    // fonts added from now on are antialiased.
    // Settings for fonts added from now on.
    int32_t fontTextureSize = 1024;
    bool fontAntialias = true;
};
extern FontFreetypeState g_FontFreetype;
// Starts the FreeType library; on failure writes the error to the debug console.
void Font_StartFreeType();

bool Font_Exists(int32_t index);
CFontKF* Font_Data(int32_t index);
const char* Font_Name(int32_t index);
int32_t Font_Find(const char* name);
int32_t Font_Number();
int32_t CountFonts();
int32_t Font_Add(const char* fileName, float size, bool bold, bool italic, int32_t first, int32_t last);
int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
int32_t Font_AddSpriteExt(int32_t sprite, const char* mapping, bool proportional, int32_t separation);
bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation);
bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* mapping, bool proportional,
                           int32_t separation);
bool Font_Delete(int32_t index);
void Font_FreeTextures();
void FINALIZE_Font_Main();

// The compiled-in default font's record, made at its first use, and the debug-overlay font's
// table (font_builtin.cpp).
const ZVEmbeddedFont& Font_builtin();
// Four bytes (x, y, advance, height) per character code 32 to 136 of the debug font sheet.
const uint8_t* GeneralFontTable();
constexpr int32_t kGeneralFontFirst = 32;
constexpr int32_t kGeneralFontLast = 136;
// The fallback character drawn for characters a font lacks.
constexpr int32_t kFallbackGlyph = 0x25AF;
