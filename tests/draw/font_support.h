// Test support for fonts: an atlas font built from glyph specifications on a page of the test
// (every glyph a solid white cell), installed as font 0 of the font table for the test's life.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "runner/draw/font.h"
#include "runner/draw/font_chunks.h"
#include "runner/draw/text_layout.h"
#include "runner/render/texture_pages.h"

struct GlyphSpec {
    uint32_t ch;
    int16_t w, h, shift, offset;
    std::vector<std::pair<int16_t, int16_t>> kerning = {};
};

// Glyph records in memory (with their pairs), laid out on a 256 x 128 page in 16-pixel cells from (1, 1).
class TestFont {
public:
    // `page`: the atlas page (-1: no entry, nothing drawn).
    TestFont(const std::vector<GlyphSpec>& glyphs, int32_t page, int32_t lineHeight = 13) {
        font = new CFontKF();
        font->m_pName = nullptr;
        font->m_pGlyphs = new ZVGlyph2*[glyphs.size() + 1]();
        font->m_numGlyphs = static_cast<int32_t>(glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphSpec& wanted = glyphs[i];
            size_t bytes = sizeof(ZVGlyph2) + wanted.kerning.size() * sizeof(ZVKerningPair);
            m_records.emplace_back(new uint8_t[bytes]());
            auto* glyph = reinterpret_cast<ZVGlyph2*>(m_records.back().get());
            auto x = static_cast<int16_t>(1 + (i % 16) * 16), y = static_cast<int16_t>(1 + (i / 16) * 16);
            *glyph = ZVGlyph2{static_cast<uint16_t>(wanted.ch),
                              x,
                              y,
                              wanted.w,
                              wanted.h,
                              wanted.shift,
                              wanted.offset,
                              static_cast<uint16_t>(wanted.kerning.size())};
            auto* pairs = reinterpret_cast<ZVKerningPair*>(glyph + 1);
            for (size_t k = 0; k < wanted.kerning.size(); ++k)
                pairs[k] = ZVKerningPair{wanted.kerning[k].first, wanted.kerning[k].second};
            font->m_pGlyphs[i] = glyph;
        }
        font->m_lineHeight = lineHeight;
        if (page >= 0) {
            font->m_pTPE =
                new ZVTPageEntry{0, 0, 256, 128, 0, 0, 256, 128, 256, 128, static_cast<int16_t>(page)};
            font->m_ownsTPE = true;
            TPageEntry_Register(font->m_pTPE);
        }
        g_FontTable.items = new CFontKF* [1] { font };
        g_FontTable.names = new char* [1] { nullptr };
        g_FontTable.number = g_FontTable.capacity = 1;
        GR_Text_Set_Font(0);
        SetFont();
    }
    ~TestFont() {
        Font_Init();
        GR_Text_ResetToDefault();
    }
    TestFont(const TestFont&) = delete;
    TestFont& operator=(const TestFont&) = delete;

    CFontKF* font;

private:
    std::vector<std::unique_ptr<uint8_t[]>> m_records;
};

// The characters of a text as the drawing takes them (UTF-32, zero-terminated).
inline std::vector<uint32_t> Utf32(const char* text) {
    std::vector<uint32_t> out;
    for (const char* c = text; *c != 0; ++c) out.push_back(static_cast<unsigned char>(*c));
    out.push_back(0);
    return out;
}
