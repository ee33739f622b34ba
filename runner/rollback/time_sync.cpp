/*
 * Keeps a ring of recent frame advantages and one of recent inputs, both indexed by frame number,
 * and turns their contents into a number of frames to wait.
 */
#include "runner/rollback/time_sync.h"

#include <cmath>

#include "runner/rollback/rollback_platform.h"

namespace Rollback {

void TimeSync::add_local_frames_ahead(const GameInput& input, int frames_ahead) {
    // The windows wrap separately: frame 57 goes to input slot 7 and advantage slot 17.
    _last_inputs[Slot(input.frame, kInputWindow)] = input;
    _local[Slot(input.frame, kFrameWindow)] = frames_ahead;
}

int TimeSync::recommend_frame_wait_duration(bool require_idle_input) const {
    float sum = 0;
    for (int32_t frames : _local) sum += static_cast<float>(frames);
    // The sum is divided by all 40 slots even before they fill, so early advice stays low: twenty
    // frames at 6 ahead average 3, just enough to recommend a wait.
    const int advantage = static_cast<int>(lroundf(sum / static_cast<float>(kFrameWindow)));
    if (advantage < kMinFrameAdvantage) return 0;
    if (require_idle_input) {
        for (int i = 1; i < kInputWindow; ++i) {
            // Slots still empty are not compared.
            if (_last_inputs[i].size == 0 || _last_inputs[0].size == 0) continue;
            if (!_last_inputs[i].equal(_last_inputs[0], true)) {
                Log("iteration %d:  rejecting due to input stuff at position %d...!!!\n", advantage, i);
                return 0;
            }
        }
    }
    return advantage > kMaxFrameAdvantage ? kMaxFrameAdvantage : advantage;
}

}  // namespace Rollback
