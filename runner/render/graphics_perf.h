// The performance overlay, drawn over everything at the end of each frame: named timing blocks
// that nest inside the frame's "Total" (engine code brackets its phases with Push and Pop), shown
// as coloured bars under a frames-per-second line; a small bitmap font (the resource disk's debug
// sheet) with plain, outlined, centred and word-wrapped printers that the other debug displays use;
// and a hidden panel, opened by tapping a sequence of screen cells, whose buttons switch the
// timing bars and the audio display. What is shown is the display flags: 1 the panel, 2 the
// timing bars, 8 the panel's buttons, 16 the audio display, 32 the audio sync groups' display,
// 128 the texture groups' display.
//
// Texts are formatted with a bound (2,048 bytes); names are printed as text, never as a format.
// What the overlay needs of the upper floors (the room's size, the game's name and version, the
// audio displays) comes through g_GraphicsPerfHooks, which the runner installs.
#pragma once

#include <cstdint>

#include "runner/platform/runner_options.h"
#include "runner/render/perf_statistics.h"

struct Texture;
struct Vertex24;

struct GraphicsPerfState {
    // Frames per second of the frame that ended last.
    float curRoomFPS = 0.0f;
};
extern GraphicsPerfState g_GraphicsPerf;

struct GraphicsPerfHooks {
    // The size taps are measured in: the room's, or its view 0 port while views are on; false
    // without a room.
    bool (*overlaySize)(int32_t& width, int32_t& height) = nullptr;
    // The game's name and version numbers; false when no game data is loaded.
    bool (*gameVersion)(const char*& name, int32_t& major, int32_t& minor) = nullptr;
    // The audio mixer's and the audio sync groups' displays.
    void (*drawAudio)() = nullptr;
    void (*drawAudioSync)() = nullptr;
    // A frame ended: the room drawer's accumulated sleep starts again.
    void (*frameEnded)() = nullptr;
    // The texture groups' display; the texture groups install it as they start.
    void (*drawTextureGroups)() = nullptr;
};
extern GraphicsPerfHooks g_GraphicsPerfHooks;

namespace GraphicsPerf {
constexpr int32_t kFormatBytes = 2048;

enum : int32_t {
    kShowPanel = 1,
    kShowTimings = 2,
    kShowButtons = 8,
    kShowAudio = 16,
    kShowAudioSync = 32,
    kShowTextureGroups = 128,
};

// The value of the x argument of oprintf_wrap that centres each line.
constexpr int32_t kCentreLines = static_cast<int32_t>(0x81234567);

void Init();
void Quit();
void EndFrame();
void BeginDebugDraw();
void EndDebugDraw();
void SetDebugFont();

// Text in the debug font at (x, y), pixels from the window's top left. Each answers the width
// drawn (the sum of the glyphs' advances).
int32_t Print(float x, float y, float xscale, float yscale, uint32_t colour, const char* text, int32_t count);
int32_t printf(float x, float y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int32_t cprintf(float y, float width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Outlined: the text four times in the outline colour around its place, then in its colour;
// answers the width + 2 (0 for no format).
int32_t oprintf(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The text printed as it is (no conversions), outlined and centred on the window.
int32_t coprintf(float y, uint32_t outline, uint32_t colour, const char* text);
// Word-wrapped to the window's width less 4; answers the width of the last line.
int32_t oprintf_wrap(int32_t x, int32_t y, uint32_t outline, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The same for a format stored scrambled (each byte exclusive-or kScrambleKey).
int32_t oprintf_wrap_decode(int32_t x, int32_t y, uint32_t outline, uint32_t colour, const char* format, ...);
constexpr uint8_t kScrambleKey = 0x5A;
int32_t strwidth(const char* text, int32_t count);

// A filled untextured rectangle at depth 0.
void RenderRectangle(float x, float y, float w, float h, uint32_t colour);

void BuildPerfDisplay();
void DisplayFPS(float fps);
void DisplayVersionInfo();
void DisplayAudio();
void DisplayAudioSync();
void DisplayTexGroup();
void DisplayConsole();
void DisplayXBGameChat();

// Memory bars: the game data, the allocator's standard size, what is in use and the rest, against
// a scale that triples until it holds the allocator's total.
void GenerateMemoryPerf();
void AddMemoryBar(int32_t amount, uint32_t colour, Vertex24*& vertices);
void AddPerfBar(Vertex24*& vertices, uint32_t colour, float x0, float x1);

// The panel's input: taps (left-button releases) on a 10 x 10 grid of cells entering a sequence.
void HandleInput();
bool CheckSequence(int32_t* counter, const int32_t* sequence, int32_t length);
bool CheckInRect(int32_t x, int32_t y, int32_t w, int32_t h);
}  // namespace GraphicsPerf
