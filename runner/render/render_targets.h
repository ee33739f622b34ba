// Render targets and the render-buffer stack. A surface is a texture with a frame buffer (and,
// when asked, depth and stencil buffers); drawing into surfaces nests: setting a target pushes the
// current one and binds the new frame buffer, restoring pops back. Up to three extra colour
// targets can be attached to the current frame buffer. The game view pushes at the start of each
// rendered frame and pops (binding the window's frame buffer) at its end.
#pragma once

#include <cstdint>

struct Texture;

constexpr int32_t kRenderBufferStackSize = 100;
constexpr int32_t kMaxColourAttachments = 4;

struct RenderBufferEntry {
    int32_t frameBuffer = 0;                    // 0: the window's default frame buffer
    int32_t slots[kMaxColourAttachments] = {};  // GL textures of colour attachments 1..3 (slot 0 unused)
    int32_t width = -1;
    int32_t height = -1;
};

struct RenderTargetState {
    RenderBufferEntry stack[kRenderBufferStackSize];
    int32_t current = 0;
    bool initialised = false;
    int32_t currentFrameBuffer = 0;
    int32_t currFBOWidth = 0;
    int32_t currFBOHeight = 0;
    int32_t maxColAttachments = 1;
    int32_t defaultDrawBuffer = 0;
    int32_t renderTargetActive = 1;  // 1: the window (or the first pushed level); -1: a surface
    const char* debugSource = "";
    int32_t debugLine = 0;
};
extern RenderTargetState g_RenderTargets;

void initRenderBufferStack();
// The stack's top, and the stack made on first use.
RenderBufferEntry& CurrentRenderBuffer();
void EnsureRenderBufferStack();
int32_t countRenderBufferStack();
bool pushRenderBufferStack();
void popRenderBufferStack();
RenderBufferEntry topRenderBufferStack();
void bindFBO(int32_t frameBuffer, int32_t width, int32_t height);
void _UpdateActiveDrawBuffers();
// Binds the frame buffer, reporting -1 with the recorded debug context.
void DBG_BIND_FRAMEBUFFER(int32_t frameBuffer, int32_t line);
bool isSurfaceBoundAsTexture(int32_t frameBuffer);
bool isTextureBoundAsRenderTarget(const Texture* texture);
void _SetupRenderTargetFBO(Texture* texture, int32_t width, int32_t height);
// Sets viewport and scissor to (x, y, w, h), in window or target orientation.
void ApplyViewport(int32_t x, int32_t y, int32_t w, int32_t h);
// Sets viewport and scissor to the last viewport set, in window or target orientation.
void RestoreLastViewport();

namespace Graphics {
bool SaveRenderTarget();
bool RestoreRenderTarget();
}  // namespace Graphics
