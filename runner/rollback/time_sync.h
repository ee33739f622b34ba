// The frame-advantage estimate each peer endpoint keeps: how far ahead of the peer the local game
// was when each input was sent, and how many frames the local game should wait.
#pragma once

#include <cstdint>

#include "runner/rollback/game_input.h"

namespace Rollback {

class TimeSync {
public:
    static constexpr int kFrameWindow = 40;
    static constexpr int kInputWindow = 10;
    static constexpr int kMinFrameAdvantage = 3;
    static constexpr int kMaxFrameAdvantage = 9;

    void add_local_frames_ahead(const GameInput& input, int frames_ahead);
    // The average advantage over the window when it is 3 frames or more (at most 9), else 0; with
    // require_idle_input, 0 also while the recent inputs differ.
    int recommend_frame_wait_duration(bool require_idle_input) const;

private:
    static int Slot(int frame, int window) { return ((frame % window) + window) % window; }

    int32_t _local[kFrameWindow] = {};
    GameInput _last_inputs[kInputWindow];
};

}  // namespace Rollback
