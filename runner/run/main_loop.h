// The frame: pacing to the game speed (the wait is spent on finished jobs and a precise sleep,
// or left to the swap interval when the display refresh is a multiple of the speed), then one
// step with all its event phases, and the room change the step requested.
#pragma once

#include <cstdint>

#include "runner/core/run_globals.h"
#include "runner/platform/graphics_view.h"  // g_Sync, the least swap interval

struct FrameTiming {
    int64_t curtime = 0;       // start of the current frame
    int64_t lasttime = 0;      // when the previous frame's wait ended
    int64_t lastfpstime = 0;   // start of the current second
    int32_t newfps = 0;        // frames counted in it
    int32_t roomSpeed = 0;     // the speed of the current frame
    int64_t deltaTime = 0;     // microseconds between the starts of the last two steps
    int64_t lastStepTime = 0;  // start of the last step
    bool roomSpeedSync = true;
    int32_t syncInterval = 1;  // the swap interval of this frame
    bool useSleepTiming = false;
    bool forceSleepTiming = false;
    double displayRefresh = 60.0;
    int64_t lastWait = 0;  // the wait of the last frame, before the jobs took their share
};
extern FrameTiming g_FrameTiming;

// The parts of a step as operations, in their default order: Begin (the step's time), the check
// for a queued game-state load, input, the event phases (Update), the draw and the end of step;
// CheckRoomChange applies a requested room change after the step. A replacement step routine
// (rollback play) is handed these and calls them in its own order.
class DefaultSteps {
public:
    void Begin();
    void CheckLoadGame();
    void HandleIO();
    void Update();
    void Draw();
    void End();
    // True when the game ends.
    bool CheckRoomChange();
};
using StepFunction = void (*)(DefaultSteps* steps);

struct StepControl {
    DefaultSteps defaultSteps;
    StepFunction stepFunction = nullptr;  // replaces the default order when set
    bool resizePending = false;           // a window resize to announce in the next step
    int32_t resizeWidth = 0, resizeHeight = 0;
};
extern StepControl g_StepControl;

DefaultSteps* GetDefaultSteps();
// Installs a replacement step routine, or (with null) goes back to the default order.
void SetStepFunction(StepFunction routine);
// Notes a window resize: the next step raises Draw event 65 on every instance first.
void Run_ResizeEvent(int32_t width, int32_t height);

// One frame; the speed in frames per second (60 when the game ended in this frame).
int32_t MainLoop_Process();
// One step: the replacement routine when one is installed, else the default order.
void DoAStep();
void DoAStep_Update();
void DoAStep_Draw();
// Advances one instance's image, raising Animation End when it wraps.
void Instance_Animate(class CInstance* instance);
// Default motion; true when the room's physics world moved the instances instead.
bool HandleInstanceMovement(bool anyOnPath);
void Run_Pause();
// One step while the game runs paused (the debugger's single step), then the room change it
// requested; SingleStep does the same without the paused test.
void Run_Step();
void SingleStep();
