#include "runner/run/main_loop.h"

#include <cmath>

#include "runner/audio/audio_engine.h"
#include "runner/builtins/zorvo_builtins.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/profiler.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/string_nursery.h"
#include "runner/core/time_source.h"
#include "runner/data/buffer_table.h"
#include "runner/debugger/debugger.h"
#include "runner/draw/effects.h"
#include "runner/net/network_manager.h"
#include "runner/object/active_lists.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/event_key.h"
#include "runner/object/game_state.h"
#include "runner/object/instance.h"
#include "runner/object/particles.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/object/sequence_playback.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/input_state.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/timing.h"
#include "runner/render/device_state.h"
#include "runner/render/display_options.h"
#include "runner/render/texture_load_manager.h"
#include "runner/run/async_events.h"
#include "runner/run/event_phases.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_timer.h"
#include "runner/run/room_draw.h"
#include "runner/run/room_switch.h"
#include "runner/sequence/sequence_events.h"
#include "runner/sprite/sprite_table.h"

FrameTiming g_FrameTiming;
StepControl g_StepControl;
MainLoopState g_MainLoop;

namespace {

constexpr int32_t OTHER_ANIMATION_END = 7;
constexpr int32_t OTHER_END_OF_PATH = 8;
constexpr int32_t DRAW_RESIZE = 65;
constexpr int32_t kDefaultSpeed = 60;
constexpr int64_t kMicroseconds = 1000000;
constexpr int32_t kMostFramesPerSwap = 4;

// The speed of this frame, and whether the display refresh may pace it.
int32_t FrameSpeed(bool& matching, bool& noWait) {
    matching = true;
    noWait = false;
    if (g_RunnerState.newRuntime) {
        g_GameTimer.Update();
        if (g_GameTimer.GetFrameRate() > 0) return ZVTruncToInt32(g_GameTimer.GetFPS());
        matching = false;
        noWait = true;
        return kDefaultSpeed;
    }
    if (g_RunnerState.runRoom == nullptr) return kDefaultSpeed;
    if (g_RunnerState.runRoom->m_speed <= 0) g_RunnerState.runRoom->m_speed = 1;
    return g_RunnerState.runRoom->m_speed;
}

// Instance_Animate for an instance with a sprite, kept out of line so that the frame's pass
// advances instances without one in place.
[[gnu::noinline]] void AnimateWithSprite(CInstance* instance);

// The step's phases stop at a requested room change.
bool ListsUpdatedAndStaying() {
    UpdateActiveLists();
    return g_RunnerState.newRoom == ROOM_NONE;
}

}  // namespace

void Run_Pause() {
    g_RunGlobals.paused = true;
}

int32_t MainLoop_Process() {
    g_Profiler.BeginFrame();
    NurseryReset();
    int64_t previous = g_FrameTiming.curtime;
    g_FrameTiming.curtime = Timing_Time();
    if (g_FrameTiming.curtime < g_FrameTiming.lasttime) g_FrameTiming.lasttime = g_FrameTiming.curtime;
    TimeSources_AddRealTime(g_FrameTiming.curtime - previous);
    bool matching, noWait;
    int32_t speed = FrameSpeed(matching, noWait);
    g_FrameTiming.roomSpeed = speed;

    if (g_FrameTiming.roomSpeedSync && !noWait) {
        ProfileScope roomSpeedSync(TYPE_ENGINE, ePRF_RoomSpeedSync);
        // A profiled frame counts as started once the profiler's own cost of the last one is over.
        int64_t profileCost =
            g_ProfilerSwitches.profile ? static_cast<int64_t>(g_ProfilerSwitches.profileCodeTime) : 0;
        float wait = static_cast<float>(kMicroseconds) / static_cast<float>(speed) -
                     static_cast<float>(g_FrameTiming.curtime - g_FrameTiming.lasttime - profileCost);
        if (!(wait > 0.0f)) wait = 0.0f;
        auto w = static_cast<int64_t>(wait);
        if (w > kMicroseconds) w = kMicroseconds;
        if (!g_FrameTiming.useSleepTiming && !g_FrameTiming.forceSleepTiming) {
            g_FrameTiming.syncInterval = g_GraphicsView.sync;
            if (matching) {
                double r = g_FrameTiming.displayRefresh / speed;
                double f = r - std::floor(r);
                if (std::fmin(f, 1.0 - f) < 0.1) {
                    auto n = static_cast<int32_t>(f > 1.0 - f ? std::ceil(r) : std::floor(r));
                    if (n <= kMostFramesPerSwap) {
                        g_FrameTiming.syncInterval = n > g_GraphicsView.sync ? n : g_GraphicsView.sync;
                        w = 0;
                    }
                }
            }
        }
        g_FrameTiming.lastWait = w;
        if (g_pJobMan != nullptr && w > 0) w = g_pJobMan->Process(w);
        if (g_TextureLoadManager.texLoadMan != nullptr && w > 0)
            w = g_TextureLoadManager.texLoadMan->UploadStartupPagesWhileIdle(w);
        if (w > 0) Timing_Sleep(w, true);
    } else {
        g_FrameTiming.lastWait = 0;
    }

    g_FrameTiming.lasttime = Timing_Time();
    if (g_FrameTiming.lasttime < g_FrameTiming.lastfpstime)
        g_FrameTiming.lastfpstime = g_FrameTiming.lasttime;
    if (g_FrameTiming.lasttime / kMicroseconds > g_FrameTiming.lastfpstime / kMicroseconds) {
        g_MainLoop.Fps = g_FrameTiming.newfps;
        g_FrameTiming.newfps = 0;
        g_FrameTiming.lastfpstime = g_FrameTiming.lasttime;
    }
    ++g_FrameTiming.newfps;

    // Native extension threads reach script buffers only between frames.
    Buffer_AutoMutex buffers;
    Audio_Tick();
    if (g_RunGlobals.paused) {
        g_Profiler.EndFrame();
        TickDebugger();
        return speed;
    }
    DisplayOptions_ApplyPendingReset();
    // The drawn frame is bracketed by the renderer's scene: its end sends the last batch of the
    // frame (the cursor sprite, whatever the GUI drew last) before the window presents it. A step
    // that asks for another room (or to end, restart or load the game) drew nothing: the draw step
    // is skipped, so its frame is not presented and the old room's last frame stays until the new
    // room's first.
    bool framed = g_RunGlobals.drawAutomatic && GR_D3D_Start_Frame();
    auto finish = [&framed] {
        if (!framed) return;
        framed = false;
        GR_D3D_Finish_Frame(g_RunnerState.newRoom == ROOM_NONE && g_RunGlobals.drawAutomatic);
    };
    try {
        if (g_ProfilerSwitches.profile) [[unlikely]] {
            g_Profiler.BeginStep();
            DoAStep();
            g_Profiler.EndStep();
        } else {
            DoAStep();
        }
        finish();
        if (DoAStep_CheckRoomChange()) return kDefaultSpeed;
    } catch (const ZVVQLException& exception) {
        ZVCatchVQLException(exception);
    }
    finish();
    g_Profiler.EndFrame();
    TickDebugger();
    ++g_RunnerState.frame;
    return speed;
}

DefaultSteps* GetDefaultSteps() {
    return &g_StepControl.defaultSteps;
}

void SetStepFunction(StepFunction routine) {
    g_StepControl.stepFunction = routine;
}

void Run_ResizeEvent(int32_t width, int32_t height) {
    g_StepControl.resizePending = true;
    g_StepControl.resizeWidth = width;
    g_StepControl.resizeHeight = height;
}

void DefaultSteps::Begin() {
    int64_t now = Timing_Time();
    g_FrameTiming.deltaTime = now - g_FrameTiming.lastStepTime;
    g_FrameTiming.lastStepTime = now;
}

void DefaultSteps::CheckLoadGame() {
    if (Check_LoadGameState()) Draw_Room_SetSize();
}

void DefaultSteps::HandleIO() {
    IO_Start_Step();
    UpdateZorvoFunctions();
}

void DefaultSteps::Update() {
    DoAStep_Update();
}

void DefaultSteps::Draw() {
    DoAStep_Draw();
}

void DefaultSteps::End() {
    // The collector's step, at the end of every step that stays in its room.
    if (g_RunnerState.newRoom == ROOM_NONE) DoGenerationalGC(-1);
}

bool DefaultSteps::CheckRoomChange() {
    return DoAStep_CheckRoomChange();
}

void DoAStep() {
    if (g_StepControl.stepFunction != nullptr) {
        g_StepControl.stepFunction(&g_StepControl.defaultSteps);
        return;
    }
    g_StepControl.defaultSteps.Begin();
    g_StepControl.defaultSteps.CheckLoadGame();
    g_StepControl.defaultSteps.HandleIO();
    g_StepControl.defaultSteps.Update();
    g_StepControl.defaultSteps.Draw();
    g_StepControl.defaultSteps.End();
}

void SingleStep() {
    ProcessMessages();
    DoAStep();
    // The frame is finished and a new one begun here once the renderer presents frames.
    if (!DoAStep_CheckRoomChange()) ProcessMessages();
}

void Run_Step() {
    if (g_RunnerState.running && g_RunGlobals.paused) SingleStep();
}

void DoAStep_Update() {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    if (g_StepControl.resizePending) {
        g_StepControl.resizePending = false;
        room->RemoveMarked(false);
        Perform_Event_All(EVENT_DRAW, DRAW_RESIZE);
        UpdateActiveLists();
        if (g_RunnerState.runRoom != nullptr) g_RunnerState.runRoom->RemoveMarked(false);
    }
    bool anyOnPath = false;
    bool anyTimeline = false;
    // Flags, positions and the animation share the line the walk fetches ahead.
    room->ForEachActive([&anyOnPath, &anyTimeline](CInstance* instance) {
        if ((instance->m_Instflags & INSTANCE_TIMELINE_RUNNING) != 0) anyTimeline = true;
        instance->i_xprevious = instance->i_x;
        instance->i_yprevious = instance->i_y;
        if (CPathAndTimeline* record = instance->m_pPathAndTimeline; record != nullptr) {
            record->i_pathpositionprevious = record->i_pathposition;
            if (record->i_pathindex >= 0) anyOnPath = true;
        }
        Instance_Animate(instance);
    });
    room->UpdateLayers();
    g_SequenceManager.PerformInstanceEvents(room, EVENT_STEP, 1);
    HandleStep(1);
    if (!ListsUpdatedAndStaying()) return;
    ProcessNetworking();
    if (anyTimeline) {
        HandleTimeLine();
        if (!ListsUpdatedAndStaying()) return;
    }
    HandleTimeSources(g_FrameTiming.deltaTime);
    if (!ListsUpdatedAndStaying()) return;
    HandleAlarm();
    if (!ListsUpdatedAndStaying()) return;
    HandleKeyboard();
    if (!ListsUpdatedAndStaying()) return;
    // Gamepads raise no object events.
    if (!ListsUpdatedAndStaying()) return;
    HandleMouse();
    if (!ListsUpdatedAndStaying()) return;
    g_EffectsManager.StepEffectsForRoom(g_RunnerState.runRoom);
    g_SequenceManager.UpdateInstancesForRoom(g_RunnerState.runRoom);
    g_SequenceManager.PerformInstanceEvents(g_RunnerState.runRoom, EVENT_STEP, 0);
    HandleStep(0);
    if (!ListsUpdatedAndStaying()) return;
    ProcessSpriteMessageEvents();
    ResetSpriteMessageEvents();
    bool physics = HandleInstanceMovement(anyOnPath);
    if (!ListsUpdatedAndStaying()) return;
    HandleOther();
    if (!ListsUpdatedAndStaying()) return;
    HandleAsyncEvents();
    if (!ListsUpdatedAndStaying()) return;
    if (!physics) HandleCollision();
    if (!ListsUpdatedAndStaying()) return;
    g_SequenceManager.PerformInstanceEvents(g_RunnerState.runRoom, EVENT_STEP, 2);
    HandleStep(2);
    UpdateActiveLists();
    ParticleSystem_UpdateAll();
}

void DoAStep_Draw() {
    if (g_RunnerState.newRoom != ROOM_NONE || g_RunnerState.runRoom == nullptr) return;
    if (g_TextureLoadManager.texLoadMan != nullptr) g_TextureLoadManager.texLoadMan->Process();
    g_RunnerState.runRoom->RemoveMarked(false);
    if (g_RunGlobals.drawAutomatic) {
        Draw_Room();
        UpdateActiveLists();
    }
    if (g_RunnerState.runRoom != nullptr) g_RunnerState.runRoom->ScrollBackground();
    UpdateActiveLists();
    ++g_RunGlobals.cursorSubimage;
}

void Instance_Animate(CInstance* instance) {
    if (instance->i_spriteindex < 0) {
        // No sprite: nothing to wrap and no animation to end.
        instance->i_imageindex += instance->i_imagespeed;
        return;
    }
    AnimateWithSprite(instance);
}

namespace {

void AnimateWithSprite(CInstance* instance) {
    // A sprite built on a sequence animates (and wraps) through it.
    if (g_RunnerState.newRuntime && AnimateSequenceSprite(instance)) return;
    CSprite* sprite = Sprite_Data(instance->i_spriteindex);
    if (!g_RunnerState.newRuntime || sprite == nullptr) {
        instance->i_imageindex += instance->i_imagespeed;
    } else if (sprite->m_playbackSpeedType == SPRITE_SPEED_PER_FRAME) {
        instance->i_imageindex += instance->i_imagespeed * sprite->m_playbackSpeed;
    } else {
        double fps = g_GameTimer.GetFPS();
        if (fps != 0.0) {
            instance->i_imageindex +=
                static_cast<float>(sprite->m_playbackSpeed / fps) * instance->i_imagespeed;
        }
    }
    // An instance without frames (or without a sprite) has nothing to wrap and no animation to
    // end.
    if (sprite == nullptr) return;
    float count = sprite->m_type == SPRITE_TYPE_SKELETAL ? instance->GetImageNumber()
                                                         : static_cast<float>(sprite->m_numFrames);
    if (!(count > 0.0f)) return;
    if (instance->i_imageindex >= count) {
        instance->i_imageindex -= count;
    } else if (instance->i_imageindex < 0.0f) {
        instance->i_imageindex += count;
    } else {
        return;
    }
    Perform_Event(instance, instance, EVENT_OTHER, OTHER_ANIMATION_END);
}

}  // namespace

bool HandleInstanceMovement(bool anyOnPath) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_HandleInstanceMovement);
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return false;
    // A room with a physics world moves its instances by the world's step instead.
    if (CPhysicsWorld* world = room->m_pPhysicsWorld; world != nullptr) {
        world->Update(g_RunnerState.newRuntime ? static_cast<int32_t>(g_GameTimer.GetFPS()) : room->m_speed,
                      anyOnPath);
        return true;
    }
    int64_t mark = CInstance::TakeCreateMark();
    // While every instance stands still (and nothing has given one motion since), there is
    // nothing to walk for. A pass that finds none moving says so for the next one; motion noted
    // while it runs (an End of Path event, a setter) keeps the next pass walking.
    if (!CInstance::ms_mayMove) return false;
    CInstance::ms_mayMove = false;
    bool moving = false;
    room->ForEachActive(
        [mark, &moving](CInstance* instance) {
            if (instance->IsStill()) return;  // nothing below would change it
            moving = true;
            instance->Adapt_Speed();
            if (instance->Adapt_Path() && !instance->CreatedAfter(mark)) {
                Perform_Event(instance, instance, EVENT_OTHER, OTHER_END_OF_PATH);
            }
            instance->SetPosition(instance->i_x + instance->i_hspeed, instance->i_y + instance->i_vspeed);
        },
        // The walk fetches the line of the flags, positions and path; the motion is in the line
        // before it.
        [](const CInstance* instance) { __builtin_prefetch(&instance->i_speed); });
    if (moving) CInstance::NoteMotion();
    return false;
}
