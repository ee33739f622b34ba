// The load pass's readers of this area: strings, features, texture pages and textures, and the
// chunks it hands on by tag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/render/texture_chunks.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/run/features_chunk.h"
#include "runner/run/strings_chunk.h"
#include "runner/sequence/sequence.h"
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

// Strings and features come from one generated file, so a single load covers both. The list of
// four keeps the repeat and the empty text as entries of their own, which leaves the file's
// indices unchanged.
TEST_F(ChunkDispatchTest, StringListAndFeaturesResolveToTheirTexts) {
    GameDataWriter writer;
    gamedata::WriteStrg(writer, {"alpha", "", "alpha", "omega"});
    gamedata::WriteFeat(writer, {"Feature", "other"});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_NE(outcome.startup.find("ID_STRG\n"), std::string::npos);
    ASSERT_EQ(g_VmVariables.ZVStringCount, 4);
    EXPECT_STREQ(g_VmVariables.ppZVString[0], "alpha");
    EXPECT_STREQ(g_VmVariables.ppZVString[1], "");
    // Pointers are compared here, not texts: slot 2 has to share the storage of slot 0, although
    // both count towards the four.
    EXPECT_EQ(g_VmVariables.ppZVString[2], g_VmVariables.ppZVString[0]);
    EXPECT_STREQ(g_VmVariables.ppZVString[3], "omega");
    EXPECT_EQ(g_FeaturesChunk.numFeatureFlags, 2);
    EXPECT_TRUE(IsFeatureEnabled("Feature"));
    EXPECT_FALSE(IsFeatureEnabled("feature"));  // case-sensitive
    // A prefix of a listed name is not a match.
    EXPECT_FALSE(IsFeatureEnabled("Feat"));
    EXPECT_FALSE(IsFeatureEnabled(nullptr));
}

// Reads the texture field of a page item straight from the file image. The load rewrites that
// field in place, so pass Loaded() to see the result. The value is signed, which lets -1 come back
// as -1, and memcpy makes the read independent of the item's alignment.
int16_t PageTexture(const uint8_t* file, gamedata::Ref item) {
    int16_t texture;
    memcpy(&texture, file + gamedata::ResolveRef(item) + kTexturePageItemTexture, sizeof(texture));
    return texture;
}

// Page items arrive holding record indices and leave holding engine ids. With two records, indices
// 0 and 1 are translated through ZVTextures, while 2 and -1 fall outside and keep their values.
TEST_F(ChunkDispatchTest, TexturesBecomeEntriesAndPageItemsNameTheirEngineIds) {
    GameDataWriter writer;
    std::vector<gamedata::TexturePageItem> items(4);
    items[0].texture = 1;
    items[1].texture = 0;
    items[2].texture = 2;  // one past the last record
    items[3].texture = -1;
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, items);
    // The stored image is a QOIF header of 64 x 32 (the record's own size is not used for it).
    gamedata::TextureRecord stored{1, 3, 256, 128, 7, false, {'f', 'i', 'o', 'q', 64, 0, 32, 0, 0, 0, 0, 0}};
    // The height of 0 is deliberate: it drives the texel scale check at the end of the test.
    gamedata::TextureRecord external{0, 0, 64, 0, 2, true, {}};
    gamedata::WriteTxtr(writer, {stored, external});
    std::vector<uint8_t> file = writer.Finish();

    // Entries made before the load shift the engine ids away from the record indices.
    GameData_Unload();
    int32_t before[2] = {GR_Texture_Create(nullptr, 0, false, false),
                         GR_Texture_Create(nullptr, 0, false, false)};
    // The two entries above must still be alive during this load, hence the call with fresh off.
    LoadOutcome outcome = Load(file, /*fresh=*/false);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;

    ASSERT_EQ(g_TextureChunks.numZVTextures, 2);
    // ZVTextures is indexed by record, so slot 0 belongs to the stored image and slot 1 to the
    // external one.
    int32_t firstId = g_TextureChunks.ZVTextures[0], secondId = g_TextureChunks.ZVTextures[1];
    for (int32_t made : before) {
        EXPECT_NE(firstId, made);
        EXPECT_NE(secondId, made);
    }
    // Item 1 names record 0. Were the engine id also 0, an untranslated item would look the same
    // as a translated one.
    EXPECT_NE(firstId, 0) << "the ids are not the record indices";
    EXPECT_EQ(PageTexture(Loaded(), places[0]), secondId);
    EXPECT_EQ(PageTexture(Loaded(), places[1]), firstId);
    EXPECT_EQ(PageTexture(Loaded(), places[2]), 2);   // out of range: left as it was
    EXPECT_EQ(PageTexture(Loaded(), places[3]), -1);  // out of range: left as it was
    // One message for each item out of range, here those with 2 and -1.
    EXPECT_EQ(CountOf(outcome.debug, "what!!!!\n"), 2);

    RTexture* first = GR_Texture_Get_NoLoad(firstId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dataPage, 0);
    EXPECT_EQ(first->indexInGroup, 7);
    EXPECT_EQ(first->mipLevels, 3);
    // The size is the 64 x 32 of the image header, not the 256 x 128 given in the record.
    EXPECT_EQ(first->imageWidth, 64);
    EXPECT_EQ(first->imageHeight, 32);
    EXPECT_FLOAT_EQ(first->texelScaleX, 1.0f / 64);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_EQ(first->texture->flags & kTexFullSize, 0u) << "scalable";
    EXPECT_NE(first->texture->flags & kTexMarkedForMips, 0u);
    // The size is asserted first so that the four bytes compared next are known to exist.
    ASSERT_EQ(first->texture->sourceSize, 12u);
    EXPECT_EQ(memcmp(first->texture->source, "fioq", 4), 0);

    RTexture* second = GR_Texture_Get_NoLoad(secondId);
    ASSERT_NE(second, nullptr);
    // The external record carries no image bytes, so its entry has no texture object and takes its
    // width of 64 from the record.
    EXPECT_EQ(second->texture, nullptr);
    EXPECT_EQ(second->dataPage, 1);
    EXPECT_EQ(second->imageWidth, 64);
    EXPECT_EQ(second->textureWidth, 64);
    // A height of 0 gives a scale of 0 instead of a division by zero.
    EXPECT_EQ(second->texelScaleY, 0.0f);  // a page of no height
    // The test created these two itself, apart from the load, so it also gives them back.
    for (int32_t made : before) GR_Texture_Free(made);
}

// The load looks up the fallback image by part of its name: "spr_fallbacktexture_4" contains
// "fallbacktexture", which is enough with the partial flag on.
TEST_F(ChunkDispatchTest, EmbeddedImagesNameTheirEntriesAndTheFallbackIsFound) {
    GameDataWriter writer;
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, {{}, {}});
    // The images name the page items crosswise, image 0 item 1 and image 1 item 0, so mixing up
    // the two orders would show.
    gamedata::WriteEmbi(writer, {{"spr_fallbacktexture_4", places[1]}, {"particle", places[0]}});
    gamedata::WriteTxtr(writer, {gamedata::TextureRecord{0, 0, 8, 8, 0, true, {}}});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_EQ(g_TexturePages.numEmbedded, 2);
    EmbeddedImage* fallback = EmbeddedImage_Find("fallbacktexture", true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_STREQ(fallback->name, "spr_fallbacktexture_4");
    // The entry points into the loaded file itself, which is why it also sees the page id written
    // there by the texture step.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(fallback->entry), Loaded() + gamedata::ResolveRef(places[1]));
    EXPECT_EQ(g_TexturePages.fallback, fallback);
    EXPECT_EQ(fallback->entry->page, g_TextureChunks.ZVTextures[0])
        << "the entry names the page id after the load";
    EXPECT_EQ(EmbeddedImage_Find("particle", false), &g_TexturePages.embedded[1]);
    EXPECT_EQ(EmbeddedImage_Find("partic", false), nullptr) << "without the partial flag only an exact match";
    EXPECT_EQ(EmbeddedImage_Find(nullptr, true), nullptr);
    // The items are the entries scripts may name.
    EXPECT_TRUE(TPageEntry_IsKnown(Loaded() + gamedata::ResolveRef(places[0])));
    // Two bytes into an item is still inside the page data, but only the start of an item counts
    // as an entry.
    EXPECT_FALSE(TPageEntry_IsKnown(Loaded() + gamedata::ResolveRef(places[0]) + 2));
}

// The last argument of WriteEmbi sets the chunk's version to 2. The name would match the fallback
// search exactly, so the null fallback shows that the chunk was passed over, and the load still
// succeeds.
TEST_F(ChunkDispatchTest, EmbeddedImagesOfAnotherVersionAreLeftUnread) {
    GameDataWriter writer;
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, {{}});
    gamedata::WriteEmbi(writer, {{"fallbacktexture", places[0]}}, 2);
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(g_TexturePages.numEmbedded, 0);
    EXPECT_EQ(g_TexturePages.fallback, nullptr);
}

// With no records even index 0 is out of range, so both default items are reported and keep their
// 0. An empty texture list does not fail the load.
TEST_F(ChunkDispatchTest, NoTexturesLeaveEveryPageItemAsItWas) {
    GameDataWriter writer;
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, {{}, {}});
    gamedata::WriteTxtr(writer, {});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass);
    EXPECT_EQ(g_TextureChunks.numZVTextures, 0);
    EXPECT_EQ(CountOf(outcome.debug, "what!!!!\n"), 2);
    EXPECT_EQ(PageTexture(Loaded(), places[0]), 0);
}

TEST_F(ChunkDispatchTest, AudioGroupsAreReadOnlyUnderTheNewerAudioSystem) {
    // Both rounds write the same chunks and differ only in the option, so the count of 2 or 0
    // depends on that alone.
    for (bool newAudio : {false, true}) {
        GameDataWriter writer;
        gamedata::GameOptions options;
        if (newAudio) options.Set(gamedata::kOptionNewAudio);
        gamedata::WriteOptn(writer, options);
        gamedata::WriteAgrp(writer, {"audiogroup_default", "music"});
        writer.RawChunk("SEQN", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});  // one slot, no record
        ASSERT_TRUE(Load(writer.Finish()).loadPass);
        EXPECT_EQ(g_AudioGroups.Count(), newAudio ? 2 : 0);
        // Empties the groups within each round, so that none are carried into the next load.
        g_AudioGroups.Finalise();
        EXPECT_TRUE(Sequence_Exists(0));  // other readers get their chunk
    }
    // The last round ran with the option on; the global is put back for the tests that follow.
    g_AudioChunks.useNewAudio = false;
}

}  // namespace
