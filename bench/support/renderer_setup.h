// What the renderer benchmarks share: the engine's renderer on a hidden window of SDL's offscreen
// driver (Mesa's software rasteriser: SDL's video started, the window and its OpenGL context made
// and the device started on it, GR_D3D_Init, at a square viewport), and the pixels of a texture
// page of some structure.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

struct BenchEngineWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;  // null when no context could be made
};

// A new window and context of `side` pixels; each call makes its own.
BenchEngineWindow OpenEngineWindow(int side);

// SDL2's own renderer on a hidden window of `side` pixels: its OpenGL back end with batching on.
// The renderer is null when SDL's video or that back end is not available.
struct BenchSDLRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
BenchSDLRenderer OpenSDLRenderer(int side);
// SDL's video started on the offscreen driver; false when it could not start.
bool StartBenchVideo();

// RGBA pixels of a square page of bands, gradients and flat transparent areas, as packed sprites
// give.
std::vector<uint8_t> StructuredPagePixels(int side);
