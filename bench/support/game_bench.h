// What the game benchmarks share, on the play harness:
// - the frame: the harness's step (with its draw) and the wait for the renderer to finish what the
//   frame sent it, so a frame's figure holds the GL driver's work as a player's frame does, and no
//   frame's work spills into the next one's time;
// - the room as a benchmark found it: the ids of its live instances before, and every instance
//   made since destroyed (with its Destroy event, as the game destroys one), so that iterations
//   and repetitions each start from the same room and their figures do not drift.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "runner/builtins/instance_fast_paths.h"
#include "runner/core/global_objects.h"
#include "runner/platform/gl_dispatch.h"
#include "tests/support/play_harness.h"

inline void StepAndFinish(PlayHarness& play, int frames = 1) {
    play.Step(frames);
    g_GL.Finish();
}

// Destroys every live instance not in `before` (the harness's LiveIds), and those their Destroy events make,
// until none is left (a bounded number of rounds: a Destroy event that always makes another stops there).
inline void DestroyMadeSince(const PlayHarness& play, const std::set<int32_t>& before) {
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<int32_t> made;
        for (int32_t id : play.LiveIds())
            if (!before.count(id)) made.push_back(id);
        if (made.empty()) return;
        for (int32_t id : made) {
            ZVRValue target(id);
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &target);
        }
    }
}
