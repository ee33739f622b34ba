// Loading game-data files built in memory: both passes run over an exactly sized copy of the
// file (so a read past its end is caught by the address sanitizer) with the consoles recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/data/save_area_files.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_timer.h"
#include "runner/run/options_chunk.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/load_game_file.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

struct LoadOutcome {
    bool headerPass = false;
    bool loadPass = false;
    std::string error;    // GameData_Error after the passes
    std::string startup;  // start-up console lines
    std::string debug;    // debug console lines
};

// Runs the header pass and, when it succeeds, the load pass over a copy of the file. The copy
// stays loaded until the next Load or the end of the test.
class GameDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        Unload();
        g_GameTimer.SetFrameRate(0);
    }

    // With `fresh` false, what an earlier load (or the test) left in the engine's tables stays.
    LoadOutcome Load(const std::vector<uint8_t>& file, bool fresh = true) {
        if (fresh) Unload();
        m_length = file.size();
        m_buffer.reset(new uint8_t[m_length == 0 ? 1 : m_length]);
        if (!file.empty()) memcpy(m_buffer.get(), file.data(), file.size());
        LoadOutcome outcome;
        ConsoleRecording consoles;
        auto length = static_cast<uint32_t>(m_length);
        outcome.headerPass = GetResolution(m_buffer.get(), length);
        if (outcome.headerPass) outcome.loadPass = LoadGameData(m_buffer.get(), length);
        outcome.error = GameData_Error();
        outcome.startup = consoles.startup.text;
        outcome.debug = consoles.debug.text;
        return outcome;
    }
    // The loaded copy, as the readers left it.
    const uint8_t* Loaded() const { return m_buffer.get(); }

    void Unload() {
        GameData_Unload();
        GameData_ClearError();
        m_buffer.reset();
    }

private:
    std::unique_ptr<uint8_t[]> m_buffer;
    size_t m_length = 0;

    // What the header and options chunks set, put back after each test, so that a flag one file
    // turned on (a damaged one included) is not read as the next file's. Community content is
    // off as the command line leaves it.
    ScopedValue<bool> m_communityContent{g_CommandLineOptions.communityContent, false};
    ScopedValue<bool> m_newAudio{g_AudioChunks.useNewAudio};
    ScopedValue<bool> m_copyOnWrite{g_ScriptArray.copyOnWriteEnabled};
    ScopedValue<bool> m_collisionCompatibility{g_SpriteSettings.collision_Compatibility_Mode};
    ScopedValue<bool> m_disableSandbox{g_SaveAreaFiles.option_disablesandbox};
    ScopedValue<bool> m_creationEventOrder{g_ChunkOptions.creationEventOrder};
    ScopedValue<bool> m_abortErrors{g_ErrorOptions.abortErrors};
    ScopedValue<int32_t> m_sleepMargin{g_Clock.sleepMargin};
    ScopedValue<int32_t> m_versionMajor{g_ChunkOptions.gameVersionMajor};
    ScopedValue<int32_t> m_versionMinor{g_ChunkOptions.gameVersionMinor};
};

// The loader of GameDataTest for fixtures of other kinds (a member, unloaded by its owner).
struct GameDataLoader : GameDataTest {
    void TestBody() override {}
    using GameDataTest::Load;
    using GameDataTest::Loaded;
    using GameDataTest::Unload;
};

// Overwrites the 32-bit word at a file offset (a record's field made to lie).
inline void PutWord(std::vector<uint8_t>& file, uint32_t at, uint32_t word) {
    memcpy(file.data() + at, &word, sizeof(word));
}

// Counts the occurrences of a text.
inline int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}
