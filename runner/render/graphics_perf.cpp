/*
 * Draws the runner's debug overlay and keeps the frame statistics behind it. EndFrame closes the
 * frame's timing, updates the rates, lets HandleInput change the display flags from taps, and then
 * draws the displays those flags select between BeginDebugDraw and EndDebugDraw. That pair keeps
 * the game's render states and matrices in g_Debug while the overlay uses its own. The text
 * functions end in Print, which turns characters into textured quads; bars and panels are
 * untextured vertices in the same pixel coordinates. Print takes g_Debug.font as it is, so Init or
 * SetDebugFont must have loaded it first.
 */
#include "runner/render/graphics_perf.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runner/core/run_globals.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/platform/matrix.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/rom_disk.h"
#include "runner/platform/rom_disk_images.h"
#include "runner/platform/timing.h"
#include "runner/platform/window_services.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/shader_programs.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"

GraphicsPerfState g_GraphicsPerf;
// Callbacks that supply or draw what this code does not know itself. A null hook is skipped, so
// each one is optional.
GraphicsPerfHooks g_GraphicsPerfHooks;

namespace GraphicsPerf {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
// The top byte is alpha: 0xC0 is 192 of 255, so about a quarter of the scene shows through the
// panel.
constexpr uint32_t kPanelColour = 0xC0000000;
constexpr float kTextDepth = 0.7f;
constexpr float kBarDepth = 0.5f;
constexpr float kTickDepth = 0.4f;
// Ticks start two pixels above the timing bars and end level with them, so their tops stay visible
// over a full bar.
constexpr float kBarTop = 10.0f, kBarBottom = 20.0f, kTickTop = 8.0f;
constexpr float kMemoryTop = 30.0f, kMemoryBottom = 40.0f;
constexpr int32_t kTab = 64;
constexpr int32_t kLastGlyphCode = 136;
constexpr float kFontSheetWidth = 256.0f, kFontSheetHeight = 128.0f;
// Bytes that the full region width stands for at first: 24 * 1024 * 1024. GenerateMemoryPerf
// enlarges the scale when the total outgrows it.
constexpr int64_t kFirstMemoryScale = 25165824;
constexpr int32_t kStatisticsFrom = 101;  // the first frame the statistics count
constexpr const char kVersionBanner[] = "Zorvo Runner v1.0.0 (r32908)";

// The debug font and the device state debug drawing saved.
struct DebugDrawState {
    Texture* font = nullptr;
    // There is one slot for the saved state, so BeginDebugDraw must not be nested: a second call
    // before EndDebugDraw would overwrite the game's values with the overlay's.
    uint32_t zEnable = 0, cullMode = 0, lighting = 0, fog = 0;
    float view[16], projection[16];
    bool projIsOrtho = false;
    float projNear = 0, projFar = 0;
};
DebugDrawState g_Debug;

// The panel's input.
struct PanelInput {
    int32_t x = 0, y = 0;  // the pointer in overlay coordinates
    // Kept across frames and shared by both sequences; completing a sequence or missing a step
    // sets it back to zero.
    int32_t count = 0;     // steps of the sequence being entered
};
PanelInput g_Input;

// The tap sequences (a cell column, a cell row and a tolerance in cells per step): the four
// corners and back through the middle opens the panel; a cross over the middle shows its buttons.
constexpr int32_t Step(int32_t column, int32_t row, int32_t tolerance) {
    // The column takes bits 0 to 7, the row bits 8 to 15 and the tolerance the bits from 16 up.
    // Step(9, 0, 1) is 9 + 65536 = 65545, which StepMatches takes apart again.
    return column | row << 8 | tolerance << 16;
}
constexpr int32_t g_PerfDebugSeq[7] = {Step(0, 0, 1), Step(9, 0, 1), Step(9, 9, 1), Step(0, 9, 1),
                                       Step(0, 0, 1), Step(5, 5, 1), Step(9, 9, 1)};
constexpr int32_t g_PerfDebugSeq2[8] = {Step(4, 4, 0), Step(5, 5, 0), Step(4, 5, 0), Step(5, 4, 0),
                                        Step(0, 5, 1), Step(9, 5, 1), Step(5, 0, 1), Step(5, 9, 1)};

// The debug font's texture, made from the resource disk's sheet the first time it is needed.
Texture* DebugFont() {
    // A font object whose source is gone counts as unloaded; it is freed below and loaded afresh,
    // so callers should fetch the pointer again instead of keeping it.
    if (g_Debug.font != nullptr && g_Debug.font->source != nullptr) return g_Debug.font;
    // The resource disk has to be set up before LoadTexture can find the sheet on it, and this may
    // be its first use.
    if (RomDisk::ms_pRomDiskBase == nullptr) RomDisk::Init(RomDiskBlock());
    if (g_Debug.font != nullptr) Graphics::FreeTexture(g_Debug.font);
    g_Debug.font = RomDisk::LoadTexture(kRomDebugFont);
    return g_Debug.font;
}

RomFontGlyph Glyph(unsigned char code) {
    return RomDiskFontGlyph(code);
}

int32_t DeviceWidth() {
    return g_GraphicsView.deviceWidth;
}

int32_t RegionWidth() {
    return g_WindowState.regionWidth;
}

// Formats into the bounded buffer; an empty text for no format.
void Format(char (&out)[kFormatBytes], const char* format, va_list args) {
    out[0] = '\0';
    // vsnprintf cuts text that is too long and still terminates it, so callers can take strlen of
    // the buffer whatever the arguments produce.
    if (format != nullptr) vsnprintf(out, sizeof(out), format, args);
}

// Six vertices of a quad (x0, y0)..(x1, y1) in the triangle order of the bars.
void Quad(Vertex24* v, float x0, float y0, float x1, float y1, float z, uint32_t colour) {
    v[0] = {x0, y0, z, colour, 0, 0};
    v[1] = {x1, y0, z, colour, 0, 0};
    v[2] = {x1, y1, z, colour, 0, 0};
    v[3] = {x1, y1, z, colour, 0, 0};
    v[4] = {x0, y1, z, colour, 0, 0};
    v[5] = {x0, y0, z, colour, 0, 0};
}

// Prints the text four times in the outline colour, one pixel off along each diagonal, then once
// on top in its own colour. The order matters, since a later copy covers an earlier one. The 2
// added to the width allows for the outline's pixel on either side.
int32_t Outlined(float x, float y, uint32_t outline, uint32_t colour, const char* text) {
    auto length = static_cast<int32_t>(strlen(text));
    Print(x - 1, y - 1, 1, 1, outline, text, length);
    Print(x + 1, y - 1, 1, 1, outline, text, length);
    Print(x - 1, y + 1, 1, 1, outline, text, length);
    Print(x + 1, y + 1, 1, 1, outline, text, length);
    return Print(x, y, 1, 1, colour, text, length) + 2;
}

// Breaks text into lines that fit the device width less 4 pixels, draws each one and returns the
// width of the last, or 0 when nothing is drawn. An outline of 0 means no outline, and
// kCentreLines as x centres every line separately.
int32_t WrapLines(int32_t x, int32_t y, uint32_t outline, uint32_t colour, const char* text,
                  bool countLines) {
    if (text[0] == '\0') return 0;
    int32_t limit = DeviceWidth() - 4;
    if (DeviceWidth() < 4) return 0;
    int32_t lineHeight = Glyph('@').height + 2;
    int32_t lastWidth = 0;
    const char* at = text;
    // Each pass skips leading spaces and newlines, measures one line and draws it. Blank lines in
    // the text therefore take up no height, and the space at which a line broke does not indent
    // the next one.
    while (*at != '\0') {
        while (*at == '\n' || *at == ' ') ++at;
        if (*at == '\0') break;
        int32_t width = 0, widthBeforeSpace = 0;
        const char* spaceAt = nullptr;
        const char* end = at;
        bool overflowed = false;
        while (*end != '\0' && *end != '\n') {
            // Only the first space of a run is remembered, so a line cut here carries no trailing
            // spaces in its width. With "ab  cd" the candidate break is right after "b".
            if (*end == ' ' && end > at && end[-1] != ' ') {
                widthBeforeSpace = width;
                spaceAt = end;
            }
            int32_t next = width + Glyph(static_cast<unsigned char>(*end)).width;
            if (next > limit) {
                overflowed = true;
                break;
            }
            width = next;
            ++end;
        }
        // A line that ran over at a character of a word ends at the last space before it; a word
        // longer than the line is cut where it ran over.
        if (overflowed && *end != ' ' && spaceAt != nullptr) {
            end = spaceAt;
            width = widthBeforeSpace;
        }
        // Without this step the outer loop would stay at the same character for ever when the
        // limit is narrower than a glyph.
        if (end == at) end = at + 1;  // not even one character fits: it goes on a line of its own
        // The width is that of the line after any cut, so a line of 200 pixels with a limit of
        // 1276 starts at 538.
        int32_t lineX = x == kCentreLines ? (limit - width) / 2 : x;
        auto count = static_cast<int32_t>(end - at);
        if (outline != 0) {
            Print(static_cast<float>(lineX - 1), static_cast<float>(y), 1, 1, outline, at, count);
            Print(static_cast<float>(lineX + 1), static_cast<float>(y), 1, 1, outline, at, count);
            Print(static_cast<float>(lineX), static_cast<float>(y - 1), 1, 1, outline, at, count);
            Print(static_cast<float>(lineX), static_cast<float>(y + 2), 1, 1, outline, at, count);
        }
        Print(static_cast<float>(lineX), static_cast<float>(y), 1, 1, colour, at, count);
        // Only oprintf_wrap_decode asks for this; it adds one for each line drawn, not one for
        // each call.
        if (countLines) ++g_Statistics.called;
        lastWidth = width;
        y += lineHeight;
        at = end;
    }
    return lastWidth;
}

// The tolerance applies to column and row separately: Step(5, 5, 1) accepts the nine cells from
// (4, 4) to (6, 6), while a tolerance of 0 accepts a single cell.
bool StepMatches(int32_t step, int32_t column, int32_t row) {
    int32_t tolerance = (step >> 16) & 0xFF;
    return std::abs(column - (step & 0xFF)) <= tolerance && std::abs(row - ((step >> 8) & 0xFF)) <= tolerance;
}

// The tapped cell, or false outside the grid (or without a tap).
bool TappedCell(int32_t& column, int32_t& row) {
    // An empty region has no cells, and the test keeps the divisions below from dividing by zero.
    int32_t w = RegionWidth(), h = g_WindowState.regionHeight;
    if (w <= 0 || h <= 0) return false;
    // Splits the region into ten columns: with a width of 1280, x = 650 gives 5.07 and so column
    // 5, while x = 1280 gives 10 and is rejected.
    column = static_cast<int32_t>(static_cast<double>(g_Input.x) / w * 10);
    row = static_cast<int32_t>(static_cast<double>(g_Input.y) / h * 10);
    return column >= 0 && column <= 9 && row >= 0 && row <= 9;
}

}  // namespace

// --- Frame timing ---

void Init() {
    // Microseconds across the region width. BuildPerfDisplay puts a tick at each quarter, so ticks
    // are about 16667 microseconds apart, one frame at 60 frames per second.
    g_Statistics.resolution = 66666.664f;
    g_Timing.sp = 0;
    g_Timing.ignoredDepth = 0;
    DebugFont();
    g_Timing.begun = false;
    g_Statistics.heightFont = Glyph('@').height + 2;
}

void Quit() {}

// Ends the timed frame, then handles input and draws the overlay, so that their own cost falls
// outside the frame time computed here.
void EndFrame() {
    // Without an earlier BeginFrame the blocks read below would not belong to this frame.
    if (!g_Timing.begun) BeginFrame();
    if (g_Timing.sp > 0) g_Timing.stack[g_Timing.sp - 1]->end = Timing_Time();
    g_Timing.sp = 0;
    g_Timing.ignoredDepth = 0;
    // Times are in microseconds: a frame of 20000 gives 50 frames per second, and one with no
    // measurable length gives 0 instead of a division by zero.
    int64_t t = g_Timing.blocks[0].end - g_Timing.blocks[0].start;
    float fps = t > 0 ? 1000000.0f / static_cast<float>(t) : 0.0f;
    if (g_GraphicsPerfHooks.frameEnded != nullptr) g_GraphicsPerfHooks.frameEnded();
    // This frame is frame ms_frameCount + 1.
    if (g_Statistics.frameCount + 1 >= kStatisticsFrom && t + g_Statistics.timingOverflow > 0) {
        auto f = static_cast<int32_t>(1000000 / (t + g_Statistics.timingOverflow));
        g_Statistics.minFPS = std::min(g_Statistics.minFPS, f);
        g_Statistics.maxFPS = std::max(g_Statistics.maxFPS, f);
        // A running average in which the newest frame weighs half: an average of 50 followed by a
        // frame at 60 becomes 55. The integer division drops fractions.
        g_Statistics.avgFPS = (f + g_Statistics.avgFPS) / 2;
    }
    ++g_Statistics.frameCount;
    // Runs before the flags are tested, so a tap that switches a display on or off already shows
    // in this frame.
    HandleInput();
    // The timing display receives the rate stored by the previous frame, so it must be read before
    // the new one replaces it.
    float previous = g_GraphicsPerf.curRoomFPS;
    g_GraphicsPerf.curRoomFPS = fps;
    if (g_CommandLineOptions.perfDisplayFlags != 0) {
        BeginDebugDraw();
        if ((g_CommandLineOptions.perfDisplayFlags & kShowTimings) != 0) DisplayFPS(previous);
        if ((g_CommandLineOptions.perfDisplayFlags & kShowPanel) != 0) DisplayVersionInfo();
        if ((g_CommandLineOptions.perfDisplayFlags & kShowAudio) != 0) DisplayAudio();
        if ((g_CommandLineOptions.perfDisplayFlags & kShowAudioSync) != 0) DisplayAudioSync();
        if ((g_CommandLineOptions.perfDisplayFlags & kShowTextureGroups) != 0) DisplayTexGroup();
        EndDebugDraw();
    }
    g_Timing.begun = false;
}

// --- Debug drawing ---

void BeginDebugDraw() {
    // Vertices already queued by the game have to be drawn under its own states and matrices,
    // before any of them change.
    Graphics::Flush();
    g_States.SaveStates();
    g_Debug.zEnable = g_States.GetRenderState(eRS_ZEnable);
    g_Debug.cullMode = g_States.GetRenderState(eRS_CullMode);
    g_Debug.lighting = g_States.GetRenderState(eRS_Lighting);
    g_Debug.fog = g_States.GetRenderState(eRS_FogEnable);
    Graphics::GetMatrix(eMatrix_Projection, g_Debug.projection);
    Graphics::GetMatrix(eMatrix_View, g_Debug.view);
    g_Debug.projIsOrtho = g_Transform3D.projIsOrtho;
    g_Debug.projNear = g_Transform3D.projNear;
    g_Debug.projFar = g_Transform3D.projFar;
    int32_t w = g_GraphicsView.deviceWidth, h = g_GraphicsView.deviceHeight;
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    zvMatrix world, view, projection;
    zvMatrix::SetIdentity(world);
    zvMatrix::SetIdentity(view);
    // Moves the origin from the centre of the view to its top left corner. For 1280 by 720 the
    // offsets are -640 - 1/1280 and -360 + 1/720; the zero tests avoid dividing by an empty size.
    view.m[12] = static_cast<float>(-(w / 2)) - (w != 0 ? 1.0f / fw : 0.0f);
    view.m[13] = static_cast<float>(-(h / 2)) + (h != 0 ? 1.0f / fh : 0.0f);
    // Puts overlay depths near the middle of the range from 1 to 32000, so a vertex at depth 0 is
    // not clipped by the near plane.
    view.m[14] = 16000.0f;
    // The negative height flips the vertical axis, so y grows downwards as in window pixels.
    zvMatrix::OrthoLH(projection, fw, -fh, 1.0f, 32000.0f);
    // Kept in step with the projection set below, so code that reads these fields sees the
    // overlay's values until EndDebugDraw puts the game's back.
    g_Transform3D.projIsOrtho = true;
    g_Transform3D.projNear = 1.0f;
    g_Transform3D.projFar = 32000.0f;
    Graphics::SetMatrices(world.m, view.m, projection.m);
    g_States.SetRenderState(eRS_CullMode, 0);
    g_States.SetRenderState(eRS_ZEnable, 0);
    g_States.SetRenderState(eRS_Lighting, 0);
    g_States.SetRenderState(eRS_FogEnable, 0);
    g_States.SetRenderState(eRS_AlphaBlendEnable, 1);
    SetDebugFont();
}

void EndDebugDraw() {
    // Overlay vertices still queued must be drawn before the font is unbound and the game's states
    // return.
    Graphics::Flush();
    Graphics::SetTexture(g_UserShader.defaultTextureStage, nullptr);
    g_States.SetRenderState(eRS_CullMode, g_Debug.cullMode);
    g_States.SetRenderState(eRS_ZEnable, g_Debug.zEnable);
    g_States.SetRenderState(eRS_Lighting, g_Debug.lighting);
    g_States.SetRenderState(eRS_FogEnable, g_Debug.fog);
    g_States.SetRenderState(eRS_AlphaBlendEnable, 1);
    Graphics::SetMatrix(eMatrix_View, g_Debug.view);
    Graphics::SetMatrix(eMatrix_Projection, g_Debug.projection);
    g_Transform3D.projIsOrtho = g_Debug.projIsOrtho;
    g_Transform3D.projNear = g_Debug.projNear;
    g_Transform3D.projFar = g_Debug.projFar;
    g_States.RestoreStates();
}

void SetDebugFont() {
    Graphics::SetTexture(g_UserShader.defaultTextureStage, DebugFont());
}

// --- Text ---

int32_t Print(float x, float y, float xscale, float yscale, uint32_t colour, const char* text,
              int32_t count) {
    if (text == nullptr || count <= 0) return 0;
    auto length = static_cast<int32_t>(strnlen(text, static_cast<size_t>(count)));
    if (length == 0) return 0;
    // Reserves six vertices for every character, the most that can be needed; characters that draw
    // nothing are settled by FreeVerts at the end.
    auto* v =
        static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, g_Debug.font, 24, length * 6));
    auto start = static_cast<int32_t>(x);
    float pen = static_cast<float>(start);
    auto top = static_cast<float>(static_cast<int32_t>(y));
    int32_t used = 0;
    for (int32_t i = 0; i < length; ++i) {
        auto code = static_cast<unsigned char>(text[i]);
        if (code == '\t') {
            // Moves the pen up to the next multiple of 64 from the screen's left edge, not from
            // the start of the text: 70 becomes 128. A pen already at 64 stays there, so a second
            // tab in a row adds nothing.
            pen = static_cast<float>((static_cast<int32_t>(pen) + kTab - 1) / kTab * kTab);
            continue;
        }
        RomFontGlyph g = Glyph(code);
        float next = pen + static_cast<float>(g.width) * xscale;
        // Spaces, empty glyphs and codes above the last drawable one still advance the pen, but
        // emit no quad.
        if (code != ' ' && code <= kLastGlyphCode && g.width > 0) {
            float bottom = top + static_cast<float>(g.height) * yscale;
            float u0 = static_cast<float>(g.x) / kFontSheetWidth,
                  v0 = static_cast<float>(g.y) / kFontSheetHeight;
            float u1 = static_cast<float>(g.x + g.width) / kFontSheetWidth;
            float v1 = static_cast<float>(g.y + g.height) / kFontSheetHeight;
            Vertex24* q = v + used;
            q[0] = {pen, top, kTextDepth, colour, u0, v0};
            q[1] = {next, top, kTextDepth, colour, u1, v0};
            q[2] = {next, bottom, kTextDepth, colour, u1, v1};
            q[3] = q[2];
            q[4] = {pen, bottom, kTextDepth, colour, u0, v1};
            q[5] = q[0];
            used += 6;
        }
        pen = next;
    }
    // Returns the unused tail of the reservation, so no stale vertices are drawn: "A B" reserves
    // 18, uses 12 and gives back 6.
    Graphics::FreeVerts(length * 6 - used);
    return static_cast<int32_t>(pen) - start;
}

// Inside this namespace an unqualified printf means this function, not the C library's.
int32_t printf(float x, float y, uint32_t colour, const char* format, ...) {
    char text[kFormatBytes];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    return Print(x, y, 1, 1, colour, text, static_cast<int32_t>(strlen(text)));
}

int32_t cprintf(float y, float width, uint32_t colour, const char* format, ...) {
    char text[kFormatBytes];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    auto length = static_cast<int32_t>(strlen(text));
    // Centres within the given width starting at x = 0: a width of 1280 and a text of 281 pixels
    // give x = 500.
    float x = (width + 1 - static_cast<float>(strwidth(text, length))) / 2;
    return Print(x, y, 1, 1, colour, text, length);
}

int32_t oprintf(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...) {
    if (format == nullptr) return 0;
    char text[kFormatBytes];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    return Outlined(x, y, outline, colour, text);
}

int32_t coprintf(float y, uint32_t outline, uint32_t colour, const char* text) {
    if (text == nullptr) return 0;
    int32_t x = (DeviceWidth() + 1 - strwidth(text, static_cast<int32_t>(strlen(text)))) / 2;
    return Outlined(static_cast<float>(x), y, outline, colour, text);
}

int32_t oprintf_wrap(int32_t x, int32_t y, uint32_t outline, uint32_t colour, const char* format, ...) {
    char text[kFormatBytes];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    return WrapLines(x, y, outline, colour, text, false);
}

// Takes a format whose bytes are XORed with kScrambleKey, restores it and then formats and wraps
// it like oprintf_wrap. The arguments must match the conversions in the restored format.
int32_t oprintf_wrap_decode(int32_t x, int32_t y, uint32_t outline, uint32_t colour, const char* format,
                            ...) {
    if (format == nullptr) return 0;
    char plain[kFormatBytes];
    size_t n = 0;
    // Reading stops at the first zero byte, so a character equal to the key cannot occur in a
    // format. The n + 1 leaves room for the terminator.
    for (; n + 1 < sizeof(plain) && format[n] != '\0'; ++n)
        plain[n] = static_cast<char>(static_cast<uint8_t>(format[n]) ^ kScrambleKey);
    plain[n] = '\0';
    char text[kFormatBytes];
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    vsnprintf(text, sizeof(text), plain, args);
#pragma GCC diagnostic pop
    va_end(args);
    return WrapLines(x, y, outline, colour, text, true);
}

// Adds up unscaled glyph widths, stopping at the terminator if count is larger. A tab counts as
// its glyph's width and not as the jump Print makes, so text with tabs measures differently from
// how it is drawn.
int32_t strwidth(const char* text, int32_t count) {
    if (text == nullptr) return 0;
    int32_t width = 0;
    for (int32_t i = 0; i < count && text[i] != '\0'; ++i)
        width += Glyph(static_cast<unsigned char>(text[i])).width;
    return width;
}

// --- Bars and panels ---

void RenderRectangle(float x, float y, float w, float h, uint32_t colour) {
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleStrip, nullptr, 24, 4));
    // Strip order, left edge first and each edge from bottom to top; the two triangles share the
    // diagonal between the second and third vertices.
    v[0] = {x, y + h, 0, colour, 0, 0};
    v[1] = {x, y, 0, colour, 0, 0};
    v[2] = {x + w, y + h, 0, colour, 0, 0};
    v[3] = {x + w, y, 0, colour, 0, 0};
}

// Writes six vertices and moves the caller's pointer past them, so the caller must have reserved
// six for every bar it adds.
void AddPerfBar(Vertex24*& vertices, uint32_t colour, float x0, float x1) {
    Quad(vertices, x0, kBarTop, x1, kBarBottom, kBarDepth, colour);
    vertices += 6;
}

void BuildPerfDisplay() {
    if (g_RunGlobals.paused) return;
    auto w = static_cast<float>(RegionWidth());
    int32_t records = g_Timing.used;
    // One bar more than there are records: the first shows the total render time from the left
    // edge, the rest show the timing blocks.
    auto* v =
        static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, nullptr, 24, 6 * (records + 1)));
    AddPerfBar(v, kWhite, 0, static_cast<float>(g_Statistics.totalRenderTime) / g_Statistics.resolution * w);
    for (int32_t i = 0; i < records; ++i) {
        const TimingBlock& block = g_Timing.blocks[i];
        // Places a block by its offset from g_Statistics.time: in a region 1280 wide, one that
        // starts there and lasts a quarter of the resolution covers x = 0 to 320.
        AddPerfBar(v, block.colour,
                   static_cast<float>(block.start - g_Statistics.time) / g_Statistics.resolution * w,
                   static_cast<float>(block.end - g_Statistics.time) / g_Statistics.resolution * w);
    }
    auto* ticks = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_LineList, nullptr, 24, 10));
    float quarter = static_cast<float>(RegionWidth() / 4);
    for (int32_t i = 0; i < 5; ++i) {
        float x = quarter * static_cast<float>(i);
        ticks[2 * i] = {x, kTickTop, kTickDepth, kWhite, 0, 0};
        ticks[2 * i + 1] = {x, kBarBottom, kTickDepth, kWhite, 0, 0};
    }
}

void DisplayFPS(float fps) {
    BuildPerfDisplay();
    oprintf(0, 0, kBlack, kWhite, "%dfps\t\t(%d)(%d)", static_cast<int32_t>(fps),
            g_TextureBindings.numTextureSwaps, g_Batch.numVertexBatches);
}

void DisplayVersionInfo() {
    auto w = static_cast<float>(RegionWidth());
    // The background goes in before the text, because with the depth test off whatever is drawn
    // later ends up on top.
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleStrip, nullptr, 24, 4));
    v[0] = {0, 100, 0, kPanelColour, 0, 0};
    v[1] = {0, 0, 0, kPanelColour, 0, 0};
    v[2] = {w, 100, 0, kPanelColour, 0, 0};
    v[3] = {w, 0, 0, kPanelColour, 0, 0};
    cprintf(40, w, kWhite, "%s", kVersionBanner);
    const char* name = nullptr;
    int32_t major = 0, minor = 0;
    // The hook fills in the name and version; when it returns false the line is left out.
    if (g_GraphicsPerfHooks.gameVersion != nullptr && g_GraphicsPerfHooks.gameVersion(name, major, minor))
        cprintf(54, w, kWhite, "Game : %s v%d.%d", name != nullptr ? name : "", major, minor);
    // HandleInput tests the same corner with a 64 by 16 area, so moving this label or the buttons
    // below means changing the rectangles there too.
    printf(w - 80, 80, kWhite, "CLOSE");
    if ((g_CommandLineOptions.perfDisplayFlags & kShowButtons) != 0) {
        printf(10, 10, kWhite, "%s",
               (g_CommandLineOptions.perfDisplayFlags & kShowTimings) != 0 ? "FPS : ON" : "FPS : OFF");
        printf(10, 30, kWhite, "%s",
               (g_CommandLineOptions.perfDisplayFlags & kShowAudio) != 0 ? "AUDIO : ON" : "AUDIO : OFF");
    }
}

void DisplayAudio() {
    if (g_GraphicsPerfHooks.drawAudio != nullptr) g_GraphicsPerfHooks.drawAudio();
}

void DisplayAudioSync() {
    if (g_GraphicsPerfHooks.drawAudioSync != nullptr) g_GraphicsPerfHooks.drawAudioSync();
}

void DisplayTexGroup() {
    if (g_GraphicsPerfHooks.drawTextureGroups != nullptr) g_GraphicsPerfHooks.drawTextureGroups();
}

void DisplayConsole() {}
void DisplayXBGameChat() {}

namespace {
struct MemoryBar {
    // Only ever grows, so the bar's scale does not jump back when memory use falls.
    int64_t maxMemory = kFirstMemoryScale;
    float memoryBarEnd = 0;
};
MemoryBar g_memoryBar;
}  // namespace

// Starts where the previous segment ended and records its own end, so the order of calls decides
// the layout. An amount of a quarter of maxMemory takes a quarter of the region width.
void AddMemoryBar(int32_t amount, uint32_t colour, Vertex24*& vertices) {
    float x0 = g_memoryBar.memoryBarEnd;
    float x1 = x0 + static_cast<float>(amount) / static_cast<float>(g_memoryBar.maxMemory) *
                        static_cast<float>(RegionWidth());
    Quad(vertices, x0, kMemoryTop, x1, kMemoryBottom, kBarDepth, colour);
    vertices += 6;
    g_memoryBar.memoryBarEnd = x1;
}

void GenerateMemoryPerf() {
    // The scale triples until the total fits: 100000000 bytes take it from 25165824 through
    // 75497472 to 226492416.
    int64_t total = MemoryManager::m_Total;
    while (g_memoryBar.maxMemory < total) g_memoryBar.maxMemory *= 3;
    auto game = static_cast<int64_t>(g_GameData.Length());
    int64_t standard = MemoryManager::m_StandardSize;
    int64_t inUse = MemoryManager::m_InUse;
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, nullptr, 24, 24));
    // Each call lays the bar out from the left edge again; without the reset it would continue
    // from the previous one.
    g_memoryBar.memoryBarEnd = 0;
    // The four amounts are differences between successive totals, so they add up to the whole
    // total: game data, the rest of the standard size, the rest in use, and what is not in use.
    AddMemoryBar(static_cast<int32_t>(game), 0xFFFF0000, v);
    AddMemoryBar(static_cast<int32_t>(standard - game), 0xFF00FF00, v);
    AddMemoryBar(static_cast<int32_t>(inUse - standard), 0xFFFFFF00, v);
    AddMemoryBar(static_cast<int32_t>(total - inUse), 0xFF808080, v);
}

// --- Input ---

bool CheckSequence(int32_t* counter, const int32_t* sequence, int32_t length) {
    int32_t column = 0, row = 0;
    if (!TappedCell(column, row)) return false;
    if (StepMatches(sequence[*counter], column, row)) {
        if (++*counter >= length) {
            *counter = 0;
            return true;
        }
        return false;
    }
    *counter = 0;
    return false;
}

bool CheckInRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // The edges are excluded: for x = 10 and w = 64 the pointer must lie from 11 to 73.
    return g_Input.x > x && g_Input.x < x + w && g_Input.y > y && g_Input.y < y + h;
}

void HandleInput() {
    int32_t rw = g_GraphicsView.deviceWidth, rh = g_GraphicsView.deviceHeight;
    // The hook may give the overlay a size other than the device's; without it the pointer is used
    // unscaled.
    if (g_GraphicsPerfHooks.overlaySize != nullptr) g_GraphicsPerfHooks.overlaySize(rw, rh);
    if (g_GraphicsView.deviceWidth > 0 && g_GraphicsView.deviceHeight > 0) {
        // The 64-bit product cannot overflow before the division. An overlay 1280 wide on a device
        // of 1920 turns 960 into 640.
        g_Input.x = static_cast<int32_t>(int64_t{rw} * g_InputState.mouseX[0] / g_GraphicsView.deviceWidth);
        g_Input.y = static_cast<int32_t>(int64_t{rh} * g_InputState.mouseY[0] / g_GraphicsView.deviceHeight);
    }
    // The pointer is tracked every frame, but only a release counts as a tap, so holding the
    // button does not repeat a step or a toggle.
    if (!IO_Button_Released(1, 0)) return;
    int32_t w = RegionWidth();
    // While the panel is closed, the opening sequence is the only thing a tap can do.
    if ((g_CommandLineOptions.perfDisplayFlags & kShowPanel) == 0) {
        if (CheckSequence(&g_Input.count, g_PerfDebugSeq, 7))
            g_CommandLineOptions.perfDisplayFlags |= kShowPanel;
        return;
    }
    if (CheckInRect(w - 80, 80, 64, 16))
        g_CommandLineOptions.perfDisplayFlags &= ~(kShowPanel | kShowButtons);
    if ((g_CommandLineOptions.perfDisplayFlags & kShowButtons) != 0) {
        if (CheckInRect(10, 10, 64, 16)) g_CommandLineOptions.perfDisplayFlags ^= kShowTimings;
        if (CheckInRect(10, 30, 64, 16)) g_CommandLineOptions.perfDisplayFlags ^= kShowAudio;
    } else if (CheckSequence(&g_Input.count, g_PerfDebugSeq2, 8)) {
        g_CommandLineOptions.perfDisplayFlags |= kShowButtons;
    }
}

}  // namespace GraphicsPerf
