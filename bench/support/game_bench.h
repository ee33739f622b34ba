// What the game benchmarks share, on the play harness:
// - the frame: the harness's step (with its draw) and the wait for the renderer to finish what the
//   frame sent it, so a frame's figure holds the GL driver's work as a player's frame does, and no
//   frame's work spills into the next one's time; and its figure in processor time;
// - every instance of an object destroyed, with its Destroy event;
// - the room as a benchmark found it: the ids of its live instances before, and every instance
//   made since destroyed (with its Destroy event, as the game destroys one), so that iterations
//   and repetitions each start from the same room and their figures do not drift.
#pragma once

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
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

// The processor time the whole process has spent (all its threads, the GL driver's among them:
// Mesa's software rasteriser draws on threads of its own), in seconds.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The fragments the draws wrote between Begin and End, over every target (an occlusion query,
// GL_SAMPLES_PASSED: fragments a shader discards are not among them, though it ran for them); -1
// where the context has no such queries. The software rasteriser's time goes mostly to fragments,
// so the count tells a frame's size apart from its cost a fragment.
class FragmentCount {
public:
    FragmentCount()
        : m_generate(Entry<PFNGLGENQUERIESPROC>("glGenQueries")),
          m_begin(Entry<PFNGLBEGINQUERYPROC>("glBeginQuery")),
          m_end(Entry<PFNGLENDQUERYPROC>("glEndQuery")),
          m_result(Entry<PFNGLGETQUERYOBJECTUIVPROC>("glGetQueryObjectuiv")),
          m_delete(Entry<PFNGLDELETEQUERIESPROC>("glDeleteQueries")) {
        if (SDL_GL_GetCurrentContext() != nullptr && m_generate && m_begin && m_end && m_result && m_delete)
            m_generate(1, &m_query);
    }
    ~FragmentCount() {
        if (m_query != 0) m_delete(1, &m_query);
    }
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;

    void Begin() {
        if (m_query != 0) m_begin(GL_SAMPLES_PASSED, m_query);
    }
    // Waits for the draws to finish.
    int64_t End() {
        if (m_query == 0) return -1;
        m_end(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        m_result(m_query, GL_QUERY_RESULT, &samples);
        return samples;
    }

private:
    template <typename Function>
    static Function Entry(const char* name) {
        return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    }
    PFNGLGENQUERIESPROC m_generate;
    PFNGLBEGINQUERYPROC m_begin;
    PFNGLENDQUERYPROC m_end;
    PFNGLGETQUERYOBJECTUIVPROC m_result;
    PFNGLDELETEQUERIESPROC m_delete;
    GLuint m_query = 0;
};

// Each iteration a frame (StepAndFinish), timed by the processor time the process spent on it, for
// a benchmark with UseManualTime: on a loaded machine the wall clock counts the waits for a core.
// The counter wall_ms_a_frame gives the frames' mean wall time (what a player waits for a frame,
// at the machine's load). Then one frame more, whose glDrawArrays calls the counter draws_a_frame
// gives and the fragments they wrote fragments_a_frame (FragmentCount; -1 without occlusion
// queries).
template <typename State>
void FramesInProcessTime(State& state, PlayHarness& play) {
    std::chrono::steady_clock::duration wall{};
    for (auto _ : state) {
        double before = ProcessCpuSeconds();
        auto started = std::chrono::steady_clock::now();
        StepAndFinish(play);
        wall += std::chrono::steady_clock::now() - started;
        state.SetIterationTime(ProcessCpuSeconds() - before);
    }
    if (state.iterations() > 0)
        state.counters["wall_ms_a_frame"] =
            std::chrono::duration<double, std::milli>(wall).count() / static_cast<double>(state.iterations());
    FragmentCount fragments;
    GL_StartCounting();
    fragments.Begin();
    StepAndFinish(play);
    state.counters["fragments_a_frame"] = static_cast<double>(fragments.End());
    state.counters["draws_a_frame"] = static_cast<double>(GL_CallCount(kGL_DrawArrays));
}

// Destroys every instance of `object` (with its Destroy event).
inline void DestroyAll(int32_t object) {
    ZVRValue all(object);
    ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &all);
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
