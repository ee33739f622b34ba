// The language manager: the tables of "LANG", the active language chosen by name and region,
// and the copies it answers.
#include "runner/run/language_chunk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/language_chunk.h"

namespace {

using gamedata::GameDataWriter;

class LanguageChunkTest : public GameDataTest {
protected:
    // The active language's name and region, "none" without one.
    static std::string Active() {
        char* name = nullptr;
        char* region = nullptr;
        CLangMan::GetActiveLanguage(&name, &region);
        std::string text = name == nullptr ? "none" : std::string(name) + "/" + (region ? region : "");
        ZVFree(name);
        ZVFree(region);
        return text;
    }
};

TEST_F(LanguageChunkTest, TablesResolveAndTheFirstLanguageIsActive) {
    GameDataWriter writer;
    gamedata::WriteLang(
        writer, {"hello", "bye"},
        {{"English", "GB", {"Hello", "Bye"}}, {"Japanese", "JP", {"Konnichiwa", "Sayonara"}}});
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    ASSERT_EQ(CLangMan::m_NumLanguages, 2);
    ASSERT_EQ(CLangMan::m_NumStrings, 2);
    EXPECT_STREQ(CLangMan::m_StringIDs[1], "bye");
    EXPECT_STREQ(CLangMan::m_pLanguages[1].name, "Japanese");
    EXPECT_STREQ(CLangMan::m_pLanguages[1].strings[0], "Konnichiwa");
    EXPECT_EQ(Active(), "English/GB");
    CLangMan::GetActiveLanguage(nullptr, nullptr);  // does nothing
}

TEST_F(LanguageChunkTest, NoLanguagesOrNoStringsLeaveNoActiveLanguage) {
    struct Case {
        int32_t languages;
        int32_t strings;
    };
    for (Case c : {Case{0, 2}, Case{2, 0}, Case{-1, 2}, Case{2, -5}}) {
        GameDataWriter writer;
        gamedata::Blob& chunk = writer.Chunk("LANG");
        chunk.U32(0);
        chunk.S32(c.languages);
        chunk.S32(c.strings);
        ASSERT_TRUE(Load(writer.Finish()).loadPass);
        EXPECT_EQ(CLangMan::m_NumLanguages, 0);
        EXPECT_EQ(CLangMan::m_NumStrings, 0);
        EXPECT_EQ(Active(), "none");
        CLangMan::SetActiveLanguage("English", "GB");
        EXPECT_EQ(Active(), "none");
    }
}

TEST_F(LanguageChunkTest, TheActiveLanguageIsChosenByNameThenRegion) {
    GameDataWriter writer;
    gamedata::WriteLang(writer, {"id"},
                        {{"English", "GB", {"a"}},
                         {"English", "", {"b"}},
                         {"English", "US", {"c"}},
                         {"French", "FR", {"d"}},
                         {"French", "", {"e"}},
                         {"French", "", {"f"}}});
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    struct Case {
        const char* name;
        const char* region;
        int32_t active;
    };
    const Case cases[] = {
        {"English", "US", 2},  // name and region
        {"English", "AU", 1},  // the one without a region replaces the first of the name
        {"French", "BE", 4},   // the first without a region
        {"German", "DE", 0},   // no language of the name
        {nullptr, "GB", 0},    // nothing changes
        {"English", "", 1},   {"French", nullptr, 1},
    };
    for (const Case& c : cases) {
        CLangMan::SetActiveLanguage(c.name, c.region);
        EXPECT_EQ(CLangMan::m_nActiveLanguage, c.active)
            << (c.name ? c.name : "null") << " " << (c.region ? c.region : "null");
    }
}

// The counts are checked against the chunk before anything is allocated.
TEST_F(LanguageChunkTest, CountsBeyondTheChunkFailTheLoad) {
    struct Case {
        int32_t languages;
        int32_t strings;
    };
    for (Case c : {Case{1, 1}, Case{0x7FFFFFFF, 0x7FFFFFFF}, Case{1, 0x40000000}}) {
        GameDataWriter writer;
        gamedata::Blob& chunk = writer.Chunk("LANG");
        chunk.U32(0);
        chunk.S32(c.languages);
        chunk.S32(c.strings);
        chunk.U32(0);
        LoadOutcome outcome = Load(writer.Finish());
        EXPECT_FALSE(outcome.loadPass);
        EXPECT_EQ(outcome.error, "LANG: " + std::to_string(c.languages) + " languages of " +
                                     std::to_string(c.strings) +
                                     " strings do not fit in the chunk's 16 bytes");
        EXPECT_EQ(CLangMan::m_NumLanguages, 0);
    }
}

}  // namespace
