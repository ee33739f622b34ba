// The load pass's readers of this area: strings, features, texture pages and textures, and the
// chunks it hands on by tag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_groups.h"
#include "runner/render/texture_chunks.h"
#include "runner/render/texture_table.h"
#include "runner/run/features_chunk.h"
#include "runner/run/strings_chunk.h"
#include "runner/sequence/sequence_chunks.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/audio_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

using gamedata::GameDataWriter;

using ChunkDispatchTest = GameDataTest;

TEST_F(ChunkDispatchTest, StringListAndFeaturesResolveToTheirTexts) {
    GameDataWriter writer;
    gamedata::WriteStrg(writer, {"alpha", "", "alpha", "omega"});
    gamedata::WriteFeat(writer, {"Feature", "other"});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_NE(outcome.startup.find("ID_STRG\n"), std::string::npos);
    ASSERT_EQ(g_ZVStringCount, 4);
    EXPECT_STREQ(g_ppZVString[0], "alpha");
    EXPECT_STREQ(g_ppZVString[1], "");
    EXPECT_EQ(g_ppZVString[2], g_ppZVString[0]);
    EXPECT_STREQ(g_ppZVString[3], "omega");
    EXPECT_EQ(g_numFeatureFlags, 2);
    EXPECT_TRUE(IsFeatureEnabled("Feature"));
    EXPECT_FALSE(IsFeatureEnabled("feature"));  // case-sensitive
    EXPECT_FALSE(IsFeatureEnabled("Feat"));
    EXPECT_FALSE(IsFeatureEnabled(nullptr));
}

int16_t PageTexture(const uint8_t* file, gamedata::Ref item) {
    int16_t texture;
    memcpy(&texture, file + gamedata::ResolveRef(item) + kTexturePageItemTexture, sizeof(texture));
    return texture;
}

TEST_F(ChunkDispatchTest, TexturesBecomeEntriesAndPageItemsNameTheirEngineIds) {
    GameDataWriter writer;
    std::vector<gamedata::TexturePageItem> items(4);
    items[0].texture = 1;
    items[1].texture = 0;
    items[2].texture = 2;  // one past the last record
    items[3].texture = -1;
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, items);
    gamedata::TextureRecord stored{1, 3, 256, 128, 7, false, {0x89, 'P', 'N', 'G'}};
    gamedata::TextureRecord external{0, 0, 64, 0, 2, true, {}};
    gamedata::WriteTxtr(writer, {stored, external});
    std::vector<uint8_t> file = writer.Finish();

    // Entries made before the load shift the engine ids away from the record indices.
    GameData_Unload();
    GR_Texture_Create(nullptr, 0, false, false);
    GR_Texture_Create(nullptr, 0, false, false);
    LoadOutcome outcome = Load(file, /*fresh=*/false);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;

    ASSERT_EQ(g_NumZVTextures, 2);
    EXPECT_EQ(g_ZVTextures[0], 2);
    EXPECT_EQ(g_ZVTextures[1], 3);
    EXPECT_EQ(PageTexture(Loaded(), places[0]), 3);
    EXPECT_EQ(PageTexture(Loaded(), places[1]), 2);
    EXPECT_EQ(PageTexture(Loaded(), places[2]), 2);   // out of range: left as it was
    EXPECT_EQ(PageTexture(Loaded(), places[3]), -1);  // out of range: left as it was
    EXPECT_EQ(CountOf(outcome.debug, "what!!!!\n"), 2);

    TextureEntry* first = GR_Texture_Get(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dataPage, 0);
    EXPECT_EQ(first->groupValue, 7);
    EXPECT_EQ(first->mipLevels, 3);
    EXPECT_TRUE(first->scalable);
    EXPECT_EQ(first->width, 256);
    EXPECT_EQ(first->height, 128);
    EXPECT_FLOAT_EQ(first->texelWidth, 1.0f / 256);
    ASSERT_EQ(first->dataLength, 4u);
    EXPECT_EQ(memcmp(first->data, "\x89PNG", 4), 0);

    TextureEntry* second = GR_Texture_Get(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->data, nullptr);
    EXPECT_EQ(second->dataPage, 1);
    EXPECT_FALSE(second->scalable);
    EXPECT_EQ(second->texelHeight, 0.0f);  // a page of no height
}

TEST_F(ChunkDispatchTest, NoTexturesLeaveEveryPageItemAsItWas) {
    GameDataWriter writer;
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, {{}, {}});
    gamedata::WriteTxtr(writer, {});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass);
    EXPECT_EQ(g_NumZVTextures, 0);
    EXPECT_EQ(CountOf(outcome.debug, "what!!!!\n"), 2);
    EXPECT_EQ(PageTexture(Loaded(), places[0]), 0);
}

TEST_F(ChunkDispatchTest, AudioGroupsAreReadOnlyUnderTheNewerAudioSystem) {
    for (bool newAudio : {false, true}) {
        GameDataWriter writer;
        gamedata::GameOptions options;
        if (newAudio) options.Set(gamedata::kOptionNewAudio);
        gamedata::WriteOptn(writer, options);
        gamedata::WriteAgrp(writer, {"audiogroup_default", "music"});
        writer.RawChunk("SEQN", {2, 0, 0, 0});
        ASSERT_TRUE(Load(writer.Finish()).loadPass);
        EXPECT_EQ(g_AudioGroups.Count(), newAudio ? 2 : 0);
        g_AudioGroups.Finalise();
        EXPECT_EQ(g_SequenceChunk.length, 4u);  // other readers get their chunk
    }
    g_UseNewAudio = false;
}

}  // namespace
