// The surface builtins: creating, resizing and freeing surfaces, binding them as drawing targets,
// drawing them, reading their pixels and saving them; and the capture of the window into a PNG
// file and the reading of one window pixel.
#include "runner/builtins/surface_builtins.h"

#include <algorithm>
#include <cstdint>

#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/object/room.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/graphics_display.h"
#include "runner/render/png_encode.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/window_views.h"

namespace {

// Script-callable functions for surfaces and for screen capture, entered through the two Register
// functions at the end, which tie script names to handlers. A handler unpacks its arguments from
// args, calls the graphics layer and, where the script expects a value, writes it to result.
// Handlers that draw, read or save mostly pass the id through RequireSurface first. Pixel reads
// and PNG saves share one pattern: a helper fetches a pixel buffer, uses it and frees it. Render
// targets, depth buffer creation and the pending application surface size are global state that
// outlives a call.
constexpr int32_t kDebugTagSurface = 4;
// Inclusive limit for either side in F_SurfaceResize: 8192 passes and 8193 raises the error.
constexpr int32_t kMostSurfaceEdge = 8192;
constexpr const char* kNoSurface = "Trying to use non-existing surface.";

// Gate for the debug tags written on create, resize and free. Both conditions must hold, so a
// nonzero debugBuild means no tags.
bool Tagging() {
    return g_RunnerState.newRuntime && g_GameHeader.debugBuild == 0;
}

// Callers use the id straight afterwards with no test of their own, so this check has to come
// before the first use of the surface.
void RequireSurface(int32_t id) {
    if (!GR_Surface_Exists(id)) ZVError(kNoSurface);
}

// The cast keeps the bit pattern, so an argument of -1 becomes 0xFFFFFFFF rather than being
// clamped.
uint32_t Colour(RValue* args, int index) {
    return static_cast<uint32_t>(ZVGetInt32(args, index));
}

// One pixel of a surface, alpha in the top byte; 0 when it cannot be read.
uint32_t SurfacePixel(int32_t id, int32_t x, int32_t y) {
    RequireSurface(id);
    uint8_t* pixel = GR_Surface_Screenshot_Part(id, x, y, 1, 1);
    if (pixel == nullptr) return 0;
    // Byte 0 lands in the lowest bits: bytes 0x10, 0x20, 0x30, 0xFF give 0xFF302010. Each byte is
    // widened to unsigned before the shift, because a plain byte promotes to int and shifting 128
    // or more by 24 would run into the sign bit.
    uint32_t value = static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8 |
                     static_cast<uint32_t>(pixel[2]) << 16 | static_cast<uint32_t>(pixel[3]) << 24;
    // The one-pixel buffer belongs to this function, so it is freed once the value has been
    // assembled.
    MemoryManager::Free(pixel);
    return value;
}

// Does not check the id itself; both callers run RequireSurface first. When no pixels come back it
// returns quietly and writes no file. Unlike SaveScreen it leaves the alpha bytes as they were
// read, so transparency in the surface reaches the PNG.
void SaveSurfacePart(int32_t id, const char* file, int32_t x, int32_t y, int32_t w, int32_t h) {
    uint8_t* pixels = GR_Surface_Screenshot_Part(id, x, y, w, h);
    if (pixels == nullptr) return;
    WritePNG32(file, pixels, w, h);
    MemoryManager::Free(pixels);
}

// Copies the ws by hs area at xs, ys of the source to x, y in the destination. The destination is
// bound as a target for the duration, and the steps unwind in reverse: states are restored first,
// then the target is reset. An early return added between them would leave the target bound or the
// saved states unrestored.
void CopySurface(int32_t destination, int32_t x, int32_t y, int32_t source, int32_t xs, int32_t ys,
                 int32_t ws, int32_t hs) {
    RequireSurface(destination);
    RequireSurface(source);
    int32_t dw, dh, sw, sh;
    Texture *destinationTexture = nullptr, *sourceTexture = nullptr;
    // Only the texture pointers are used below; the sizes are fetched because the call fills them
    // in as well.
    GR_Surface_Describe(destination, dw, dh, destinationTexture);
    GR_Surface_Describe(source, sw, sh, sourceTexture);
    ZVVQL_surface_set_target_ext(0, destination);
    // Saved before the two changes below so that the blend and depth settings in force for the
    // script come back after the copy.
    g_States.SaveStates();
    // Blending is off only when the destination id is 0; for other ids it is on, so the source is
    // blended rather than simply written.
    g_States.SetRenderState(eRS_AlphaBlendEnable, destination != 0 ? 1 : 0);
    g_States.SetRenderState(eRS_ZEnable, 0);
    Graphics::SurfaceCopy(destinationTexture, x, y, sourceTexture, xs, ys, ws, hs);
    g_States.RestoreStates();
    ZVVQL_surface_reset_target();
}

void SaveScreen(const char* file, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The grab reads the size it is given here and answers the size it read.
    int32_t gotW = w, gotH = h;
    uint8_t* pixels = Graphics::GrabScreenRect(w, h, x, y, &gotW, &gotH);
    if (pixels == nullptr) return;
    // Makes the picture opaque before it is encoded. This and the PNG call use the size that was
    // read, not the one asked for, since a smaller grab would otherwise be overrun.
    SetImageALPHA(pixels, gotW, gotH);
    WritePNG32(file, pixels, gotW, gotH);
    MemoryManager::Free(pixels);
}

// Takes room coordinates and maps them through the current view to window coordinates, so the same
// room point can read a different window pixel when the view moves.
uint32_t WindowPixelAtRoom(float x, float y) {
    float wx, wy;
    GR_Window_View_Convert_World(g_RunGlobals.currentView, x, y, wx, wy);
    // The casts drop the fraction towards zero: 10.9 reads column 10.
    return GR_D3D_GetPixel(static_cast<int32_t>(wx), static_cast<int32_t>(wy));
}

}  // namespace

// Expects four bytes per pixel with alpha last, and a buffer of at least width * height * 4 bytes.
// The other three bytes are left alone.
void SetImageALPHA(uint8_t* pixels, int32_t width, int32_t height) {
    // Must stay ahead of the casts below: a negative size turned into size_t would become a huge
    // count.
    if (width <= 0 || height <= 0) return;
    // Multiplied as size_t so that a large image does not overflow 32-bit signed arithmetic.
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // For pixel 2 the byte written is 2 * 4 + 3 = 11.
    for (size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = 255;
}

// Trims the rectangle in place to the window. A rectangle wholly outside ends with a zero or
// negative size, which the caller has to test: x 700, w 50 in a window 640 wide gives w = min(50,
// -60) = -60.
void ClipScreenRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t windowW, int32_t windowH) {
    // The part left of the window is taken off the width before x is raised to 0; in the other
    // order the overhang would be lost. With x -10 and w 100 the width becomes 90 and x becomes 0.
    w += std::min(x, 0);
    x = std::max(x, 0);
    // Uses the corrected x: x 600 and w 100 in a window 640 wide leave 40.
    w = std::min(w, windowW - x);
    h += std::min(y, 0);
    y = std::max(y, 0);
    h = std::min(h, windowH - y);
}

void F_ScreenSave(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t left, top, right, bottom;
    Get_FullScreenOffset(left, top, right, bottom);
    // The offsets are edges, so the size is their difference: left 80 and right 720 give a width
    // of 640.
    SaveScreen(ZVGetString(args, 0), left, top, right - left, bottom - top);
}

void F_ScreenSavePart(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t x = ZVGetInt32(args, 1), y = ZVGetInt32(args, 2), w = ZVGetInt32(args, 3),
            h = ZVGetInt32(args, 4);
    ClipScreenRect(x, y, w, h, GR_Window_Get_Width(), GR_Window_Get_Height());
    // Nothing of the rectangle lies in the window, so no file is written.
    if (w <= 0 || h <= 0) return;
    SaveScreen(ZVGetString(args, 0), x, y, w, h);
}

void F_DrawGetPixel(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The mask clears the top byte, so 0xFF302010 is returned as 0x302010; draw_getpixel_ext keeps
    // all 32 bits.
    SetNumber(result, WindowPixelAtRoom(ZVGetFloat(args, 0), ZVGetFloat(args, 1)) & 0xFFFFFF);
}

void F_DrawGetPixelExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, WindowPixelAtRoom(ZVGetFloat(args, 0), ZVGetFloat(args, 1)));
}

void F_SurfaceCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t w = ZVGetInt32(args, 0), h = ZVGetInt32(args, 1);
    if (w < 1 || h < 1)
        ZVError(
            "Can't create a surface with either a width or height with a value less than or equal to zero");
    int32_t id = GR_Surface_Create(w, h, -1);
    SetNumber(result, id);
    if (Tagging()) Debug_AddTag(kDebugTagSurface, "Create %ix%i surface (id %i)", w, h, id);
}

// The name stays registered, so a script that calls it gets this message.
void F_SurfaceCreateExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVError("surface_create_ext() not supported");
}

void F_SurfaceResize(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0), w = ZVGetInt32(args, 1), h = ZVGetInt32(args, 2);
    if (w < 1 || w > kMostSurfaceEdge || h < 1 || h > kMostSurfaceEdge) ZVError("Invalid surface dimensions");
    // The application surface is not resized here. The wanted size is only recorded in the run
    // globals, so the 1 returned means the request was taken, not that the surface already has the
    // new size. This branch comes after the dimension check, which therefore covers both routes,
    // and before the existence check.
    if (id == g_RunGlobals.applicationSurface) {
        g_RunGlobals.newApplicationSize = true;
        g_RunGlobals.newApplicationWidth = w;
        g_RunGlobals.newApplicationHeight = h;
        SetNumber(result, 1);
        return;
    }
    if (!GR_Surface_Exists(id)) ZVError("Surface does not exist");
    if (!GR_Surface_Resize(id, w, h)) return;
    SetNumber(result, 1);
    if (Tagging()) Debug_AddTag(kDebugTagSurface, "Resize surface to %ix%i (id %i)", w, h, id);
}

void F_SurfaceFree(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    // A negative id is ignored without an error.
    if (id < 0) return;
    // A surface still bound as a target must be reset first; freeing it would leave the target
    // stack naming a surface that is gone.
    if (FindActiveSurface(id))
        ZVError(
            "Surface in use via surface_set_target(). It can not be freed until it has been removed from the "
            "surface stack.");
    GR_Surface_Free(id, false);
    if (Tagging()) Debug_AddTag(kDebugTagSurface, "Free surface (id %i)", id);
}

void F_SurfaceExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, GR_Surface_Exists(ZVGetInt32(args, 0)) ? 1 : 0);
}

void F_SurfaceGetWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, GR_Surface_Get_Width(ZVGetInt32(args, 0)));
}

void F_SurfaceGetHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, GR_Surface_Get_Height(ZVGetInt32(args, 0)));
}

void F_SurfaceGetTexture(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Releases what result held before its fields are overwritten by hand, which the other
    // handlers leave to SetNumber.
    FREE_RValue(&result);
    // The pointer field carries a texture number, widened to pointer size first. It is not an
    // address and must not be dereferenced.
    result.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(GR_Surface_Get_Texture(ZVGetInt32(args, 0))));
    result.flags = 0;
    result.kind = VALUE_PTR;
}

void F_SurfaceGetTarget(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, ZVVQL_surface_get_target());
}

// Same as surface_set_target_ext with index 0, the index CopySurface also binds. The script gets 1
// or 0 for success.
void F_SurfaceSetTarget(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, ZVVQL_surface_set_target_ext(0, ZVGetInt32(args, 0)) ? 1 : 0);
}

void F_SurfaceGetTargetExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, ZVVQL_surface_get_target_ext(ZVGetInt32(args, 0)));
}

void F_SurfaceSetTargetExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, ZVVQL_surface_set_target_ext(ZVGetInt32(args, 0), ZVGetInt32(args, 1)) ? 1 : 0);
}

void F_SurfaceResetTarget(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, ZVVQL_surface_reset_target() ? 1 : 0);
}

// The script says whether to disable, while the flag says whether to create, so the value is
// inverted here and inverted back in F_SurfaceGetDepthDisable. It is one setting for the whole
// surface table, not for a single surface.
void F_SurfaceDepthDisable(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    g_Surfaces.createDepthBuffers = !ZVGetBool(args, 0);
}

void F_SurfaceGetDepthDisable(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, g_Surfaces.createDepthBuffers ? 0 : 1);
}

void F_DrawSurface(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    GR_Surface_DrawSimple(id, ZVGetFloat(args, 1), ZVGetFloat(args, 2));
}

void F_DrawSurfaceExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    GR_Surface_Draw(id, ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                    ZVGetFloat(args, 5), Colour(args, 6), ZVGetFloat(args, 7));
}

void F_DrawSurfaceStretched(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    // The plain form passes white and the current draw alpha; the ext form below takes both from
    // the script.
    GR_Surface_DrawStretched(id, ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                             ZVGetFloat(args, 4), 0xFFFFFF, GR_Draw_Get_Alpha());
}

void F_DrawSurfaceStretchedExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    GR_Surface_DrawStretched(id, ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                             ZVGetFloat(args, 4), Colour(args, 5), ZVGetFloat(args, 6));
}

void F_DrawSurfacePart(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The ext call with its defaults filled in: scale 1 on both axes, white, and the current draw
    // alpha.
    ZVVQL_draw_surface_part_ext(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                                ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5),
                                ZVGetFloat(args, 6), 1.0f, 1.0f, 0xFFFFFF, GR_Draw_Get_Alpha());
}

void F_DrawSurfacePartExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_draw_surface_part_ext(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                                ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5),
                                ZVGetFloat(args, 6), ZVGetFloat(args, 7), ZVGetFloat(args, 8),
                                Colour(args, 9), ZVGetFloat(args, 10));
}

void F_DrawSurfaceGeneral(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    // Arguments 10 to 13 are four separate colours, while the single alpha in argument 14 serves
    // the whole draw.
    GR_Surface_DrawGeneral(id, ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                           ZVGetFloat(args, 4), ZVGetFloat(args, 5), ZVGetFloat(args, 6), ZVGetFloat(args, 7),
                           ZVGetFloat(args, 8), ZVGetFloat(args, 9), Colour(args, 10), Colour(args, 11),
                           Colour(args, 12), Colour(args, 13), ZVGetFloat(args, 14));
}

void F_DrawSurfaceTiled(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The room's size is needed below, so without a running room nothing is drawn, and an unknown
    // id raises no error either.
    if (g_RunnerState.runRoom == nullptr) return;
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    GR_Surface_DrawTiled(id, ZVGetFloat(args, 1), ZVGetFloat(args, 2), 1.0f, 1.0f, true, true, 0.0f, 0.0f,
                         static_cast<float>(g_RunnerState.runRoom->m_width),
                         static_cast<float>(g_RunnerState.runRoom->m_height), 0xFFFFFF, GR_Draw_Get_Alpha());
}

void F_DrawSurfaceTiledExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Same early exit as the plain form; scale, colour and alpha come from the script here.
    if (g_RunnerState.runRoom == nullptr) return;
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    GR_Surface_DrawTiled(
        id, ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4), true, true,
        0.0f, 0.0f, static_cast<float>(g_RunnerState.runRoom->m_width),
        static_cast<float>(g_RunnerState.runRoom->m_height), Colour(args, 5), ZVGetFloat(args, 6));
}

void F_SurfaceSave(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    // Has to precede the width and height queries, which would otherwise be asked of a surface
    // that may not exist.
    RequireSurface(id);
    SaveSurfacePart(id, ZVGetString(args, 1), 0, 0, GR_Surface_Get_Width(id), GR_Surface_Get_Height(id));
}

void F_SurfaceSavePart(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    RequireSurface(id);
    SaveSurfacePart(id, ZVGetString(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3), ZVGetInt32(args, 4),
                    ZVGetInt32(args, 5));
}

void F_SurfaceGetPixel(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Gives result a number before SurfacePixel, which can raise an error for an unknown id.
    SetNumber(result, 0);
    SetNumber(result, SurfacePixel(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2)) & 0xFFFFFF);
}

void F_SurfaceGetPixelExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, SurfacePixel(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2)));
}

void F_SurfaceCopy(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t source = ZVGetInt32(args, 3);
    // Checked here as well as in CopySurface because the source's size is read while the arguments
    // for that call are built.
    RequireSurface(ZVGetInt32(args, 0));
    RequireSurface(source);
    CopySurface(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), source, 0, 0,
                GR_Surface_Get_Width(source), GR_Surface_Get_Height(source));
}

void F_SurfaceCopyPart(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Leaves the existence checks to CopySurface, as no surface is queried beforehand.
    CopySurface(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                ZVGetInt32(args, 4), ZVGetInt32(args, 5), ZVGetInt32(args, 6), ZVGetInt32(args, 7));
}

// The number after each handler is its argument count. Handlers ignore the count they are passed
// and index args directly, so it must match the highest index read plus one: screen_save_part
// reads args 0 to 4 and registers 5.
void RegisterScreenCaptureFunctions() {
    Function_Add("screen_save", F_ScreenSave, 1, false);
    Function_Add("screen_save_part", F_ScreenSavePart, 5, false);
    Function_Add("draw_getpixel", F_DrawGetPixel, 2, false);
    Function_Add("draw_getpixel_ext", F_DrawGetPixelExt, 2, false);
}

// Keep the counts in step when a handler changes: draw_surface_general reads up to argument 14 and
// registers 15, surface_copy_part reads up to 7 and registers 8.
void RegisterSurfaceFunctions() {
    Function_Add("surface_create", F_SurfaceCreate, 2, false);
    Function_Add("surface_create_ext", F_SurfaceCreateExt, 3, false);
    Function_Add("surface_resize", F_SurfaceResize, 3, false);
    Function_Add("surface_free", F_SurfaceFree, 1, false);
    Function_Add("surface_exists", F_SurfaceExists, 1, false);
    Function_Add("surface_get_width", F_SurfaceGetWidth, 1, false);
    Function_Add("surface_get_height", F_SurfaceGetHeight, 1, false);
    Function_Add("surface_get_texture", F_SurfaceGetTexture, 1, false);
    Function_Add("surface_get_target", F_SurfaceGetTarget, 0, false);
    Function_Add("surface_set_target", F_SurfaceSetTarget, 1, false);
    Function_Add("surface_get_target_ext", F_SurfaceGetTargetExt, 1, false);
    Function_Add("surface_set_target_ext", F_SurfaceSetTargetExt, 2, false);
    Function_Add("surface_reset_target", F_SurfaceResetTarget, 0, false);
    Function_Add("surface_depth_disable", F_SurfaceDepthDisable, 1, false);
    Function_Add("surface_get_depth_disable", F_SurfaceGetDepthDisable, 0, false);
    Function_Add("draw_surface", F_DrawSurface, 3, false);
    Function_Add("draw_surface_ext", F_DrawSurfaceExt, 8, false);
    Function_Add("draw_surface_stretched", F_DrawSurfaceStretched, 5, false);
    Function_Add("draw_surface_stretched_ext", F_DrawSurfaceStretchedExt, 7, false);
    Function_Add("draw_surface_part", F_DrawSurfacePart, 7, false);
    Function_Add("draw_surface_part_ext", F_DrawSurfacePartExt, 11, false);
    Function_Add("draw_surface_general", F_DrawSurfaceGeneral, 15, false);
    Function_Add("draw_surface_tiled", F_DrawSurfaceTiled, 3, false);
    Function_Add("draw_surface_tiled_ext", F_DrawSurfaceTiledExt, 7, false);
    Function_Add("surface_save", F_SurfaceSave, 2, false);
    Function_Add("surface_save_part", F_SurfaceSavePart, 6, false);
    Function_Add("surface_getpixel", F_SurfaceGetPixel, 3, false);
    Function_Add("surface_getpixel_ext", F_SurfaceGetPixelExt, 3, false);
    Function_Add("surface_copy", F_SurfaceCopy, 4, false);
    Function_Add("surface_copy_part", F_SurfaceCopyPart, 8, false);
}
