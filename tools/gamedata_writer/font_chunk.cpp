#include "tools/gamedata_writer/font_chunk.h"

namespace gamedata {

void WriteFont(GameDataWriter& writer, const std::vector<FontRecord>& fonts, bool newLayout) {
    Blob& chunk = writer.Chunk("FONT");
    chunk.S32(static_cast<int32_t>(fonts.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < fonts.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    for (size_t i = 0; i < fonts.size(); ++i) {
        const FontRecord& font = fonts[i];
        if (!font.present) continue;
        chunk.SetRef(slots[i], chunk.Here());
        chunk.RefTo(writer.String(font.name));
        chunk.RefTo(writer.String(font.face));
        chunk.F32(font.size);
        chunk.U32(font.bold ? 1 : 0);
        chunk.U32(font.italic ? 1 : 0);
        chunk.U32(uint32_t{font.first} | uint32_t{font.charset} << 16 |
                  uint32_t{font.antialiasPlusOne} << 24);
        chunk.U32(font.last);
        chunk.RefTo(font.atlas);
        chunk.F32(font.scaleX);
        chunk.F32(font.scaleY);
        if (newLayout) {
            chunk.S32(font.ascenderOffset);
            chunk.S32(font.ascender);
        }
        chunk.S32(static_cast<int32_t>(font.glyphs.size()));
        std::vector<uint32_t> glyphSlots;
        for (size_t g = 0; g < font.glyphs.size(); ++g) glyphSlots.push_back(chunk.RefTo(Ref{}));
        for (size_t g = 0; g < font.glyphs.size(); ++g) {
            const FontGlyph& glyph = font.glyphs[g];
            chunk.SetRef(glyphSlots[g], chunk.Here());
            chunk.U16(glyph.ch);
            for (int16_t field : {glyph.x, glyph.y, glyph.w, glyph.h, glyph.shift, glyph.offset})
                chunk.S16(field);
            chunk.U16(static_cast<uint16_t>(glyph.kerning.size()));
            for (const auto& [preceding, amount] : glyph.kerning) {
                chunk.S16(preceding);
                chunk.S16(amount);
            }
        }
        chunk.Align();
    }
}

}  // namespace gamedata
