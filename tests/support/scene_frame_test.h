// Test support: frames of a writer-built game drawn on the headless context by the runner's own
// frame. The fixture runs on the hand-driven clock with an application surface of the window's
// size (made by the first frame, freed at the end) and no letterbox; a test starts m_game
// (tests/support/scene_game.h) with the game it draws.
#pragma once

#include <gtest/gtest.h>

#include "runner/core/run_globals.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/render/graphics_display.h"
#include "runner/render/surface_table.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scene_game.h"
#include "tests/support/scoped_value.h"

class SceneFrameTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Timing_UseManualClock(true, 1000000);
    }
    void TearDown() override {
        if (g_RunGlobals.applicationSurface >= 0) GR_Surface_Free(g_RunGlobals.applicationSurface, true);
        m_game.Stop();
        Timing_UseManualClock(false);
        g_InputState = InputState{};
        RenderTest::TearDown();
    }

    scene_game::SceneGame m_game;
    ScopedValue<int32_t> m_app{g_RunGlobals.applicationSurface, kNoApplicationSurface};
    ScopedValue<int32_t> m_aw{g_GameHeader.applicationWidth, kWidth},
        m_ah{g_GameHeader.applicationHeight, kHeight};
    ScopedValue<bool> m_keep{g_GraphicsContext.keepAspectRatio, false};
};
