// The sounds of the built development data set, played by the audio engine: every sound of group
// 0 is playable once the game is prepared and holds exactly its placeholder tone; the music of
// group 1 waits for its group file beside game.ios, which the engine loads as the game asks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "tests/audio/audio_fixture.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/file_bytes.h"
#include "tools/devdata/build_game.h"

namespace {

namespace fs = std::filesystem;

class GeneratedSoundsTest : public audiotest::AudioEngineTest {
protected:
    void SetUp() override {
        audiotest::AudioEngineTest::SetUp();
        devdata::Problems problems;
        m_tables = devdata::LoadDevData(ZV_DEVDATA_TABLES, problems);
        ASSERT_FALSE(problems.Any()) << problems.Text();
    }
    void TearDown() override {
        audiotest::AudioEngineTest::TearDown();
        m_data.Unload();
        g_GamePaths.workingDirectory = m_savedDirectory;
    }
    // The built game.ios loaded and its sounds prepared, as the runner does at start.
    void LoadBuiltSet() {
        std::vector<uint8_t> file = ReadFileBytes(fs::path(ZV_DEVDATA_OUTPUT) / "game.ios");
        ASSERT_FALSE(file.empty()) << "the build makes " << ZV_DEVDATA_OUTPUT << "/game.ios";
        LoadOutcome outcome = m_data.Run(file);
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        ASSERT_TRUE(g_AudioChunks.useNewAudio) << "the options chunk selects the mixer-based audio";
        Audio_Prepare();
    }
    // The sound's mixer buffer holds the tone the tool made for it, at the tool's rate.
    void ExpectTone(const devdata::SoundRow& row) {
        const cAudio_Sound* sound = g_AudioEngine.sounds.at(static_cast<size_t>(row.index)).get();
        ASSERT_GT(sound->m_alBuffer, 0) << row.name;
        ALbuffer* buffer = LookupBuffer(g_MixerState.currentContext, sound->m_alBuffer);
        ASSERT_NE(buffer, nullptr) << row.name;
        std::vector<int16_t> tone = devdata::ToneSamples(row, devdata::kToneSampleRate);
        EXPECT_EQ(buffer->frequency, devdata::kToneSampleRate) << row.name;
        ASSERT_EQ(buffer->length, static_cast<int32_t>(tone.size())) << row.name;
        std::vector<int16_t> held(tone.size());
        memcpy(held.data(), buffer->data, held.size() * sizeof(int16_t));
        EXPECT_EQ(held, tone) << row.name;
    }
    void WaitForGroup(int32_t group) {
        for (int frame = 0; frame < 1000 && !g_AudioGroups.IsGroupLoaded(group); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
    }

    struct Data : GameDataTest {
        void TestBody() override {}
        LoadOutcome Run(const std::vector<uint8_t>& file) { return Load(file); }
        using GameDataTest::Unload;
    } m_data;
    char* m_savedDirectory = g_GamePaths.workingDirectory;
    devdata::DevData m_tables;
};

TEST_F(GeneratedSoundsTest, TheRecordsAndGroupsAreTheTables) {
    ASSERT_NO_FATAL_FAILURE(LoadBuiltSet());
    ASSERT_EQ(Audio_Number(), static_cast<int32_t>(m_tables.sounds.size()));
    ASSERT_EQ(g_AudioGroups.Count(), static_cast<int32_t>(m_tables.audioGroups.size()));
    for (const devdata::AudioGroupRow& group : m_tables.audioGroups)
        EXPECT_STREQ(g_AudioGroups.GetGroupName(group.index), group.name.c_str());
    for (const devdata::SoundRow& row : m_tables.sounds) {
        EXPECT_STREQ(Audio_Name(row.index), row.name.c_str());
        EXPECT_EQ(Audio_Find(row.name.c_str()), row.index);
        const cAudio_Sound* sound = g_AudioEngine.sounds.at(static_cast<size_t>(row.index)).get();
        EXPECT_EQ(sound->m_group, row.group) << row.name;
        EXPECT_STREQ(sound->m_pFileName, (row.name + ".wav").c_str());
        EXPECT_FALSE(sound->m_bStreamed || sound->m_bCompressed || sound->m_bDecompressOnLoad) << row.name;
        // Only group 0's data is in the game file.
        EXPECT_EQ(sound->m_pAudioEntry != nullptr, row.group == 0) << row.name;
    }
}

TEST_F(GeneratedSoundsTest, EffectsPlayAtOnceAndMusicOnceItsGroupIsLoaded) {
    ASSERT_NO_FATAL_FAILURE(LoadBuiltSet());
    const devdata::SoundRow* effect = nullptr;
    const devdata::SoundRow* music = nullptr;
    for (const devdata::SoundRow& row : m_tables.sounds) {
        if (row.group == 0) {
            ExpectTone(row);
            if (effect == nullptr && !row.music) effect = &row;
        } else if (music == nullptr && row.group == 1) {
            music = &row;
        }
    }
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr) << "the game loads audio group 1";
    AudioPlaybackProperties play(effect->index, 1.0, false);
    EXPECT_TRUE(Audio_SoundIsPlaying(Audio_PlaySound(play)));

    AudioPlaybackProperties early(music->index, 1.0, true);
    EXPECT_EQ(Audio_PlaySound(early), -1) << "its group is not loaded yet";
    // The group file lies beside game.ios, in the game folder.
    audiotest::GameFolderScope directory(ZV_DEVDATA_OUTPUT);
    ASSERT_TRUE(g_AudioGroups.LoadGroup(1));
    WaitForGroup(1);
    ASSERT_TRUE(g_AudioGroups.IsGroupLoaded(1));
    for (const devdata::SoundRow& row : m_tables.sounds) {
        if (row.group == 1) ExpectTone(row);
    }
    AudioPlaybackProperties later(music->index, 1.0, true);
    EXPECT_TRUE(Audio_SoundIsPlaying(Audio_PlaySound(later)));
}

}  // namespace
