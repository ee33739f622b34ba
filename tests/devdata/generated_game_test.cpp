// The development data set as the build makes it, loaded by the runner: the load pass reads
// every chunk without a failure, the header, objects, sprites, fonts, shaders and rooms hold what
// the tables say, and a set built with a fake function table binds its events, rooms and scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/core/code_entry.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_chunks.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/draw/font.h"
#include "runner/gamedata/function_table_hash.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/event_key.h"
#include "runner/object/event_record.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_names.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_chunks.h"
#include "runner/sprite/sprite_table.h"
#include "tests/run/game_data_fixture.h"
#include "tests/run/runner_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/loaded_sounds.h"
#include "tests/support/scoped_value.h"
#include "tools/devdata/build_game.h"
#include "tools/gamedata_writer/extension_chunk.h"

namespace {

namespace fs = std::filesystem;

class GeneratedGameTest : public GameDataTest {
protected:
    // The set has sounds: their records point into the file that the fixture frees.
    void TearDown() override {
        GameDataTest::TearDown();
        FreeLoadedSounds();
        VarsTable_Free();
    }
    ScopedValue<bool> m_newAudio{g_AudioChunks.useNewAudio};
};

TEST_F(GeneratedGameTest, TheBuiltSetLoadsWithWhatTheTablesSay) {
    std::vector<uint8_t> file = ReadFileBytes(fs::path(ZV_DEVDATA_OUTPUT) / "game.ios");
    ASSERT_FALSE(file.empty()) << "the build makes " << ZV_DEVDATA_OUTPUT << "/game.ios";
    VarsTable_Create();  // the linked game's table, as the runner makes it before the load
    LoadOutcome outcome = Load(file);
    ASSERT_TRUE(outcome.headerPass && outcome.loadPass) << outcome.error << outcome.debug;
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.debug.find("unknown Chunk"), std::string::npos) << outcome.debug;
    EXPECT_EQ(outcome.debug.find("Warning"), std::string::npos)
        << "built for the linked game, loaded with its table";

    EXPECT_EQ(g_GameHeader.initialScreenSizeX, 668);
    EXPECT_EQ(g_GameHeader.initialScreenSizeY, 356);
    EXPECT_EQ(g_GameHeader.gameSpeed, 30.0f);
    EXPECT_TRUE(g_RunnerState.newRuntime);
    EXPECT_EQ(g_RoomTable.order.front(), 0) << "the start room comes first";

    EXPECT_STREQ(Object_Name(189), "omenu_front");
    EXPECT_STREQ(Object_Name(869), "overload");
    EXPECT_STREQ(Object_Name(886), "oGod_console");
    CObjectKF* overload = Object_Data(869);
    ASSERT_NE(overload, nullptr);
    EXPECT_EQ(overload->m_nDepth, -999999);
    EXPECT_NE(overload->m_Flags & OBJECT_FLAG_PERSISTENT, 0u);
    ASSERT_NE(Object_Data(250), nullptr);
    EXPECT_EQ(Object_Data(250)->m_nParentIndex, 101) << "an event card's parent is o_event";

    ASSERT_GE(Sprite_Number(), 330);
    CSprite* cursor = Sprite_Data(135);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->m_width, 16);
    ASSERT_NE(cursor->m_frames, nullptr);
    // The frame is a page item of "TPAG" (whose texture index the texture chunk rewrote); its
    // third field is the width of its rectangle on the page.
    const auto* item = reinterpret_cast<const uint8_t*>(cursor->m_frames[0]);
    ASSERT_GE(item, g_TexturePageChunk.payload);
    ASSERT_LT(item, g_TexturePageChunk.payload + g_TexturePageChunk.length);
    int16_t width;
    memcpy(&width, item + 4, sizeof(width));
    EXPECT_EQ(width, 16);
    CSprite* palettes = Sprite_Data(265);
    ASSERT_NE(palettes, nullptr);
    EXPECT_EQ(palettes->m_width, 4);
    EXPECT_EQ(palettes->m_height, 74);
    EXPECT_GE(g_TextureChunks.numZVTextures, 1);

    // The eight fonts, each with the characters of its range and the fallback glyph; the shaders,
    // the palette shader first.
    ASSERT_EQ(CountFonts(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        CFontKF* font = Font_Data(i);
        ASSERT_NE(font, nullptr) << i;
        EXPECT_EQ(std::string(Font_Name(i)), "fnt_" + std::to_string(i));
        EXPECT_NE(font->GetGlyph('A'), nullptr) << i;
        EXPECT_NE(font->GetGlyph('~'), nullptr) << i;
        EXPECT_NE(font->GetGlyph(0x25AF), nullptr) << i << ": the fallback glyph";
        EXPECT_GT(font->m_lineHeight, 0) << i;
    }
    EXPECT_EQ(Font_Data(2)->m_size, 10.0f) << "the boot text's font";
    EXPECT_EQ(Shader_Find("sh_palette_swap"), 0);
    EXPECT_EQ(Shader_Find("sh_trail"), 4);
    EXPECT_TRUE(ShaderExists(4));
    EXPECT_FALSE(ShaderExists(5));

    EXPECT_STREQ(Room_Name(2), "menu_room");
    CRoom* menu = Room_Data(2);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->InstanceRecords(), nullptr);
    bool titleMenu = false;
    for (uint8_t* record : menu->InstanceRecords()->records) {
        titleMenu = titleMenu || reinterpret_cast<SRoomInstanceRecord*>(record)->objectIndex == 189;
    }
    EXPECT_TRUE(titleMenu) << "room 2 places omenu_front";
    // Drawn through view 0, of the window's size, with a camera of its own.
    EXPECT_TRUE(menu->m_enableViews);
    const CViewKF& view = *menu->m_pViews[0];
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.wview, 668.0f);
    EXPECT_EQ(view.hview, 356.0f);
    EXPECT_EQ(view.wport, 668);
    EXPECT_EQ(view.hport, 356);
    EXPECT_GE(view.cameraId, 0);
    EXPECT_FALSE(menu->m_pViews[1]->visible);
}

// A fake function table over the committed tables: its entries become the events, creation
// code and scripts of the file, and the header records its fingerprint.
TEST_F(GeneratedGameTest, AFakeFunctionTableBindsIntoTheFile) {
    devdata::Problems problems;
    devdata::DevData data = devdata::LoadDevData(ZV_DEVDATA_TABLES, problems);
    const std::vector<std::string> names = {
        "vql_GlobalScript_scr_systemload", "vql_Script_scr_systemload",
        "vql_Room_init_room1_Create",      "vql_Room_menu_room_Create",
        "vql_RoomCC_main_room_0_Create",   "vql_Object_oGod_console_Create_0",
        "vql_Object_oGod_console_Alarm_2", "vql_Object_omenu_front_Draw_0",
        "vql_Object_o_event_Step_0",       "vql_GlobalScript_0",
    };
    devdata::DevDataOutput output = devdata::BuildDevData(data, names, ZV_DEVDATA_FONT, problems);
    ASSERT_FALSE(problems.Any()) << problems.Text();
    LoadOutcome outcome = Load(output.gameFile);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_NE(outcome.debug.find("Warning: the game data was built for other game code"), std::string::npos)
        << "no game is linked into the tests";

    auto eventCode = [](int32_t object, int32_t type, int32_t subtype) {
        CEvent* event = Object_Data(object)->GetEventDirect(type, subtype);
        return event != nullptr && event->e_code != nullptr ? event->e_code->i_CodeIndex : -1;
    };
    EXPECT_EQ(eventCode(886, EVENT_CREATE, 0), 5);
    EXPECT_EQ(eventCode(886, EVENT_ALARM, 2), 6);
    EXPECT_EQ(eventCode(189, EVENT_DRAW, 0), 7);
    EXPECT_EQ(eventCode(101, EVENT_STEP, 0), 8);
    EXPECT_EQ(eventCode(189, EVENT_CREATE, 0), -1) << "an object the table gives no event has none";

    ASSERT_NE(Room_Data(2)->m_pCreationCode, nullptr);
    EXPECT_EQ(Room_Data(2)->m_pCreationCode->i_CodeIndex, 3);
    EXPECT_EQ(Room_Data(1)->m_pCreationCode, nullptr);
    int32_t mainRoom = Room_Find("main_room");
    ASSERT_GE(mainRoom, 0);
    auto* first =
        reinterpret_cast<SRoomInstanceRecord*>(Room_Data(mainRoom)->InstanceRecords()->records.at(0));
    // The room reader replaces the code index with the code entry it made for it.
    CCode* creation = Code_GetEntry(first->creationCode);
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ(creation->i_CodeIndex, 4);

    ASSERT_EQ(g_Scripts.Script_Main_number, 1);
    EXPECT_STREQ(Script_Data(0)->s_name, "vql_Script_scr_systemload");
    EXPECT_EQ(Script_Data(0)->CodeIndex(), 1);
    ASSERT_EQ(g_GlobalScriptList.count, 2);
    EXPECT_EQ(g_GlobalScriptList.indices[0], 0u);
    EXPECT_EQ(g_GlobalScriptList.indices[1], 9u);
}

// The game's executable starts on the built set: it loads, prepares the game, starts the first
// room and ends without an error (the application loop that keeps the game running comes with
// the window).
TEST(GeneratedGameRunTest, TheRunnerStartsOnTheBuiltSet) {
    fs::path folder = fs::temp_directory_path() / ("devdata_run_" + std::to_string(getpid()));
    fs::create_directories(folder);
    RunResult result = RunRunner({"-game", std::string(ZV_DEVDATA_OUTPUT) + "/game.ios"}, folder.string());
    fs::remove_all(folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Run_Start"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("unknown Chunk"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Warning"), std::string::npos) << result.output;
}

// The built set with a chunk appended whose count promises more entries than the chunk holds:
// the load ends with a message naming the chunk and exit status 1.
TEST(GeneratedGameRunTest, ALyingTextureGroupOrEffectChunkEndsTheLoad) {
    std::vector<uint8_t> built = ReadFileBytes(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios");
    ASSERT_FALSE(built.empty());
    fs::path folder = fs::temp_directory_path() / ("devdata_lying_" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const char* tag : {"TGIN", "FEDS"}) {
        SCOPED_TRACE(tag);
        std::vector<uint8_t> file = built;
        // Version 1, then a count of 0x7FFFFFFF offsets.
        std::vector<uint8_t> payload;
        for (uint32_t word : {1u, 0x7FFFFFFFu}) {
            for (int b = 0; b < 4; ++b) payload.push_back(static_cast<uint8_t>(word >> (8 * b)));
        }
        gamedata::AppendChunk(file, tag, payload);
        std::string game = (folder / "game.ios").string();
        std::ofstream(game, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        RunResult result = RunRunner({"-game", game}, folder.string());
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(std::string(tag) + ":"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("Run_Start"), std::string::npos) << result.output;
    }
    fs::remove_all(folder);
}

// "-profiledump" with an absolute file and no interval: the game on the built set, ended by SIGTERM
// as closing its window would end it, writes the report at its end, with the engine's phases and
// the game's code entries.
TEST(GeneratedGameRunTest, AProfiledRunWritesItsReportWhenTheGameEnds) {
    fs::path folder = fs::temp_directory_path() / ("devdata_profile_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::string report = (folder / "profile.txt").string();
    // The game runs for a while before it is asked to end; on a loaded machine a run may see no
    // frame in that time, so a run whose report counts none is made again for longer.
    char noFrames[64];
    snprintf(noFrames, sizeof(noFrames), "%-30s %d\n", "Frame Count:", 0);
    RunOptions options;
    RunResult result;
    std::string text;
    for (options.runMs = 1500; options.runMs <= 24000; options.runMs *= 2) {
        fs::remove(report);
        result =
            RunRunner({"-game", std::string(ZV_DEVDATA_OUTPUT) + "/game.ios", "-profiledump", report, "0"},
                      folder.string(), options);
        std::vector<uint8_t> bytes = ReadFileBytes(report);
        text.assign(bytes.begin(), bytes.end());
        if (result.status != 0 || text.find(noFrames) == std::string::npos) break;
    }
    fs::remove_all(folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Dumping profile data to " + report), std::string::npos) << result.output;
    char header[128];
    snprintf(header, sizeof(header), "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const std::string& expected :
         {std::string("Frame Count:"), std::string(header), std::string("[DoAStep]"),
          std::string("[DrawRoom]"), std::string("vql_Object_")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    }
}

// The built set with an extension chunk added whose count announces packages it does not hold: the
// load ends with a message naming the chunk, and the runner with exit status 1.
TEST(GeneratedGameRunTest, ALyingExtensionChunkEndsTheLoad) {
    fs::path folder = fs::temp_directory_path() / ("devdata_extn_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<uint8_t> file = ReadFileBytes(fs::path(ZV_DEVDATA_OUTPUT) / "game.ios");
    ASSERT_FALSE(file.empty());
    gamedata::AppendChunk(file, "EXTN", gamedata::LyingExtnPayload(1000));
    std::string game = (folder / "game.ios").string();
    std::ofstream(game, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    RunResult result = RunRunner({"-game", game}, folder.string());
    fs::remove_all(folder);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("EXTN: 1000 elements of 4 bytes do not fit"), std::string::npos)
        << result.output;
}

// The build puts the language folders beside the file.
TEST(GeneratedGameRunTest, TheLanguageFoldersAreBuiltBesideTheFile) {
    for (const devdata::LanguageFolder& folder : devdata::kLanguageFolders) {
        fs::path ui = fs::path(ZV_DEVDATA_OUTPUT) / "language" / folder.folder / "zur_ui.jn";
        EXPECT_TRUE(fs::is_regular_file(ui)) << ui;
    }
}

}  // namespace
