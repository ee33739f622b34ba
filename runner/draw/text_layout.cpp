/*
 * Breaks UTF-8 text into lines, measures them and draws them under the current font and alignment.
 * The measuring and drawing calls first resolve the font, because Split_TextBlock takes glyph
 * widths from the shared g_GraphicsText.thefont, then split into a local TStringList and walk its
 * lines. Each line is a pointer into the list's own UTF-32 buffer, cut off by a zero written into
 * it, so it lasts only as long as that buffer stays put. A second path lays out paragraphs, word
 * wrap and justification into a list the caller holds, and a separate call draws it.
 */
#include "runner/draw/text_layout.h"

#include <algorithm>
#include <cmath>

#include "runner/core/runner_state.h"
#include "runner/core/script_call_stack.h"
#include "runner/core/utf8.h"
#include "runner/draw/font.h"
#include "runner/platform/console.h"
#include "runner/platform/rom_disk.h"
#include "runner/platform/rom_disk_images.h"
#include "runner/render/colours.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/texture_pages.h"

// Setting a font changes only fontid; thefont catches up at the next SelectFont. The default font
// in deffont is owned here, and thefont may point to the same object.
GraphicsTextState g_GraphicsText;

namespace {

// A negative width becomes this value, which Split_TextBlock tests by equality to skip measuring
// altogether.
constexpr int32_t kNoLimit = 10000000;
constexpr uint32_t kLF = 10;
constexpr uint32_t kCR = 13;
constexpr uint32_t kSpace = 32;
constexpr uint32_t kTextPerfColour = 0xFFFF00;

bool IsLineBreak(uint32_t code) {
    return code == kLF || code == kCR;
}

// The text as UTF-32 in the list's buffer (length + 1 characters, the last 0); its length.
int32_t ToCharacters(const char* text, TStringList& list) {
    int32_t length = utf8_strlen(text);
    // The extra zero ends the last line and lets the splitters read T[n] without a bounds check.
    list.buffer.assign(static_cast<size_t>(length) + 1, 0u);
    const char* cursor = text;
    for (int32_t i = 0; i < length; ++i) list.buffer[static_cast<size_t>(i)] = utf8_extract_char(&cursor);
    return length;
}

// Stores no length: the line runs to the first zero, which the splitter must write. Resizing the
// buffer afterwards would leave the stored pointers dangling.
void Emit(TStringList& list, int32_t start) {
    TStringLine line;
    line.text = list.buffer.data() + start;
    list.lines.push_back(line);
}

// Looks the font up again on each call, so a font that has since gone gives way to the default
// one.
CFontKF* SelectFont() {
    if (Font_Exists(g_GraphicsText.fontid)) {
        g_GraphicsText.thefont = Font_Data(g_GraphicsText.fontid);
    } else {
        MakeDefaultFont();
        g_GraphicsText.thefont = g_GraphicsText.deffont;
    }
    return g_GraphicsText.thefont;
}

// Opens the "Text" timing block for the scope of a draw.
class TextTiming {
public:
    // Pairing Push with Pop through the scope keeps the blocks balanced on every way out; copying
    // is barred because a copy would pop twice.
    TextTiming() { GraphicsPerf::Push(kTextPerfColour, "Text"); }
    ~TextTiming() { GraphicsPerf::Pop(); }
    TextTiming(const TextTiming&) = delete;
    TextTiming& operator=(const TextTiming&) = delete;
};

// The x offset of a line of the width under the horizontal alignment.
int32_t AlignOffset(int32_t width) {
    if (g_GraphicsText.halign == 1) return -(width / 2);
    if (g_GraphicsText.halign == 2) return -width;
    return 0;
}

}  // namespace

// A missing font leaves -1 selected and returns false, with the default font already built for the
// next draw.
bool GR_Text_Set_Font(int32_t font) {
    if (!Font_Exists(font)) {
        MakeDefaultFont();
        g_GraphicsText.fontid = -1;
        return false;
    }
    g_GraphicsText.fontid = font;
    return true;
}

int32_t GR_Text_Get_Font() {
    return g_GraphicsText.fontid;
}

// Values other than 1 and 2 fall back to 0; the value actually stored is returned.
int32_t GR_Text_Set_HAlign(int32_t align) {
    g_GraphicsText.halign = align == 2 ? 2 : (align == 1 ? 1 : 0);
    return g_GraphicsText.halign;
}

int32_t GR_Text_Set_VAlign(int32_t align) {
    g_GraphicsText.valign = align == 2 ? 2 : (align == 1 ? 1 : 0);
    return g_GraphicsText.valign;
}

int32_t GR_Text_Get_HAlign() {
    return g_GraphicsText.halign;
}

int32_t GR_Text_Get_VAlign() {
    return g_GraphicsText.valign;
}

// Refreshes thefont for code that calls Split_TextBlock directly, as that function does not select
// a font itself.
void SetFont() {
    SelectFont();
}

// Builds the default font once and keeps it until FINALIZE_Graphics_Text. The new runtime wraps
// the built-in font; otherwise the glyphs come from a ROM disk image, which is loaded on first
// need and registered as a texture page.
void MakeDefaultFont() {
    if (g_GraphicsText.deffont != nullptr) return;
    if (g_RunnerState.newRuntime) {
        g_GraphicsText.deffont = new CFontKF(Font_builtin());
        return;
    }
    if (g_GraphicsText.debugFont == nullptr) {
        if (RomDisk::ms_pRomDiskBase == nullptr) RomDisk::Init(RomDiskBlock());
        g_GraphicsText.debugFont = RomDisk::LoadTexture(kRomDebugFont);
    }
    int32_t page = GR_Texture_Add(g_GraphicsText.debugFont, kRomFontWidth, kRomFontHeight);
    g_GraphicsText.deffont = new CFontKF(GeneralFontTable(), kGeneralFontFirst, kGeneralFontLast, page);
}

// Takes Unicode code points. The no-break spaces 160, 8199 and 8239 are left out, so words joined
// by them stay together. Zero counts as breakable, which stops scans at a terminator.
bool IsBreakableCharacter(uint32_t code) {
    if (code == 0 || (code >= 9 && code <= 13) || code == 32 || code == 133 || code == 5760 || code == 6158)
        return true;
    if ((code >= 8192 && code <= 8198) || (code >= 8200 && code <= 8205)) return true;
    return code == 8232 || code == 8233 || code == 8287 || code == 12288;
}

// Splits at line breaks and, for a width of 0 or more, also wraps. In the loop s is the start of
// the current line, p the read position and L the last character taken. A null text returns before
// the list is cleared, so its old lines remain. A break at the very end adds no empty line: "a\n"
// gives one line.
void Split_TextBlock(const char* text, int32_t width, TStringList& list) {
    if (text == nullptr) return;
    list.Clear();
    int32_t n = ToCharacters(text, list);
    uint32_t* T = list.buffer.data();
    int32_t W = width < 0 ? kNoLimit : width;
    CFontKF* font = g_GraphicsText.thefont;
    int32_t s = 0, p = 0;
    uint32_t L = T[0];
    while (s < n) {
        int32_t a = 0;
        if (W == kNoLimit) {
            while (p < n && !IsLineBreak(T[p])) L = T[p++];
        } else {
            while (p < n && T[p] == kSpace) ++p;
            // Leading spaces are passed over without being measured, but s stays behind them, so
            // they remain in the line's text.
            if (p >= n) p = n;
            if (p < n && W > 0) {
                while (p < n && !IsLineBreak(T[p])) {
                    L = T[p];
                    a += font != nullptr ? font->GetShift(static_cast<int32_t>(T[p])) : 0;
                    ++p;
                    // Stops on reaching the width, not only on passing it, so p is just after the
                    // last character counted.
                    if (a >= W) break;
                }
            }
        }
        // The second half of a CR LF or LF CR pair whose first half ended the previous line.
        if ((L == kCR && T[p] == kLF) || (L == kLF && T[p] == kCR)) {
            // L still holds the break only if nothing was read since, so "\r\n" makes one break
            // while "\n\n" makes an empty line.
            ++s;
            ++p;
            continue;
        }
        if (W == kNoLimit) {
            L = T[p];
            T[p] = 0;
            Emit(list, s);
            s = p = p + 1;
            continue;
        }
        // The last character overflowed, so it is handed back; on an exact fit p already points at
        // the next one.
        if (a > W) --p;
        if (p < n && IsLineBreak(T[p])) {
            // The break ends this line; remembered so that its pair's second half ends no line.
            L = T[p];
            T[p] = 0;
            Emit(list, s);
            s = p = p + 1;
            continue;
        }
        // Nothing fits, as with width 0 or a first glyph wider than the line. Returning avoids
        // looping forever; the lines emitted so far stay in the list.
        if (p == s) {
            rel_csol->Output("string \"%s\" with width %d - unable to fit\ncallstack - %s\n", text, W,
                             vmGetCallStack());
            return;
        }
        int32_t e;
        if (p == n) {
            e = n;
        } else if (IsBreakableCharacter(T[p])) {
            e = p;
        } else {
            // The cut fell inside a word, so go back to the last space. With glyphs 10 wide and
            // width 70, "hello world" stops at p = 7, finds the space at 5 and emits "hello".
            int32_t k = p - 1;
            while (k > s && T[k] != kSpace) --k;
            if (k > s) {
                e = k;
            } else {
                // A word longer than the line stays whole: the line runs on to the next break.
                e = p + 1;
                while (e < n && !IsBreakableCharacter(T[e])) ++e;
            }
        }
        // Trims blanks before the cut. If the line is all blanks, k ends at s - 1 and an empty
        // line is emitted.
        int32_t k = e - 1;
        while (k >= s && IsBreakableCharacter(T[k])) --k;
        T[k + 1] = 0;
        T[e] = 0;
        Emit(list, s);
        s = p = e + 1;
    }
}

// Lays text out in a box, giving each line its own x, y, width and word gap. With wrap off, each
// paragraph is one line and the box size is ignored. The low byte of alignment is horizontal and
// the next byte vertical. A null text clears the list but leaves the out parameters unwritten.
void Split_TextBlock_IDEstyle(const char* text, TStringList& list, int32_t boxWidth, int32_t boxHeight,
                              int32_t alignment, bool wrap, float charSpacing, float lineSpacing,
                              float paragraphSpacing, float* outWidth, float* outHeight) {
    list.Clear();
    if (text == nullptr) return;
    int32_t n = ToCharacters(text, list);
    uint32_t* T = list.buffer.data();
    CFontKF* font = g_GraphicsText.thefont != nullptr ? g_GraphicsText.thefont : SelectFont();
    // Paragraphs: runs of line breaks end them (blank lines vanish).
    struct Paragraph {
        int32_t start, end;
    };
    std::vector<Paragraph> paragraphs;
    int32_t start = 0;
    for (int32_t i = 0; i < n;) {
        if (!IsLineBreak(T[i])) {
            ++i;
            continue;
        }
        // Breaks at the very start of the text push one empty paragraph, which still takes up
        // height.
        paragraphs.push_back({start, i});
        while (i < n && IsLineBreak(T[i])) T[i++] = 0;
        start = i;
    }
    if (start < n) paragraphs.push_back({start, n});
    auto L = static_cast<float>(font->m_lineHeight);
    auto sw = static_cast<float>(font->GetShift(static_cast<int32_t>(kSpace)));
    float F = 0.0f, E = 0.0f;
    for (size_t pi = 0; pi < paragraphs.size(); ++pi) {
        Paragraph& para = paragraphs[pi];
        size_t firstRecord = list.lines.size();
        if (!wrap) {
            TStringLine line;
            line.text = T + para.start;
            line.y = F;
            line.width = static_cast<float>(static_cast<int32_t>(font->TextWidth(line.text, charSpacing)));
            list.lines.push_back(line);
            F += L + lineSpacing;
            E = std::max(E, line.width);
        } else {
            int32_t i = para.start;
            while (i < para.end && T[i] == kSpace) ++i;
            // A paragraph of nothing but spaces emits no line but still moves the following text
            // down.
            if (i >= para.end) {
                F += L + lineSpacing + paragraphSpacing;
                continue;
            }
            // Squeeze the runs of spaces to one, moving the rest of the paragraph left.
            int32_t out = i;
            // With single spaces guaranteed, the word loop can step from one word to the next with
            // w1 + 1.
            for (int32_t r = i; r < para.end; ++r) {
                if (T[r] == kSpace && out > i && T[out - 1] == kSpace) continue;
                T[out++] = T[r];
            }
            for (int32_t r = out; r < para.end; ++r) T[r] = 0;
            int32_t end = out;
            int32_t lineStart = -1, lastWordEnd = -1, words = 0;
            float o = 0.0f;
            // Records the line from lineStart, puts a zero over the space at `at`, and advances F.
            // It reads lineStart and words by reference, so both must be set before the call.
            auto closeLine = [&](int32_t at, float widthOfLine) {
                TStringLine line;
                line.text = T + lineStart;
                line.y = F;
                line.width = widthOfLine;
                line.words = words;
                list.lines.push_back(line);
                if (at < end) T[at] = 0;
                F += L + lineSpacing;
                E = std::max(E, widthOfLine);
            };
            int32_t w0 = i;
            while (w0 < end) {
                int32_t w1 = w0;
                while (w1 < end && T[w1] != kSpace && T[w1] != 0) ++w1;
                float ww = font->TextWidthN(T + w0, w1 - w0, charSpacing);
                // With a box of 100, words of 60, a space of 10 and no character spacing, the
                // second word would grow the line to 130, so the line closes at 60 and the word
                // opens the next.
                float grown = words == 0 ? ww : o + sw + charSpacing + ww;
                if (grown > static_cast<float>(boxWidth)) {
                    if (words > 0) {
                        closeLine(lastWordEnd, o);
                        lineStart = w0;
                        words = 1;
                        o = ww;
                        lastWordEnd = w1;
                    } else {
                        // A word wider than the box gets a line to itself rather than being split.
                        lineStart = w0;
                        words = 1;
                        closeLine(w1, ww);
                        words = 0;
                        o = 0.0f;
                        lineStart = -1;
                    }
                } else {
                    if (words == 0) lineStart = w0;
                    ++words;
                    o = grown;
                    lastWordEnd = w1;
                }
                w0 = w1 + 1;
            }
            if (words > 0) {
                if (lastWordEnd < end) T[lastWordEnd] = 0;
                int32_t length = 0;
                while (T[lineStart + length] != 0) ++length;
                // Measures the finished line as one string instead of using the running sum in o.
                closeLine(lastWordEnd, font->TextWidthN(T + lineStart, length, charSpacing));
            }
        }
        // Without wrap, only the final paragraph adds paragraphSpacing, which the height below
        // takes off again.
        if (list.lines.size() > firstRecord && (wrap || pi + 1 == paragraphs.size())) {
            list.lines.back().lastOfParagraph = true;
            F += paragraphSpacing;
        }
    }
    float height = F - lineSpacing - paragraphSpacing;
    if (wrap) {
        float free = static_cast<float>(boxHeight) - height;
        int32_t vertical = (alignment >> 8) & 0xFF;
        // With a box 100 high and text 60 high, middle shifts by 20 and bottom by 40. Text taller
        // than the box gives a negative shift and starts above it.
        float shift = vertical == 2 ? free : (vertical == 1 ? free / 2.0f : 0.0f);
        if (shift != 0.0f)
            for (TStringLine& line : list.lines) line.y += shift;
    }
    // Unwrapped lines are aligned against the widest of them.
    float box = wrap ? static_cast<float>(boxWidth) : E;
    int32_t horizontal = alignment & 0xFF;
    for (TStringLine& line : list.lines) {
        if (horizontal == 1) {
            line.x = (box - line.width) / 2.0f;
        } else if (horizontal == 2) {
            line.x = box - line.width;
        } else if (horizontal == 3 && !line.lastOfParagraph && line.words > 1) {
            // Justifies by sharing the free width among the gaps: 24 spare over 4 words gives 8
            // per gap. The last line of a paragraph keeps its natural spacing.
            line.wordGap = (box - line.width) / static_cast<float>(line.words - 1);
        }
    }
    if (outWidth != nullptr) *outWidth = E;
    if (outHeight != nullptr) *outHeight = height;
}

// The unnamed parameter is ignored, since line separation has no bearing on width.
int32_t GR_Text_Width(const char* text, int32_t, int32_t width) {
    CFontKF* font = SelectFont();
    TStringList list;
    Split_TextBlock(text, width, list);
    int32_t widest = 0;
    for (TStringLine& line : list.lines) widest = std::max(widest, font->TextWidth(line.text, 0.0f));
    return widest;
}

// The last line counts at font height, not separation: 3 lines of height 20 with separation 30
// give 20 + 2 * 30 = 80. Empty text gives 0.
int32_t GR_Text_Height(const char* text, int32_t separation, int32_t width) {
    CFontKF* font = SelectFont();
    TStringList list;
    Split_TextBlock(text, width, list);
    if (list.lines.empty()) return 0;
    int32_t H = font->TextHeight();
    if (separation < 0) separation = H;
    return H + (list.Count() - 1) * separation;
}

void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width) {
    TextTiming timing;
    CFontKF* font = SelectFont();
    TStringList list;
    Split_TextBlock(text, width, list);
    int32_t H = font->TextHeight();
    // Zero also selects the font height here, whereas GR_Text_Height keeps a separation of 0.
    if (separation < 1) separation = H;
    int32_t lines = list.Count();
    if (g_GraphicsText.valign == 1) {
        // The two halves are truncated separately; for height 20, separation 30 and 3 lines, y
        // rises by 10 + 30 = 40.
        y -= static_cast<float>(H / 2 + ((lines - 1) * separation) / 2);
    } else if (g_GraphicsText.valign == 2) {
        y -= static_cast<float>(H + (lines - 1) * separation);
    }
    for (TStringLine& line : list.lines) {
        if (line.text[0] != 0) {
            int32_t offset = AlignOffset(font->TextWidth(line.text, 0.0f));
            font->Draw_String(x + static_cast<float>(offset), y, line.text, GR_Draw_Get_Color(),
                              GR_Draw_Get_Alpha());
        }
        // Empty lines draw nothing but still take their place.
        y += static_cast<float>(separation);
    }
}

void GR_Text_Draw_Color(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1,
                        uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    CFontKF* font = SelectFont();
    TStringList list;
    Split_TextBlock(text, width, list);
    if (separation < 0) separation = font->TextHeight();
    int32_t lines = list.Count();
    if (g_GraphicsText.valign == 1) {
        // Here the block is lines * separation tall, so 3 lines at 30 rise by 45, whatever the
        // font height.
        y -= static_cast<float>((lines * separation) / 2);
    } else if (g_GraphicsText.valign == 2) {
        y -= static_cast<float>(lines * separation);
    }
    for (TStringLine& line : list.lines) {
        if (line.text[0] != 0) {
            int32_t offset = AlignOffset(font->TextWidth(line.text, 0.0f));
            font->Draw_String_Color(x + static_cast<float>(offset), y, line.text, c1, c2, c3, c4, alpha);
        }
        y += static_cast<float>(separation);
    }
}

namespace {

// Shared by both transformed draws, which differ only in the callback. It places each line along
// the rotated axes and hands over scales already multiplied by the font's own.
template <typename DrawLine>
void DrawTransformedLines(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle, DrawLine draw) {
    CFontKF* font = SelectFont();
    TStringList list;
    Split_TextBlock(text, width, list);
    if (separation < 0) separation = font->TextHeight();
    float theta = angle * 3.1415927f / 180.0f;
    float s = std::sin(theta), c = std::cos(theta);
    // The step from one line to the next, turned by the angle: at 0 degrees it points down, at 90
    // degrees to the right.
    float dx = static_cast<float>(separation) * yscale * s, dy = static_cast<float>(separation) * yscale * c;
    auto lines = static_cast<float>(list.Count());
    if (g_GraphicsText.valign == 1) {
        x -= lines * dx / 2.0f;
        y -= lines * dy / 2.0f;
    } else if (g_GraphicsText.valign == 2) {
        x -= lines * dx;
        y -= lines * dy;
    }
    for (TStringLine& line : list.lines) {
        if (line.text[0] != 0) {
            auto w = static_cast<float>(font->TextWidth(line.text, 0.0f));
            float t = g_GraphicsText.halign == 1 ? -w * xscale / 2.0f
                                                 : (g_GraphicsText.halign == 2 ? -w * xscale : 0.0f);
            draw(*font, x + t * c, y - t * s, line.text, xscale * font->m_scaleX, yscale * font->m_scaleY);
        }
        x += dx;
        y += dy;
    }
}

}  // namespace

void GR_Text_Draw_Transformed(float x, float y, const char* text, int32_t separation, int32_t width,
                              float xscale, float yscale, float angle) {
    TextTiming timing;
    DrawTransformedLines(x, y, text, separation, width, xscale, yscale, angle,
                         [angle](CFontKF& font, float px, float py, const uint32_t* line, float X, float Y) {
                             font.Draw_String_Transformed(px, py, line, X, Y, angle, GR_Draw_Get_Color(),
                                                          GR_Draw_Get_Alpha());
                         });
}

void GR_Text_Draw_Transformed_Color(float x, float y, const char* text, int32_t separation, int32_t width,
                                    float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                    uint32_t c3, uint32_t c4, float alpha) {
    DrawTransformedLines(x, y, text, separation, width, xscale, yscale, angle,
                         [=](CFontKF& font, float px, float py, const uint32_t* line, float X, float Y) {
                             font.Draw_String_Transformed_Color(px, py, line, X, Y, angle, c1, c2, c3, c4,
                                                                alpha);
                         });
}

// Uses thefont as it stands, as the layout did. The font and charSpacing must match those given to
// Split_TextBlock_IDEstyle, or the stored positions and gaps will not fit the glyphs.
void GR_StringList_Draw_IDEstyle(float x, float y, TStringList& list, float charSpacing, float a, float b) {
    CFontKF* font = g_GraphicsText.thefont != nullptr ? g_GraphicsText.thefont : SelectFont();
    for (TStringLine& line : list.lines) {
        if (line.text == nullptr || line.text[0] == 0) continue;
        font->Draw_String_IDEstyle(x + line.x, y + line.y, line.text, GR_Draw_Get_Color(),
                                   GR_Draw_Get_Alpha(), charSpacing, line.wordGap, a, b);
    }
}

// Also restores the shared draw colour and alpha, so shapes drawn afterwards are affected too.
void GR_Text_ResetToDefault() {
    g_GraphicsText.fontid = -1;
    g_GraphicsText.halign = 0;
    g_GraphicsText.valign = 0;
    g_DrawColour.drawColour = g_DrawColour.initialDrawColour;
    g_DrawColour.drawAlpha = 255;
}

void FINALIZE_Graphics_Text() {
    g_GraphicsText.debugFont = nullptr;
    delete g_GraphicsText.deffont;
    g_GraphicsText.deffont = nullptr;
    // Cleared because it may point to the default font just deleted; the next SelectFont resolves
    // it again.
    g_GraphicsText.thefont = nullptr;
    GR_Text_ResetToDefault();
}
