// The asset-tag chunk and the tag manager: tags shared by pointer, any and all, additions,
// removals and look-ups by tag, and chunks whose version or offsets are wrong.
#include "runner/data/tags_chunk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/data/asset_tags.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/tags_chunk.h"

namespace {

using gamedata::GameDataWriter;

// Asset indices are counted per kind, so index 3 below is both a sprite and a sound; a look-up
// needs the index and the kind together.
constexpr int32_t kSprite = 1;
constexpr int32_t kSound = 2;

class TagsChunkTest : public GameDataTest {
protected:
    // Sprite 3 holds "enemy" and "boss", sprite 4 "enemy", sound 3 "loud". A failed ASSERT here
    // returns from this helper alone, so the calling test still runs on.
    void LoadTags() {
        GameDataWriter writer;
        gamedata::WriteTags(
            writer, {"enemy", "boss", "loud"},
            {{kSprite, 3, {"enemy", "boss"}}, {kSprite, 4, {"enemy"}}, {kSound, 3, {"loud"}}});
        ASSERT_TRUE(Load(writer.Finish()).loadPass);
    }
    // Copies the tags in list order, so a comparison also checks where a removal or an addition
    // put them. An asset with no entry and one with an empty list both give an empty vector.
    static std::vector<std::string> TagsOf(int32_t index, int32_t kind) {
        std::vector<std::string> out;
        if (STagList* list = g_TagManager.GetTags(index, kind)) {
            for (int32_t i = 0; i < list->count; ++i) out.emplace_back(list->tags[i]);
        }
        return out;
    }
};

TEST_F(TagsChunkTest, AnyAndAll) {
    LoadTags();
    // The asset records point at the shared texts of the tag list.
    EXPECT_EQ(g_TagManager.GetTags(3, kSprite)->tags[0], g_TagManager.GetTags(4, kSprite)->tags[0]);
    struct Case {
        const char* name;
        std::vector<const char*> tags;
        bool all;
        bool expected;
    };
    // Each case asks about sprite 3, which holds "enemy" and "boss". With no tags asked for, "all"
    // holds and "any" does not.
    const Case cases[] = {
        {"all held", {"enemy", "boss"}, true, true},
        {"one of all missing", {"enemy", "loud"}, true, false},
        {"all with a text that is no tag", {"enemy", "unused"}, true, false},
        {"any ignores a text that is no tag", {"unused", "boss"}, false, true},
        {"any of none held", {"loud"}, false, false},
        {"all of nothing", {}, true, true},
        {"any of nothing", {}, false, false},
    };
    for (const Case& c : cases) {
        // The case is const, so data() on its own vector would give pointers to const elements;
        // the copy gives plain ones. For the empty cases data() may be null, with a count of 0.
        std::vector<const char*> tags = c.tags;
        EXPECT_EQ(g_TagManager.AssetHasTags(3, kSprite, tags.data(), static_cast<int>(tags.size()), c.all),
                  c.expected)
            << c.name;
    }
    const char* enemy[] = {"enemy"};
    EXPECT_FALSE(g_TagManager.AssetHasTags(9, kSprite, enemy, 1, false));  // no entry
}

// The steps build on each other: each look-up sees the tags left by the changes above it, so
// moving a line alters the results expected further down.
TEST_F(TagsChunkTest, ChangesAndLookUps) {
    LoadTags();
    const char* boss[] = {"boss", "boss"};
    EXPECT_FALSE(g_TagManager.AddTags(3, kSprite, boss, 2));  // held already: one copy
    const char* fresh[] = {"fresh", ""};
    // The empty text is passed over while "fresh" is added, so the call still reports a change and
    // the list grows by one.
    EXPECT_TRUE(g_TagManager.AddTags(4, kSprite, fresh, 2));
    EXPECT_EQ(TagsOf(4, kSprite), (std::vector<std::string>{"enemy", "fresh"}));
    const char* find[] = {"fresh"};
    // A kind of -1 searches the assets of whatever kind; the last argument is the number of texts
    // in the array.
    EXPECT_EQ(g_TagManager.FindAssetsIds(find, -1, 1), std::vector<int32_t>{4});

    const char* first[] = {"enemy"};
    EXPECT_TRUE(g_TagManager.RemoveTags(3, kSprite, first, 1));
    EXPECT_EQ(TagsOf(3, kSprite), std::vector<std::string>{"boss"});  // the last moved into its place
    EXPECT_FALSE(g_TagManager.RemoveTags(3, kSprite, first, 1));
    EXPECT_TRUE(g_TagManager.RemoveAllTags(4, kSprite));
    EXPECT_TRUE(TagsOf(4, kSprite).empty());
    EXPECT_TRUE(g_TagManager.AddTags(4, kSprite, first, 1));  // the entry is reused
    // A negative index is answered with false, as no asset has it.
    EXPECT_FALSE(g_TagManager.RemoveAllTags(-1, kSprite));

    const char* loud[] = {"loud", "enemy"};
    // By now sprite 3 holds just "boss", so the 3 found here is the sound through "loud", and the
    // 4 is the sprite through "enemy". The result is sorted first because the test does not rely
    // on the order of the search.
    std::vector<int32_t> any = g_TagManager.FindAssetsIds(loud, -1, 2);
    std::sort(any.begin(), any.end());
    EXPECT_EQ(any, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(g_TagManager.FindAssetsIds(loud, kSound, 2), std::vector<int32_t>{3});
    const char* unknown[] = {"unknown"};
    EXPECT_TRUE(g_TagManager.FindAssetsIds(unknown, -1, 1).empty());

    char joined[2048];
    // The size of the buffer is not passed on, so the caller has to make it large enough. A single
    // tag comes out with no separator.
    CTagManager::ConcatStrings(g_TagManager.GetTags(3, kSprite), joined);
    EXPECT_STREQ(joined, "boss");
}

// A version that is not known is reported and its tags are left out, yet the game loads; a chunk
// of the right version with bad counts or offsets fails the load.
TEST_F(TagsChunkTest, WrongVersionAndDamagedChunks) {
    GameDataWriter writer;
    gamedata::WriteTags(writer, {"t"}, {{kSprite, 0, {"t"}}}, 2);
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_NE(outcome.debug.find("unknown TAGS_VERSION:2 expected:1\n"),
              std::string::npos);  // release console
    EXPECT_TRUE(outcome.loadPass);
    EXPECT_EQ(g_TagManager.GetTags(0, kSprite), nullptr);

    struct Case {
        const char* name;
        std::vector<int32_t> words;
    };
    // The words are the version, the tag count, that many text offsets, the asset count and that
    // many record offsets. 0x7FFFFFF0 is still positive as a signed number, so a check for
    // negative offsets would not catch it.
    const Case damaged[] = {
        {"a tag count past the chunk", {1, 1000}},
        {"a tag text outside the file", {1, 1, 0x7FFFFFF0, 0}},
        {"an asset record outside the file", {1, 0, 1, 0x7FFFFFF0}},
    };
    for (const Case& c : damaged) {
        GameDataWriter bad;
        std::vector<uint8_t> bytes;
        for (int32_t w : c.words) {
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * b)));
        }
        bad.RawChunk("TAGS", bytes);
        LoadOutcome result = Load(bad.Finish());
        EXPECT_FALSE(result.loadPass) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
}

}  // namespace
