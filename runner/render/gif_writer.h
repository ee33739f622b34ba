// Animated GIFs recorded from surfaces: open a GIF of a size, add frames (a surface's pixels with
// a delay), then encode it into a binary buffer or a file. Frames take 256 colours from a fixed
// 3-3-2 palette or, by default, from a per-frame NeuQuant network (Dekker's neural quantiser in
// its floating-point form, three entries reserved for black, white and the first sampled colour).
// giflib writes the GIF89a file: every frame loops forever and carries its own colour table.
#pragma once

#include <cstdint>

struct GifFileType;

// The per-frame quantiser: learns 256 colours from a picture of 32-bit pixels (red in the low
// byte), then maps each pixel to the nearest of them.
class NeuQuant {
public:
    static constexpr int32_t kNetSize = 256;

    // Learns from `length` pixels (kept by the caller until the look-ups are done), rounds the
    // network into the colour map and sorts it by green.
    void Quantise(const uint32_t* pixels, int32_t length);
    // The sorted position of the colour nearest the pixel.
    int32_t Lookup(uint32_t pixel) const;
    // Red, green and blue of sorted entry i.
    void Colour(int32_t i, uint8_t* red, uint8_t* green, uint8_t* blue) const;

private:
    void Setup();
    void Learn();
    int32_t Contest(double b, double g, double r);
    void AlterSingle(double alpha, int32_t i, double b, double g, double r);
    void AlterNeighbours(double alpha, int32_t radius, int32_t i, double b, double g, double r);
    void BuildIndex();

    double m_network[3][kNetSize];  // blue, green and red of every entry
    int32_t m_colourMap[kNetSize][4];
    int32_t m_greenIndex[kNetSize];
    double m_bias[kNetSize];
    double m_frequency[kNetSize];
    const uint32_t* m_picture = nullptr;
    int32_t m_length = 0;
};

// The open GIFs by id; slots double from 1 when full.
struct GifTable {
    GifFileType** gifs = nullptr;
    int32_t count = 0;  // capacity
};
extern GifTable g_Gifs;

// The fixed palette's entry of a colour (red in the low byte).
uint8_t Gif_FixedPaletteIndex(uint32_t colour);
// A new GIF of the size whose background is the fixed palette's entry `background`; its id, or
// -1 when giflib could not start one.
int32_t Gif_Open(int32_t width, int32_t height, int32_t background);
// Adds a frame from RGBA pixels (bytes R, G, B, A; `width` x `height`): frame pixel (i, t) takes
// pixel (i + x, t + y) when it lies inside them. Quantising a GIF of 502 pixels or fewer raises
// "Gif too small". 0 when added, -1 for an id that names no open GIF.
int32_t Gif_AddPixels(int32_t gif, const uint8_t* pixels, int32_t width, int32_t height, int32_t delay,
                      int32_t x, int32_t y, bool quantise);
// The same from a surface's pixels; -1 also for a surface that does not exist.
int32_t Gif_AddSurface(int32_t gif, int32_t surface, int32_t delay, int32_t x, int32_t y, bool quantise);
// Encodes the GIF and releases its slot: into a binary buffer whose index is the answer, or into
// a file of the save area (0 when written). -1 for an id that names no open GIF.
int32_t Gif_SaveBuffer(int32_t gif);
int32_t Gif_Save(int32_t gif, const char* name);
// Releases every open GIF and its buffer (the game ends).
void Gif_FreeAll();
