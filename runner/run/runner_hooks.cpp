/*
 * Connects the lower layers of the runner to functions and state of the layers above them through
 * tables of hooks, so a lower layer can call upward. The small adapters in the unnamed namespace
 * fit runner globals and functions to the signatures those tables expect. InstallRunnerHooks
 * stores them in one pass; the adapters read the globals afresh at each call, so values that
 * change during the run need no second installation.
 */
#include "runner/run/runner_hooks.h"

#include <cstring>

#include "runner/audio/al_mixing.h"
#include "runner/audio/audio_engine.h"
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/extension_builtins.h"
#include "runner/builtins/file_builtins.h"
#include "runner/builtins/zorvo_builtins.h"
#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/js_builtins.h"
#include "runner/core/runner_state.h"
#include "runner/data/async_requests.h"
#include "runner/data/input_sink.h"
#include "runner/debugger/debugger.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/camera_targets.h"
#include "runner/object/error_location.h"
#include "runner/object/object_definition.h"
#include "runner/object/resource_index.h"
#include "runner/object/room.h"
#include "runner/object/room_commands.h"
#include "runner/object/sequence_playback.h"
#include "runner/object/skeleton_hooks.h"
#include "runner/object/with_obj_iterator.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/os_queries.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/rom_disk_images.h"
#include "runner/platform/tagged_heap.h"
#include "runner/render/camera_manager.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/texture_load_manager.h"
#include "runner/run/command_line.h"
#include "runner/run/debug_info.h"
#include "runner/run/display_timing_link.h"
#include "runner/run/error_window.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_timer.h"
#include "runner/run/main_loop.h"
#include "runner/run/options_chunk.h"
#include "runner/run/rollback_builtins.h"
#include "runner/run/room_draw.h"
#include "runner/run/script_run.h"
#include "runner/sprite/sprite_runtime.h"
#include "runner/sprite/sprite_table.h"

namespace {
int32_t RunnerFrame() {
    return g_RunnerState.frame;
}
// Camera scripts run without arguments: the count is 0 and the argument array null. The script's
// success flag goes straight back to the camera layer.
bool PerformCameraScript(int32_t index, ZVObjectBase* self, ZVObjectBase* other, RValue* result) {
    return Script_Perform(index, self, other, 0, result, nullptr);
}
int32_t FramesLastSecond() {
    return g_MainLoop.Fps;
}
int32_t ArgumentCount() {
    return g_CommandLine.argC;
}
const char* CommandLineArgument(int32_t index) {
    // With argC at 3, indices 0 to 2 give an argument, while -1 and 3 give null instead of reading
    // outside argV.
    return index >= 0 && index < g_CommandLine.argC ? g_CommandLine.argV[index] : nullptr;
}

// The overlay's measures: the room's size, or view 0's port while views are on and it shows.
bool OverlaySize(int32_t& width, int32_t& height) {
    const CRoom* room = g_RunnerState.runRoom;
    // Without a running room, width and height stay unwritten, so the caller must test the result
    // before using them.
    if (room == nullptr) return false;
    const CViewKF* view = room->m_pViews[0];
    // A 1024x768 room whose visible view 0 has a 640x480 port gives 640x480; with views off, or
    // view 0 absent or hidden, it gives 1024x768.
    if (room->m_enableViews && view != nullptr && view->visible) {
        width = view->wport;
        height = view->hport;
    } else {
        width = room->m_width;
        height = room->m_height;
    }
    return true;
}

bool GameVersion(const char*& name, int32_t& major, int32_t& minor) {
    // No payload means no header to report from, and the outputs stay untouched. On success the
    // name points at the header's own string, so the caller must not free it.
    if (g_GameHeader.payload == nullptr) return false;
    name = g_GameHeader.gameName;
    major = g_ChunkOptions.gameVersionMajor;
    minor = g_ChunkOptions.gameVersionMinor;
    return true;
}

void FrameEnded() {
    // Cleared at each frame end so that the sleep time of one frame is not carried into the next.
    g_RoomDraw.glSleepTime = 0;
}

// The overlay's printers, lent to the audio displays.
void DebugText(float x, float y, uint32_t outline, uint32_t colour, const char* text) {
    // The text travels as an argument of "%s", so a percent sign in it is printed rather than read
    // as a format.
    GraphicsPerf::oprintf(x, y, outline, colour, "%s", text);
}
float DebugTextWidth(const char* text) {
    return static_cast<float>(GraphicsPerf::strwidth(text, static_cast<int32_t>(strlen(text))));
}
int DeviceWidth() {
    return g_GraphicsView.deviceWidth;
}
int DeviceHeight() {
    return g_GraphicsView.deviceHeight;
}

// Comes from the game timer, not from the main loop's Fps that FramesLastSecond returns.
double GameFramesPerSecond() {
    return g_GameTimer.GetFPS();
}

// The first instance a selector selects, as the object layer walks it.
ZVObjectBase* FirstSelected(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    // Only the iterator's starting position is read; it is never advanced.
    WithObjIterator it(selector, self, other, false);
    return *it;
}
}  // namespace

void InstallRunnerHooks() {
    g_ErrorHooks.formatLocation = FormatErrorLocation;
    Physics_InstallHooks();
    g_ErrorHooks.showForm = ShowForm;
    // Both callbacks are filled in before the source is handed over, so the heap never receives
    // half a source.
    TaggedHeap::TagSource tags;
    tags.runningObjectName = RunningObjectName;
    tags.frame = RunnerFrame;
    TaggedHeap::SetTagSource(tags);
    g_CommandLineSource.count = ArgumentCount;
    g_CommandLineSource.argument = CommandLineArgument;
    InstallHttpClientSink();
    InstallPlatformAsyncEventSink();
    g_PlatformBuiltins.dpiX = GetDPIX;
    g_PlatformBuiltins.dpiY = GetDPIY;
    g_SpriteRefreshHook = MarkInstancesAsDirty;
    Skeleton_InstallHooks();
    LinkDisplayTiming();
    g_CameraHooks.targetPosition = CameraTargetPosition;
    g_CameraHooks.roomSize = CameraRoomSize;
    g_CameraHooks.roomViewCamera = CameraRoomViewCamera;
    g_CameraHooks.createDummy = CameraCreateDummy;
    g_CameraHooks.deleteDummy = CameraDeleteDummy;
    g_CameraHooks.performScript = PerformCameraScript;
    InputSink_Init();
    g_GCHooks.framesPerSecond = GameFramesPerSecond;
    g_JSHooks.selectInstance = FirstSelected;
    g_GraphicsPerfHooks.overlaySize = OverlaySize;
    g_GraphicsPerfHooks.gameVersion = GameVersion;
    g_GraphicsPerfHooks.drawAudio = ZVAudioDrawDebug;
    g_GraphicsPerfHooks.drawAudioSync = OggAudioSyncDrawDebug;
    g_GraphicsPerfHooks.frameEnded = FrameEnded;
    g_AudioDebugDraw.text = DebugText;
    g_AudioDebugDraw.textWidth = DebugTextWidth;
    g_AudioDebugDraw.rectangle = GraphicsPerf::RenderRectangle;
    // Measured once, here, unlike the window's width and height, which are asked for at each call:
    // an '@' glyph 16 high gives lines of 18.
    g_AudioDebugDraw.lineHeight = static_cast<float>(RomDiskFontGlyph('@').height + 2);
    g_AudioDebugDraw.windowWidth = DeviceWidth;
    g_AudioDebugDraw.windowHeight = DeviceHeight;
    g_TextureGroupHooks.atlasPageCount = Sprite_AtlasPageCount;
    g_TextureGroupHooks.atlasPage = Sprite_AtlasPage;
    g_TextureGroupHooks.placeholderPage = Sprite_FirstPage;
    g_SequenceHooks.findInstance = SequenceFindInstance;
    g_SequenceHooks.elementOfInstance = SequenceInstanceElementID;
    g_SequenceHooks.framesLastSecond = FramesLastSecond;
    InstallNativeCallbacks();
    // The debugger gets the address of the live variable, so both sides share one value; fps below
    // is a function and can only be read.
    g_DebuggerLink.roomSpeedSync = &g_FrameTiming.roomSpeedSync;
    g_DebuggerLink.fps = [] { return g_MainLoop.Fps; };
    g_DebuggerLink.restartGame = Command_RestartGame;
    g_DebuggerLink.processMessages = ProcessMessages;
    // The size is written unconditionally, so the caller must pass a valid pointer. The bytes
    // returned are g_DebugInfo's own block, not a copy.
    g_DebuggerLink.debugFile = [](size_t* size) -> const uint8_t* {
        *size = g_DebugInfo.debugFileSize;
        return g_DebugInfo.debugFile;
    };
    // Only the function is stored; it runs when the registrar is called.
    g_MultiplayerFunctionsRegistrar = Rollback::InitMultiplayerFunctions;
}
