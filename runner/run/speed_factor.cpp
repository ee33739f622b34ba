#include "runner/run/speed_factor.h"

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_timer.h"

namespace {
constexpr double kPacedSpeed = 30.0;
// Below this ratio of game speed to measured rate the game is taken as keeping up.
constexpr double kKeepingUpRatio = 1.2;
}  // namespace

double Speed_Factor(double gameSpeed, double measuredFps) {
    if (gameSpeed <= kPacedSpeed || measuredFps <= kPacedSpeed) return 1.0;
    return gameSpeed / measuredFps < kKeepingUpRatio ? kPacedSpeed / gameSpeed : kPacedSpeed / measuredFps;
}

double Speed_Factor() {
    double speed;
    if (g_RunnerState.newRuntime) {
        speed = g_GameTimer.GetFPS();
    } else {
        if (g_RunnerState.runRoom == nullptr) return 1.0;
        speed = g_RunnerState.runRoom->m_speed;
    }
    return Speed_Factor(speed, g_MainLoop.Fps);
}
