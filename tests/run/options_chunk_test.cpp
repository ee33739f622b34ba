// The options chunk: each flag bit sets its option, the numbers and the loading image, the
// constants with their two settings, the older layout, and the defaults that stay for a layout
// version other than 2 or under the command line's "-inawindow" and "-noerrors".
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "runner/core/errors.h"
#include "runner/core/script_array.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/timing.h"
#include "runner/run/command_line.h"
#include "runner/run/options_chunk.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/options_chunk.h"

namespace {

using gamedata::GameDataWriter;
using gamedata::GameOptions;

std::vector<uint8_t> FileWithOptions(const GameOptions& options) {
    GameDataWriter writer;
    gamedata::WriteGen8(writer, gamedata::Gen8Header{});
    gamedata::WriteOptn(writer, options);
    return writer.Finish();
}

// The options that tests and loads change, put back after each test.
class OptionsChunkTest : public GameDataTest {
protected:
    ScopedValue<bool> m_inAWindow{g_CommandLineOptions.inAWindow};
    ScopedValue<bool> m_newAudio{g_AudioChunks.useNewAudio};
    ScopedValue<bool> m_copyOnWrite{g_ScriptArray.copyOnWriteEnabled};
    ScopedValue<bool> m_collisionCompatibility{g_SpriteSettings.collision_Compatibility_Mode};
    ScopedValue<bool> m_disableSandbox{g_SaveAreaFiles.option_disablesandbox};
    ScopedValue<bool> m_creationEventOrder{g_ChunkOptions.creationEventOrder};
    ScopedValue<int32_t> m_sleepMargin{g_Clock.sleepMargin};
    ScopedValue<bool> m_displayErrors{g_ErrorOptions.displayErrors};
};

TEST_F(OptionsChunkTest, EachFlagBitSetsItsOption) {
    struct Case {
        gamedata::OptionFlag bit;
        bool* option;
    };
    const Case cases[] = {
        {gamedata::kOptionFullScreen, &g_ChunkOptions.fullscreen},
        {gamedata::kOptionInterpolate, &g_ChunkOptions.interpolate},
        {gamedata::kOptionNewAudio, &g_AudioChunks.useNewAudio},
        {gamedata::kOptionNoBorder, &g_ChunkOptions.noborder},
        {gamedata::kOptionShowCursor, &g_ChunkOptions.showcursor},
        {gamedata::kOptionSizeable, &g_ChunkOptions.sizeable},
        {gamedata::kOptionStayOnTop, &g_ChunkOptions.stayontop},
        {gamedata::kOptionNoButtons, &g_ChunkOptions.nobuttons},
        {gamedata::kOptionScreenKey, &g_ChunkOptions.screenkey},
        {gamedata::kOptionHelpKey, &g_ChunkOptions.helpkey},
        {gamedata::kOptionQuitKey, &g_ChunkOptions.quitkey},
        {gamedata::kOptionSaveKey, &g_ChunkOptions.savekey},
        {gamedata::kOptionScreenshotKey, &g_ChunkOptions.screenshotkey},
        {gamedata::kOptionCloseEscape, &g_ChunkOptions.closeesc},
        {gamedata::kOptionFreeze, &g_ChunkOptions.freeze},
        {gamedata::kOptionShowProgress, &g_ChunkOptions.showprogress},
        {gamedata::kOptionLoadTransparent, &g_ChunkOptions.loadtransparent},
        {gamedata::kOptionScaleProgress, &g_ChunkOptions.scaleprogress},
        {gamedata::kOptionWriteErrors, &g_ChunkOptions.writeerrors},
        {gamedata::kOptionAbortErrors, &g_ErrorOptions.abortErrors},
        {gamedata::kOptionVariableErrors, &g_ChunkOptions.variableerrors},
        {gamedata::kOptionCreationEventOrder, &g_ChunkOptions.creationEventOrder},
        {gamedata::kOptionFrontTouch, &g_ChunkOptions.use_front_touch},
        {gamedata::kOptionRearTouch, &g_ChunkOptions.use_rear_touch},
        {gamedata::kOptionCollisionCompatibility, &g_SpriteSettings.collision_Compatibility_Mode},
        {gamedata::kOptionSandboxOff, &g_SaveAreaFiles.option_disablesandbox},
        {gamedata::kOptionCopyOnWrite, &g_ScriptArray.copyOnWriteEnabled},
    };
    // No bits: every option off, also those on by default.
    ASSERT_TRUE(Load(FileWithOptions(GameOptions{})).loadPass);
    for (const Case& c : cases) EXPECT_FALSE(*c.option) << c.bit;
    for (const Case& c : cases) {
        GameOptions options;
        options.Set(c.bit);
        ASSERT_TRUE(Load(FileWithOptions(options)).loadPass) << c.bit;
        EXPECT_TRUE(*c.option) << c.bit;
        int on = 0;
        for (const Case& other : cases) on += *other.option ? 1 : 0;
        EXPECT_EQ(on, 1) << c.bit;
    }
}

TEST_F(OptionsChunkTest, NumbersAndTheLoadingImage) {
    GameDataWriter writer;
    gamedata::WriteGen8(writer, gamedata::Gen8Header{});
    gamedata::Blob& image = writer.Chunk("EMBI");
    image.U32(0);  // an empty image list; the options point at it
    GameOptions options;
    options.scale = -1;
    options.windowColour = 0x123456;
    options.vertexSync = 2;
    options.priority = 3;
    options.loadAlpha = 200;
    options.loadImage = image.Here();
    gamedata::WriteOptn(writer, options);
    std::vector<uint8_t> file = writer.Finish();
    ASSERT_TRUE(Load(file).loadPass);
    EXPECT_EQ(g_ChunkOptions.scale, -1);
    EXPECT_EQ(g_ChunkOptions.windowcolor, 0x123456u);
    EXPECT_EQ(g_ChunkOptions.sync_vertex, 2);
    EXPECT_EQ(g_ChunkOptions.priority, 3);
    EXPECT_EQ(g_ChunkOptions.loadalpha, 1);  // any alpha but 0 gives 1
    EXPECT_EQ(g_ChunkOptions.WADloadimage, Loaded() + gamedata::ResolveRef(options.loadImage));
}

TEST_F(OptionsChunkTest, AnotherLayoutVersionLeavesTheDefaults) {
    GameOptions options;
    options.layoutVersion = 3;
    options.flags = ~uint64_t{0};
    options.scale = 50;
    options.constants = {{"VersionMajor", "9"}};
    LoadOutcome outcome = Load(FileWithOptions(options));
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_FALSE(g_ChunkOptions.fullscreen);
    EXPECT_TRUE(g_ChunkOptions.showcursor);
    EXPECT_TRUE(g_ChunkOptions.closeesc);
    EXPECT_EQ(g_ChunkOptions.scale, 100);
    EXPECT_EQ(g_ChunkOptions.windowcolor, 0xFFFFFFu);
    EXPECT_EQ(g_ChunkOptions.loadalpha, 255);
    EXPECT_EQ(g_ChunkOptions.const_numb, 0);
}

TEST_F(OptionsChunkTest, ConstantsKeepTheirOrderAndTwoOfThemAreSettings) {
    g_Clock.sleepMargin = 20;  // "-sleepmargin 20"
    GameOptions options;
    options.constants = {{"Title", "Zorvo"},           {"@@SleepMargin", "4"}, {"VersionMajor", "3"},
                         {"@@DrawColour", "0xFF0000"}, {"VersionMinor", "12"}, {"Empty", ""}};
    ASSERT_TRUE(Load(FileWithOptions(options)).loadPass);
    EXPECT_EQ(g_Clock.sleepMargin, 4);
    EXPECT_EQ(g_DrawColour.drawColour, 16711680u);
    EXPECT_EQ(g_DrawColour.initialDrawColour, 16711680u);
    EXPECT_EQ(g_ChunkOptions.gameVersionMajor, 3);
    EXPECT_EQ(g_ChunkOptions.gameVersionMinor, 12);
    ASSERT_EQ(g_ChunkOptions.const_numb, 4);
    std::vector<std::string> names(g_ChunkOptions.const_name, g_ChunkOptions.const_name + 4);
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "VersionMajor", "VersionMinor", "Empty"}));
    EXPECT_STREQ(g_ChunkOptions.const_val[0], "Zorvo");
    EXPECT_STREQ(g_ChunkOptions.const_val[3], "");

    options.constants = {{"@@DrawColour", "255"}};
    ASSERT_TRUE(Load(FileWithOptions(options)).loadPass);
    EXPECT_EQ(g_DrawColour.drawColour, 255u);
    EXPECT_EQ(g_ChunkOptions.const_numb, 0);
    EXPECT_EQ(g_ChunkOptions.const_name, nullptr);
    Option_Quit();
    EXPECT_EQ(g_ChunkOptions.const_val, nullptr);
}

TEST_F(OptionsChunkTest, TheCommandLineWinsOverTheOptions) {
    g_CommandLineOptions.inAWindow = true;
    g_ErrorOptions.displayErrors = false;  // "-noerrors"
    GameOptions options;
    options.Set(gamedata::kOptionFullScreen);
    ASSERT_TRUE(Load(FileWithOptions(options)).loadPass);
    EXPECT_FALSE(g_ChunkOptions.fullscreen);
    EXPECT_FALSE(g_ErrorOptions.displayErrors);
    Option_Init();
    EXPECT_FALSE(g_ErrorOptions.displayErrors);
}

TEST_F(OptionsChunkTest, OlderLayoutReadsWordsAndLeavesTheNewerSwitches) {
    std::array<int32_t, 35> words{};
    words[0] = 1;   // full screen
    words[4] = 0;   // no cursor
    words[5] = 75;  // scale
    words[8] = 0x00FF00;
    words[14] = 1;  // vertex sync
    words[21] = 2;  // priority
    words[28] = 7;  // loading-image alpha, as it stands
    words[32] = 1;  // abort on errors
    words[34] = 1;  // creation event order
    g_ScriptArray.copyOnWriteEnabled = false;
    GameDataWriter writer;
    gamedata::WriteGen8(writer, gamedata::Gen8Header{});
    gamedata::WriteOlderOptn(writer, words, {{"VersionMajor", "5"}});
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    EXPECT_TRUE(g_ChunkOptions.fullscreen);
    EXPECT_FALSE(g_ChunkOptions.showcursor);
    EXPECT_EQ(g_ChunkOptions.scale, 75);
    EXPECT_EQ(g_ChunkOptions.windowcolor, 0x00FF00u);
    EXPECT_EQ(g_ChunkOptions.sync_vertex, 1);
    EXPECT_EQ(g_ChunkOptions.priority, 2);
    EXPECT_EQ(g_ChunkOptions.loadalpha, 7);
    EXPECT_TRUE(g_ErrorOptions.abortErrors);
    EXPECT_TRUE(g_ChunkOptions.creationEventOrder);
    EXPECT_FALSE(g_ChunkOptions.use_front_touch);
    EXPECT_FALSE(g_ScriptArray.copyOnWriteEnabled);  // not in the older layout
    EXPECT_EQ(g_ChunkOptions.gameVersionMajor, 5);
    ASSERT_EQ(g_ChunkOptions.const_numb, 1);
}

// The constant count and the loading image are checked against the file.
TEST_F(OptionsChunkTest, DamagedChunksFailTheLoadWithAMessage) {
    GameOptions options;
    options.constants = {{"a", "b"}};
    GameDataWriter writer;
    gamedata::WriteOptn(writer, options);
    std::vector<uint8_t> file = writer.Finish();
    uint32_t count = *writer.PayloadOffset("OPTN") + 60;
    file[count] = 9;
    LoadOutcome outcome = Load(file);
    EXPECT_FALSE(outcome.loadPass);
    EXPECT_EQ(outcome.error, "OPTN: 9 elements of 8 bytes do not fit in the 8 bytes after the count");

    GameDataWriter far;
    GameOptions imageOutside;
    gamedata::WriteOptn(far, imageOutside);
    file = far.Finish();
    uint32_t image = *far.PayloadOffset("OPTN") + 52;
    file[image + 3] = 0x7F;
    outcome = Load(file);
    EXPECT_FALSE(outcome.loadPass);
    EXPECT_EQ(outcome.error.rfind("OPTN loading image: 1 bytes at offset 2130706432", 0), 0u)
        << outcome.error;
}

}  // namespace
