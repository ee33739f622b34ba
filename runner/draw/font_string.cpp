// Drawing and measuring one line of text with a font. Atlas and FreeType fonts turn each glyph
// into one textured quad of six vertices (its image plus a one-pixel border) on the font's page;
// sprite fonts draw each glyph as a frame of their sprite.
#include <cmath>

#include "runner/draw/font.h"
#include "runner/render/colours.h"
#include "runner/render/texture_pages.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"

namespace {

// The angles handed to the transformed draws are degrees, while std::sin and std::cos take
// radians: 90 becomes about 1.5708.
constexpr float kDegToRad = 0.017453292f;
// The lowest bit of the red byte and, on the next line, of the blue byte; red is the lowest byte
// of a colour here. Together the two bits can number a quad's corners from 0 to 3.
constexpr uint32_t kRedLow = 0x1;
constexpr uint32_t kBlueLow = 0x10000;

// The vertex colour of the plain draws: the colour with the alpha byte of the alpha.
uint32_t GlyphColour(uint32_t colour, float alpha) {
    // The cast truncates, so an alpha of 0.5 gives 127 and the colour 0x0000FF becomes 0x7F0000FF.
    // The alpha is ORed in, so bits already in the top byte of the colour would stay set: pass a
    // colour whose top byte is clear.
    auto a = static_cast<int32_t>(alpha * 255.0f);
    // Both limits must act before the shift, which keeps just the low eight bits: an alpha of 2.0
    // gives 510 and would end up as 0xFE, and a slightly negative alpha would come out almost
    // opaque.
    if (a < 0) a = 0;
    if (a >= 256) a = 255;
    return colour | static_cast<uint32_t>(a) << 24;
}

// The four corner colours (top-left, top-right, bottom-right, bottom-left) with the corner
// numbers when they are marked.
void CornerColours(uint32_t colour, uint32_t out[4]) {
    if (!g_DrawColour.markVerts) {
        out[0] = out[1] = out[2] = out[3] = colour;
        return;
    }
    // Both marker bits are cleared first so that the colour's own low bits cannot pass for a
    // corner number. That costs red and blue at most one step each: 0xFFFFFFFF gives 0xFFFEFFFE,
    // 0xFFFEFFFF, 0xFFFFFFFE and 0xFFFFFFFF for corners 0 to 3.
    uint32_t plain = colour & ~(kRedLow | kBlueLow);
    out[0] = plain;
    out[1] = plain | kRedLow;
    out[2] = plain | kBlueLow;
    out[3] = plain | kRedLow | kBlueLow;
}

// What the glyph quads of a font draw from.
struct GlyphSource {
    Texture* texture = nullptr;
    // Factors that turn a pixel position on the page into a texture coordinate.
    float tw = 0.0f, th = 0.0f;
    // Where the font's area starts on a shared page, in pixels. Stays zero for a font with its own
    // texture, whose glyph positions already count from the page's corner.
    float ex = 0.0f, ey = 0.0f;
    // Tells GlyphUV to add the area's start and the font's texel padding.
    bool entry = false;
};

// Fills the source from the font's page entry if it has one, otherwise from its own texture. On
// false the texture is still null and the caller must draw nothing, even though the entry fields
// may already be set.
bool SourceOf(const CFontKF& font, GlyphSource& source) {
    RTexture* page = nullptr;
    if (font.m_pTPE != nullptr) {
        page = GR_Texture_Get(font.m_pTPE->page);
        source.entry = true;
        source.ex = font.m_pTPE->sourceX;
        source.ey = font.m_pTPE->sourceY;
    } else if (font.m_texture >= 0) {
        page = GR_Texture_Get(font.m_texture);
    }
    if (page == nullptr) return false;
    source.texture = page->texture;
    source.tw = page->texelScaleX;
    source.th = page->texelScaleY;
    return true;
}

// Texture coordinates of a glyph's image with its one-pixel border.
void GlyphUV(const GlyphSource& s, const ZVGlyph2& g, float pad, float& u0, float& v0, float& u1, float& v1) {
    // The image grows by one pixel on each side, hence one less at the start and two more in size.
    // With ex 100, g.x 10, g.w 8 and no padding, u runs from pixel 109 to 119. The padding widens
    // the range further for page entries; a font's own texture ignores it.
    if (s.entry) {
        u0 = (s.ex + g.x - 1.0f - pad) * s.tw;
        v0 = (s.ey + g.y - 1.0f - pad) * s.th;
        u1 = (s.ex + g.x - 1.0f + g.w + 2.0f + pad) * s.tw;
        v1 = (s.ey + g.y - 1.0f + g.h + 2.0f + pad) * s.th;
    } else {
        u0 = (g.x - 1.0f) * s.tw;
        v0 = (g.y - 1.0f) * s.th;
        u1 = (g.x - 1.0f + g.w + 2.0f) * s.tw;
        v1 = (g.y - 1.0f + g.h + 2.0f) * s.th;
    }
}

// Appends one glyph quad: corners top-left, top-right, bottom-right, bottom-left; false when the
// batch gives no room.
bool PutQuad(const GlyphSource& s, const float x[4], const float y[4], const uint32_t colours[4], float u0,
             float v0, float u1, float v1) {
    // The stride of 24 bytes is the size of a Vertex24, and the six vertices are two whole
    // triangles, so quads that follow each other in the list stay independent.
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, s.texture, 24, 6));
    if (v == nullptr) return false;
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    // Two triangles sharing the diagonal from top-left to bottom-right. The corner arrays must
    // arrive in the order top-left, top-right, bottom-right, bottom-left, or the quad folds over
    // itself.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) {
        int c = kOrder[i];
        v[i] = Vertex24{x[c], y[c], g_Transform3D.depth, colours[c], us[c], vs[c]};
    }
    return true;
}

// The existence check comes before the lookup, so a font whose sprite is gone gives null and each
// caller returns without drawing.
CSprite* SpriteOfFont(const CFontKF& font) {
    return Sprite_Exists(font.m_spriteIndex) ? Sprite_Data(font.m_spriteIndex) : nullptr;
}

// Total width of a line for the gradient draws: each step truncated.
float GradientWidth(CFontKF& font, const uint32_t* text) {
    // Truncating at each step can make the total smaller than the running sums the draws compare
    // it with. Two glyphs of shift 7 at scale 1.5 give 10, then 20, while the untruncated sum is
    // 21. Kerning is left out, and the scale is the font's own, so the callers' sums have to
    // follow both rules.
    int32_t total = 0;
    for (const uint32_t* c = text; *c != 0; ++c) {
        ZVGlyph2* glyph = font.GetGlyph(static_cast<int32_t>(*c));
        total = glyph != nullptr ? static_cast<int32_t>(static_cast<float>(glyph->shift) * font.m_scaleX +
                                                        static_cast<float>(total))
                                 : total;
    }
    return static_cast<float>(total);
}

// The fraction of the line at a running sum; a line without advance keeps the left colours.
float Fraction(float at, float total) {
    // The test keeps an all-zero line from dividing by zero, which would feed NaN or infinity into
    // the colour merge.
    return total != 0.0f ? at / total : 0.0f;
}

// The kerning pair between a glyph and the one drawn before it, if there is one.
const ZVKerningPair* KerningBefore(const CFontKF& font, const ZVGlyph2* previous, const ZVGlyph2* glyph) {
    // The previous glyph is null at the start of a line and after a character without a glyph, so
    // no kerning reaches across such a gap.
    return previous != nullptr ? font.GetKerning(previous->ch, glyph) : nullptr;
}

// Writes the quads of one upright line from the pen along the line's top at a scale, kerning
// neighbours. Every character then advances by `spacing` more, a space by `wordSpacing` more still.
// With `scaledBorder` the glyph's one-pixel border scales with the glyph. Stops where the batch
// gives no room.
void WriteUprightLine(CFontKF& font, const GlyphSource& source, const uint32_t colours[4],
                      const uint32_t* text, float pen, float top, float X, float Y, bool scaledBorder,
                      float spacing = 0.0f, float wordSpacing = 0.0f) {
    float p = font.m_texelPad;
    const ZVGlyph2* previous = nullptr;
    for (const uint32_t* ch = text; *ch != 0; ++ch) {
        ZVGlyph2* glyph = font.GetGlyph(static_cast<int32_t>(*ch));
        if (glyph != nullptr) {
            if (const ZVKerningPair* pair = KerningBefore(font, previous, glyph)) pen += pair->amount * X;
            // The two forms differ once the scale is not 1. With the pen at 100, an offset of 2
            // and X at 2, the scaled border starts the quad at 102, the unscaled one at 103. The
            // quad's size is (w + 2) * X either way.
            float left = scaledBorder ? pen + (glyph->offset - 1.0f) * X : pen + glyph->offset * X - 1.0f;
            float t = scaledBorder ? top - Y : top - 1.0f;
            float right = left + (glyph->w + 2.0f) * X;
            float bottom = t + (glyph->h + 2.0f) * Y;
            // The padding pushes each edge outwards, after scaling, so it is measured in output
            // units and not in glyph pixels.
            const float xs[4] = {left - p, right + p, right + p, left - p};
            const float ys[4] = {t - p, t - p, bottom + p, bottom + p};
            float u0, v0, u1, v1;
            GlyphUV(source, *glyph, p, u0, v0, u1, v1);
            if (!PutQuad(source, xs, ys, colours, u0, v0, u1, v1)) return;
            // Spaces come through here like other characters: if the font has a glyph for one, its
            // quad is written too.
            pen += glyph->shift * X;
        }
        // This may store null, which is what stops kerning after a missing glyph. The spacing
        // below still applies to such a character, though it has no advance of its own.
        previous = glyph;
        pen += spacing;
        if (*ch == 32) pen += wordSpacing;
    }
}

}  // namespace

void CFontKF::Draw_String(float x, float y, const uint32_t* text, uint32_t colour, float alpha) {
    if (text == nullptr) return;
    float sx = m_scaleX, sy = m_scaleY;
    uint32_t word = GlyphColour(colour, alpha);
    if (m_spriteIndex >= 0) {
        CSprite* sprite = SpriteOfFont(*this);
        if (sprite == nullptr) return;
        y -= static_cast<float>(m_ascenderOffset) * sy;
        // For sprite fonts the glyph's w is the frame number handed to Draw, not a width; the
        // advance comes from shift. No kerning is applied on this path.
        float pen = x + static_cast<float>(sprite->m_xOrigin) * sx;
        for (const uint32_t* c = text; *c != 0; ++c) {
            ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*c));
            if (glyph == nullptr) continue;
            // A space moves the pen but draws no frame.
            if (*c != 32)
                sprite->Draw(glyph->w, pen + glyph->offset * sx,
                             y + static_cast<float>(sprite->m_yOrigin) * sy, sx, sy, 0.0f, colour, alpha);
            pen += glyph->shift * sx;
        }
        return;
    }
    GlyphSource source;
    if (!SourceOf(*this, source)) return;
    uint32_t colours[4];
    CornerColours(word, colours);
    // The ascender offset is in font pixels, so it is scaled before the line is moved up by it. An
    // offset of 3 at scale 2 lifts the line by 6.
    y -= static_cast<float>(m_ascenderOffset) * sy;
    WriteUprightLine(*this, source, colours, text, x, y, sx, sy, false);
}

void CFontKF::Draw_String_Transformed(float x, float y, const uint32_t* text, float xscale, float yscale,
                                      float angle, uint32_t colour, float alpha) {
    if (text == nullptr) return;
    // The scales passed in are used as they are; the font's own m_scaleX and m_scaleY play no part
    // in this draw.
    float X = xscale, Y = yscale, p = m_texelPad;
    // Angles within a thousandth of a degree of zero take the upright path. The test looks at the
    // raw angle, so 360 goes through the rotated path, and so does NaN, because the comparison is
    // negated.
    bool rotated = !(std::fabs(angle) < 0.001f);
    // Along the line the pen moves by (c, -s), and down across it by (s, c). With y growing
    // downwards, a positive angle turns the text anticlockwise: at 90 degrees the pen climbs
    // straight up.
    float s = std::sin(angle * kDegToRad), c = std::cos(angle * kDegToRad);
    if (m_spriteIndex >= 0) {
        CSprite* sprite = SpriteOfFont(*this);
        if (sprite == nullptr) return;
        auto x0 = static_cast<float>(sprite->m_xOrigin), y0 = static_cast<float>(sprite->m_yOrigin);
        if (!rotated) {
            y -= static_cast<float>(m_ascenderOffset) * Y;
            float pen = x + x0 * X;
            for (const uint32_t* ch = text; *ch != 0; ++ch) {
                ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
                if (glyph == nullptr) continue;
                if (*ch != 32)
                    sprite->Draw(glyph->w, pen + glyph->offset * X, y + y0 * Y, X, Y, angle, colour, alpha);
                pen += glyph->shift * X;
            }
            return;
        }
        // The ascender shift follows the turned line: it goes against (s, c), so at 90 degrees it
        // moves the text left instead of up.
        x -= s * Y * static_cast<float>(m_ascenderOffset);
        y -= c * Y * static_cast<float>(m_ascenderOffset);
        float px = x + X * (x0 * c + y0 * s), py = y + X * (y0 * c - x0 * s);
        for (const uint32_t* ch = text; *ch != 0; ++ch) {
            ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
            if (glyph == nullptr) continue;
            if (*ch != 32)
                sprite->Draw(glyph->w, px + glyph->offset * X * c, py - glyph->offset * X * s, X, Y, angle,
                             colour, alpha);
            px += glyph->shift * X * c;
            py -= glyph->shift * X * s;
        }
        return;
    }
    GlyphSource source;
    if (!SourceOf(*this, source)) return;
    uint32_t colours[4];
    CornerColours(GlyphColour(colour, alpha), colours);
    if (!rotated) {
        y -= static_cast<float>(m_ascenderOffset) * Y;
        // Unlike Draw_String, this lets the border grow with the glyph: at a scale of 3 the image
        // starts three units outside the glyph instead of one.
        WriteUprightLine(*this, source, colours, text, x, y, X, Y, true);
        return;
    }
    x -= s * Y * static_cast<float>(m_ascenderOffset);
    y -= c * Y * static_cast<float>(m_ascenderOffset);
    float px = x, py = y;
    const ZVGlyph2* previous = nullptr;
    for (const uint32_t* ch = text; *ch != 0; ++ch) {
        ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
        if (glyph == nullptr) {
            previous = nullptr;
            continue;
        }
        // The kerning amount shifts the pen itself along the line, so it carries over to the
        // glyphs after this one.
        if (const ZVKerningPair* pair = KerningBefore(*this, previous, glyph)) {
            px += pair->amount * X * c;
            py -= pair->amount * X * s;
        }
        float tlx = px + glyph->offset * X * c - 1.0f, tly = py - glyph->offset * X * s + 1.0f;
        float w = (glyph->w + 2.0f) * X, h = (glyph->h + 2.0f) * Y;
        // The right-hand corners lie w along (c, -s) from the left-hand ones, the bottom corners h
        // along (s, c) from the top ones. At 90 degrees the top-right corner is w above the
        // top-left, and the bottom-left is h to its right.
        float trx = tlx + w * c, try_ = tly - w * s;
        float blx = tlx + h * s, bly = tly + h * c;
        float brx = trx + h * s, bry = try_ + h * c;
        const float xs[4] = {tlx - p, trx - p, brx + p, blx + p};
        const float ys[4] = {tly - p, try_ - p, bry + p, bly + p};
        float u0, v0, u1, v1;
        GlyphUV(source, *glyph, p, u0, v0, u1, v1);
        if (!PutQuad(source, xs, ys, colours, u0, v0, u1, v1)) return;
        px += glyph->shift * X * c;
        py -= glyph->shift * X * s;
        previous = glyph;
    }
}

void CFontKF::Draw_String_Color(float x, float y, const uint32_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                                uint32_t c4, float alpha) {
    if (text == nullptr) return;
    float sx = m_scaleX, sy = m_scaleY;
    // The four colours belong to the corners of the whole line, so the total must be known before
    // the first glyph can be coloured.
    float total = GradientWidth(*this, text);
    y -= static_cast<float>(m_ascenderOffset) * sy;
    // The sum and the pen are kept apart because kerning moves the pen but is absent from the
    // total; one shared value would skew the fractions.
    float sum = 0.0f, pen = x;
    if (m_spriteIndex >= 0) {
        CSprite* sprite = SpriteOfFont(*this);
        if (sprite == nullptr) return;
        for (const uint32_t* ch = text; *ch != 0; ++ch) {
            ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
            if (glyph == nullptr) continue;
            // These are the fractions at the glyph's left and right edge. With two glyphs of shift
            // 10 at scale 1 the total is 20: the first spans 0 to 0.5, the second 0.5 to 1, so
            // neighbours meet in the same colour.
            float l = Fraction(sum, total), r = Fraction(sum + glyph->shift * sx, total);
            if (*ch != 32)
                sprite->DrawGeneral(glyph->w, 0, 0, static_cast<float>(sprite->m_width),
                                    static_cast<float>(sprite->m_height), pen + glyph->offset * sx, y, sx, sy,
                                    0.0f, Color_Merge(c1, c2, l), Color_Merge(c1, c2, r),
                                    Color_Merge(c4, c3, r), Color_Merge(c4, c3, l), alpha);
            pen += glyph->shift * sx;
            sum += glyph->shift * sx;
        }
        return;
    }
    const ZVGlyph2* previous = nullptr;
    for (const uint32_t* ch = text; *ch != 0; ++ch) {
        ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
        if (glyph == nullptr) {
            previous = nullptr;
            continue;
        }
        if (const ZVKerningPair* pair = KerningBefore(*this, previous, glyph)) pen += pair->amount * sx;
        float l = Fraction(sum, total), r = Fraction(sum + glyph->shift * sx, total);
        // The top edge runs from c1 to c2 and the bottom edge from c4 to c3, since the corners are
        // given clockwise from the top-left. The corner markers of the plain draws are not applied
        // here.
        uint32_t tl = Color_Merge(c1, c2, l), tr = Color_Merge(c1, c2, r);
        uint32_t br = Color_Merge(c4, c3, r), bl = Color_Merge(c4, c3, l);
        // The page entry wins over the font's own texture, as in SourceOf, but the choice is made
        // for each glyph. With neither, nothing is drawn and the pen and the sum still move.
        if (m_pTPE != nullptr) {
            GR_Texture_Draw_Part_Color(m_pTPE, glyph->x - 1.0f, glyph->y - 1.0f, glyph->w + 2.0f,
                                       glyph->h + 2.0f, glyph->offset + pen - 1.0f, y - 1.0f, sx, sy, 0.0f,
                                       tl, tr, br, bl, alpha);
        } else if (m_texture >= 0) {
            GR_Texture_Draw_Part_Color(m_texture, glyph->x - 1.0f, glyph->y - 1.0f, glyph->w + 2.0f,
                                       glyph->h + 2.0f, glyph->offset + pen - 1.0f, y - 1.0f, 1.0f, 1.0f,
                                       0.0f, tl, tr, br, bl, alpha);
        }
        pen += glyph->shift * sx;
        sum += glyph->shift * sx;
        previous = glyph;
    }
}

void CFontKF::Draw_String_Transformed_Color(float x, float y, const uint32_t* text, float xscale,
                                            float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                            uint32_t c4, float alpha) {
    if (text == nullptr) return;
    float X = xscale, Y = yscale, sx = m_scaleX;
    // The total uses the font's own scale and not xscale. The fractions stay right as long as the
    // sum uses sx as well: stretching the line by 3 moves the pen three times as far but leaves
    // the colours where they were in the text.
    float total = GradientWidth(*this, text);
    float s = std::sin(angle * kDegToRad), c = std::cos(angle * kDegToRad);
    x -= s * Y * static_cast<float>(m_ascenderOffset);
    y -= c * Y * static_cast<float>(m_ascenderOffset);
    float sum = 0.0f;
    if (m_spriteIndex >= 0) {
        CSprite* sprite = SpriteOfFont(*this);
        if (sprite == nullptr) return;
        auto x0 = static_cast<float>(sprite->m_xOrigin), y0 = static_cast<float>(sprite->m_yOrigin);
        float px = x + X * (x0 * c + y0 * s), py = y + X * (y0 * c - x0 * s);
        for (const uint32_t* ch = text; *ch != 0; ++ch) {
            ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
            if (glyph == nullptr) continue;
            if (*ch != 32) {
                float l = Fraction(sum, total), r = Fraction(sum + glyph->shift * sx, total);
                sprite->DrawGeneral(glyph->w, 0, 0, static_cast<float>(sprite->m_width),
                                    static_cast<float>(sprite->m_height), px + glyph->offset * X * c,
                                    py - glyph->offset * X * s, X, Y, angle, Color_Merge(c1, c2, l),
                                    Color_Merge(c1, c2, r), Color_Merge(c4, c3, r), Color_Merge(c4, c3, l),
                                    alpha);
                sum += glyph->shift * sx;
            }
            px += glyph->shift * X * c;
            py -= glyph->shift * X * s;
        }
        return;
    }
    float px = x, py = y;
    const ZVGlyph2* previous = nullptr;
    for (const uint32_t* ch = text; *ch != 0; ++ch) {
        ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
        if (glyph == nullptr) {
            previous = nullptr;
            continue;
        }
        if (const ZVKerningPair* pair = KerningBefore(*this, previous, glyph)) {
            px += pair->amount * X * c;
            py -= pair->amount * X * s;
        }
        float l = Fraction(sum, total), r = Fraction(sum + glyph->shift * sx, total);
        uint32_t tl = Color_Merge(c1, c2, l), tr = Color_Merge(c1, c2, r);
        uint32_t br = Color_Merge(c4, c3, r), bl = Color_Merge(c4, c3, l);
        float gx = px + (glyph->offset - 1.0f) * X * c - X * s;
        float gy = py - X * c - (glyph->offset - 1.0f) * X * s;
        // The texture draw takes radians, while the sprite branch above hands its angle on in
        // degrees.
        float radians = angle * kDegToRad;
        if (m_pTPE != nullptr) {
            GR_Texture_Draw_Part_Color(m_pTPE, glyph->x - 1.0f, glyph->y - 1.0f, glyph->w + 2.0f,
                                       glyph->h + 2.0f, gx, gy, X, Y, radians, tl, tr, br, bl, alpha);
        } else if (m_texture >= 0) {
            GR_Texture_Draw_Part_Color(m_texture, glyph->x - 1.0f, glyph->y - 1.0f, glyph->w + 2.0f,
                                       glyph->h + 2.0f, gx, gy, X, Y, radians, tl, tr, br, bl, alpha);
        }
        px += glyph->shift * X * c;
        py -= glyph->shift * X * s;
        sum += glyph->shift * sx;
        previous = glyph;
    }
}

void CFontKF::Draw_String_IDEstyle(float x, float y, const uint32_t* text, uint32_t colour, float alpha,
                                   float charSpacing, float wordSpacing, float, float) {
    if (text == nullptr) return;
    float sx = m_scaleX, sy = m_scaleY;
    // Places the line by its line height instead of just lifting it by the ascender offset. With a
    // line height of 20, an ascender offset of 2 and an ascender of 14, the text starts 4 pixels
    // below y at scale 1.
    float top = static_cast<float>(m_lineHeight - (m_ascenderOffset + m_ascender)) * sy + y;
    if (m_spriteIndex >= 0) {
        CSprite* sprite = SpriteOfFont(*this);
        if (sprite == nullptr) return;
        float pen = x + static_cast<float>(sprite->m_xOrigin) * sx;
        top += static_cast<float>(sprite->m_yOrigin) * sy;
        for (const uint32_t* ch = text; *ch != 0; ++ch) {
            ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
            if (glyph == nullptr) continue;
            if (*ch == 32) {
                // The character spacing is added without the font's scale, so it is in output
                // units.
                pen += glyph->shift * sx + charSpacing;
                continue;
            }
            sprite->Draw(glyph->w, pen + glyph->offset * sx, top, sx, sy, 0.0f, colour, alpha);
            pen += charSpacing + glyph->shift * sx;
        }
        return;
    }
    GlyphSource source;
    if (!SourceOf(*this, source)) return;
    uint32_t colours[4];
    CornerColours(GlyphColour(colour, alpha), colours);
    WriteUprightLine(*this, source, colours, text, x, top, sx, sy, false, charSpacing, wordSpacing);
}

int32_t CFontKF::TextWidth(const uint32_t* text, float spacing) {
    if (text == nullptr || text[0] == 0) return 0;
    int32_t width = 0;
    float f = 0.0f;
    for (const uint32_t* ch = text; *ch != 0; ++ch) {
        ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(*ch));
        // A character without a glyph advances by nothing.
        f = (glyph != nullptr ? glyph->shift * m_scaleX : 0.0f) + static_cast<float>(width);
        // The spacing goes between characters and not after the last. Each step is cut to a whole
        // number: two glyphs of shift 7 at scale 1.5 with a spacing of 2 give 10.5, cut and spaced
        // to 12, then 22.5, returned as 22. Kerning is not counted.
        if (ch[1] != 0) width = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(f)) + spacing);
    }
    return static_cast<int32_t>(f);
}

float CFontKF::TextWidthN(const uint32_t* text, int32_t n, float spacing) {
    if (text == nullptr || n < 1) return 0.0f;
    float sum = 0.0f;
    // Stops at the end of the text if that comes before n characters. Nothing is truncated here,
    // so the result can differ from TextWidth for the same text.
    for (int32_t i = 0; i < n && text[i] != 0; ++i) {
        ZVGlyph2* glyph = GetGlyph(static_cast<int32_t>(text[i]));
        if (glyph != nullptr) sum += glyph->shift * m_scaleX;
        // The test looks at the whole text and not at n, so the spacing after the nth character
        // counts if another follows. Three glyphs of 10.5 with a spacing of 2 measure 25 for n =
        // 2, which is where the third begins, and 35.5 for n = 3.
        if (text[i + 1] != 0) sum += spacing;
    }
    return sum;
}
