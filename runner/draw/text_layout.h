// Text state and multi-line text: the current font (or the default font when none is chosen), the
// horizontal and vertical alignment, the breaking of a UTF-8 text into lines (at line breaks and,
// with a width limit, between words), and the drawing and measuring of multi-line text. A second
// layout (paragraphs, word wrap by words, justification, a box) serves the text tracks of
// sequences.
#pragma once

#include <cstdint>
#include <vector>

class CFontKF;
struct Texture;

struct GraphicsTextState {
    int32_t fontid = -1;  // -1: the default font
    CFontKF* deffont = nullptr;
    CFontKF* thefont = nullptr;
    int32_t halign = 0;            // 0 left, 1 centre, 2 right
    int32_t valign = 0;            // 0 top, 1 middle, 2 bottom
    Texture* debugFont = nullptr;  // the debug font sheet (g_pDebugFont)
};
extern GraphicsTextState g_GraphicsText;

// One line of a line list: where it starts in the list's buffer (the splitter ends it with a 0)
// and, for the sequence-text layout, its place, width, word gap and words.
struct TStringLine {
    uint32_t* text = nullptr;
    float x = 0.0f, y = 0.0f;
    float wordGap = 0.0f;
    float width = 0.0f;
    bool lastOfParagraph = false;
    int32_t words = 0;
};

// The lines of a text: the text as zero-terminated UTF-32, owned by the list, and the lines
// pointing into it.
struct TStringList {
    std::vector<uint32_t> buffer;
    std::vector<TStringLine> lines;
    int32_t Count() const { return static_cast<int32_t>(lines.size()); }
    void Clear() {
        lines.clear();
        buffer.clear();
    }
};

bool GR_Text_Set_Font(int32_t font);
int32_t GR_Text_Get_Font();
int32_t GR_Text_Set_HAlign(int32_t align);
int32_t GR_Text_Set_VAlign(int32_t align);
int32_t GR_Text_Get_HAlign();
int32_t GR_Text_Get_VAlign();
// Font selection alone.
void SetFont();
void MakeDefaultFont();
bool IsBreakableCharacter(uint32_t code);

// Run-time line breaking; a width limit below 0 means none.
void Split_TextBlock(const char* text, int32_t width, TStringList& list);
// The sequence-text layout.
void Split_TextBlock_IDEstyle(const char* text, TStringList& list, int32_t boxWidth, int32_t boxHeight,
                              int32_t alignment, bool wrap, float charSpacing, float lineSpacing,
                              float paragraphSpacing, float* outWidth, float* outHeight);

int32_t GR_Text_Width(const char* text, int32_t separation, int32_t width);
int32_t GR_Text_Height(const char* text, int32_t separation, int32_t width);
void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width);
void GR_Text_Draw_Transformed(float x, float y, const char* text, int32_t separation, int32_t width,
                              float xscale, float yscale, float angle);
void GR_Text_Draw_Color(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1,
                        uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
void GR_Text_Draw_Transformed_Color(float x, float y, const char* text, int32_t separation, int32_t width,
                                    float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                    uint32_t c3, uint32_t c4, float alpha);
void GR_StringList_Draw_IDEstyle(float x, float y, TStringList& list, float charSpacing, float a, float b);
void GR_Text_ResetToDefault();
void FINALIZE_Graphics_Text();
