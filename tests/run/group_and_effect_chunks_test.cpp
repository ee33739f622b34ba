// The texture-group and effect-description chunks as the load pass reads them: descriptions
// found by name afterwards, and chunks that lie about their counts, offsets or contents ending
// the load with a message naming the chunk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/draw/effects.h"
#include "runner/render/texture_load_manager.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/effect_chunk.h"
#include "tools/gamedata_writer/texture_group_chunk.h"

namespace {

using gamedata::GameDataWriter;
using Words = std::vector<uint32_t>;

// Lays the words out with the low byte first, whatever the host's byte order: 0x7FFFFFF0 becomes
// F0 FF FF 7F.
std::vector<uint8_t> WordBytes(const Words& words) {
    std::vector<uint8_t> out;
    for (uint32_t word : words) {
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(word >> (8 * b)));
    }
    return out;
}

using GroupAndEffectChunksTest = GameDataTest;

TEST_F(GroupAndEffectChunksTest, DescriptionsAreFoundByNameAfterTheLoad) {
    GameDataWriter writer;
    gamedata::WriteFeds(
        writer, {{"_filter_tint", R"({"name":"tint","type":"filter","parameters":[{"name":"g_Colour",)"
                                  R"("type":"float","elements":4,"defaults":[1,0.5,0,1]}]})"},
                 {"_effect_wave", R"({"name":"wave","type":"effect"})"}});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    const EffectInfo* tint = g_EffectsManager.GetEffectInfo("_filter_tint");
    // The lines below read through the pointer, so a null ends the test here; the parameter count
    // is asserted for the same reason before the first parameter is read.
    ASSERT_NE(tint, nullptr);
    // The lookup key is the entry's name, \"_filter_tint\", while the name stored in the result
    // comes from the JSON text.
    EXPECT_STREQ(tint->name, "tint");
    EXPECT_EQ(tint->kind, eEffectKind_Filter);
    ASSERT_EQ(tint->parameterCount, 1);
    EXPECT_EQ(tint->parameters[0].elements, 4);
    // The JSON type \"effect\" maps to the script kind, as \"filter\" maps to the filter kind.
    EXPECT_EQ(g_EffectsManager.GetEffectInfo("_effect_wave")->kind, eEffectKind_Script);
    Unload();
    // An unknown name still gives a description, one that carries the requested name. Seeing
    // \"_filter_tint\" here instead of \"tint\" is what shows that the JSON description is gone.
    EXPECT_STREQ(g_EffectsManager.GetEffectInfo("_filter_tint")->name, "_filter_tint")
        << "the unload forgets the chunk's descriptions";
}

TEST_F(GroupAndEffectChunksTest, LyingChunksEndTheLoadWithAMessageNamingThem) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* error;  // the start of GameData_Error
    };
    // Builds a chunk word by word, which allows counts and offsets that the proper writers would
    // not produce. In the cases below the second word is the count and the third is the offset of
    // the first record.
    auto raw = [](const char* tag, const Words& words) {
        GameDataWriter writer;
        writer.RawChunk(tag, WordBytes(words));
        return writer.Finish();
    };
    // Uses the proper writer, so the chunk's layout is sound and only the JSON text is wrong.
    auto effects = [](const std::string& json) {
        GameDataWriter writer;
        gamedata::WriteFeds(writer, {{"_filter_bad", json}});
        return writer.Finish();
    };
    // The huge values stay just inside the positive range of a signed 32-bit integer, so they have
    // to be caught by comparing them with the chunk or file size and not by their sign. Offset 0
    // is inside the file, yet must be refused as well.
    const Case cases[] = {
        {"a group count beyond the chunk", raw("TGIN", {1, 0x7FFFFFFF}), "TGIN: "},
        {"a group record outside the file", raw("TGIN", {1, 1, 0x7FFFFFF0}), "TGIN: group 0 lies outside"},
        {"an effect count beyond the chunk", raw("FEDS", {1, 0x7FFFFFFF}), "FEDS: "},
        {"an effect entry outside the file", raw("FEDS", {1, 1, 0x7FFFFFF0}), "FEDS: entry 0 lies outside"},
        {"an effect entry at offset 0", raw("FEDS", {1, 1, 0}), "FEDS: entry 0 lies outside"},
        {"a description that is not JSON", effects(R"({"name":"bad",)"), "FEDS: the description of entry 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadOutcome outcome = Load(c.file);
        EXPECT_FALSE(outcome.loadPass);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
        // Holds for the failing effect chunks too: no refused load may leave texture groups
        // behind.
        EXPECT_EQ(g_TextureGroups.count, 0);
    }
}

// A later version of the group chunk is not read: the game has no groups, and loads.
TEST_F(GroupAndEffectChunksTest, AGroupChunkOfALaterVersionLeavesNoGroups) {
    GameDataWriter writer;
    // The last argument is the chunk's version. Unlike a damaged chunk, an unread version is no
    // error, so the load must pass with a group count of 0.
    gamedata::WriteTgin(writer, {{}}, 2);
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(g_TextureGroups.count, 0);
}

}  // namespace
