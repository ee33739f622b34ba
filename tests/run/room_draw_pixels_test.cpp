// Room drawing on the headless context: a writer-built game (sprites on a texture page, two
// layers, an object that draws a line of text in its Draw event) run for one frame by the
// runner's own frame, through the application surface into the window, probed pixel by pixel;
// and the application surface presented letterboxed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runner/core/code_entry.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/gamedata/game_header.h"
#include "runner/interface/zorvo.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/input_state.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/gui_view.h"
#include "runner/render/surface_table.h"
#include "runner/render/window_views.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_start.h"
#include "runner/run/main_loop.h"
#include "runner/run/room_draw.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

constexpr uint32_t kRoomColour = 0x402010;  // blue 0x40, green 0x20, red 0x10

void Text_Draw(ZVObjectBase*, ZVObjectBase*) {
    GR_Text_Draw(300, 200, "HI", -1, -1);
}

SZVCodeFunc g_functions[] = {
    {"vql_Object_oText_Draw_0", Text_Draw},
};

void PixelsInitLLVM(SLLVMVars* vars) {
    vars->nZVCode = 1;
    vars->pVQLFuncs = g_functions;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

enum : int32_t { OBJ_RED, OBJ_GREEN, OBJ_TEXT };

std::vector<uint8_t> WriteGame() {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    header.generation = 1;
    header.roomOrder = {0};
    header.maxInstanceId = 100010;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(1);
    entries[0].name = g_functions[0].pName;
    entries[0].bytecode = {gamedata::kPushInstruction, 0};
    gamedata::WriteCode(writer, entries, header.version);
    // A 16 x 8 page: the left square red, the right one green.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            rgba.insert(rgba.end(), {uint8_t(x < 8 ? 255 : 0), uint8_t(x < 8 ? 0 : 255), 0, 255});
    std::vector<gamedata::Ref> items =
        gamedata::WriteTpag(writer, {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0}, {8, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0}});
    gamedata::WriteTxtr(writer, {{0, 0, 16, 8, 0, false, gamedata::EncodeQoif(rgba.data(), 16, 8)}});
    std::vector<gamedata::SpriteRecord> sprites(2);
    for (int i = 0; i < 2; ++i) {
        sprites[i].name = i == 0 ? "sRed" : "sGreen";
        sprites[i].width = sprites[i].height = 8;
        sprites[i].boxRight = sprites[i].boxBottom = 7;
        sprites[i].collisionKind = 0;
        sprites[i].frameItems = {items[i]};
    }
    gamedata::WriteSprt(writer, sprites);
    std::vector<gamedata::ObjectRecord> objects(3);
    objects[OBJ_RED].name = "oRed";
    objects[OBJ_RED].sprite = 0;
    objects[OBJ_GREEN].name = "oGreen";
    objects[OBJ_GREEN].sprite = 1;
    objects[OBJ_TEXT].name = "oText";
    objects[OBJ_TEXT].sprite = 1;  // has a sprite, but its Draw event draws instead
    objects[OBJ_TEXT].events = {{8, 0, 0}};
    gamedata::WriteObjt(writer, objects, header.version);
    gamedata::RoomRecord room;
    room.name = "rScene";
    room.colour = kRoomColour;
    room.instances = {{100, 100, OBJ_RED, 100001}, {104, 104, OBJ_GREEN, 100002}, {0, 0, OBJ_TEXT, 100003}};
    gamedata::RoomLayer back;
    back.name = "Back";
    back.id = 1;
    back.depth = 0;
    back.instances = {100001};
    gamedata::RoomLayer top;
    top.name = "Top";
    top.id = 2;
    top.depth = -10;
    top.instances = {100002, 100003};
    room.layers = {back, top};
    gamedata::WriteRoom(writer, {room});
    return writer.Finish();
}

class RoomPixelsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SetInitLLVM(PixelsInitLLVM);
        New_Room = ROOM_NONE;
        Run_Running = false;
        char pattern[] = "/tmp/zv_roompixels_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        Timing_UseManualClock(true, 1000000);
    }
    void TearDown() override {
        if (g_ApplicationSurface >= 0) GR_Surface_Free(g_ApplicationSurface, true);
        {
            ConsoleRecording quiet;
            if (Run_Running || Run_Room != nullptr) Run_EndGame();
            Room_Free();
            FINALIZE_Instance_Class();
            Code_FreeEntries();
            FINALIZE_Object_Lists();
            FINALIZE_Runner_Form();
        }
        ZVFree(g_pGameName);
        g_pGameName = nullptr;
        SetInitLLVM(nullptr);
        Timing_UseManualClock(false);
        New_Room = ROOM_NONE;
        Run_Running = false;
        g_InputState = InputState{};
        std::string command = "rm -rf '" + m_folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
        RenderTest::TearDown();
    }
    void Start() {
        ConsoleRecording quiet;
        ASSERT_TRUE(RunnerLoadGameFile(m_folder, WriteGame())) << GameData_Error();
        ASSERT_TRUE(PrepareGame());
        ASSERT_TRUE(Run_Start());
    }

    std::string m_folder;
    ScopedValue<int32_t> m_app{g_ApplicationSurface, kNoApplicationSurface};
    ScopedValue<int32_t> m_aw{g_ApplicationWidth, kWidth}, m_ah{g_ApplicationHeight, kHeight};
    ScopedValue<bool> m_keep{g_KeepAspectRatio, false};
};

TEST_F(RoomPixelsTest, OneFrameOfAWriterBuiltRoomDrawsItsLayersAndTextThroughTheApplicationSurface) {
    Start();
    ClearScreen(Rgba(255, 255, 255));
    MainLoop_Process();
    ASSERT_GE(g_ApplicationSurface, 0) << "made by the frame";
    EXPECT_EQ(GR_Surface_Get_Width(g_ApplicationSurface), kWidth);
    const uint32_t room = Rgba(0x10, 0x20, 0x40);
    const uint32_t red = Rgba(255, 0, 0), green = Rgba(0, 255, 0);
    struct Probe {
        int32_t x, y;
        uint32_t colour;
        const char* what;
    };
    const Probe probes[] = {
        {5, 5, room, "the room colour clears the surface"},
        {102, 102, red, "the back layer's sprite"},
        {106, 106, green, "the top layer drawn over the back one"},
        {110, 110, green, "the top layer's sprite"},
        {101, 109, room, "beside both sprites"},
        {639, 479, room, "the far corner"},
    };
    for (const Probe& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << p.what;
    // The text object's Draw event ran instead of its sprite (which would be green at 0, 0),
    // and the line of text touched pixels only near (300, 200) (the built-in font's glyphs
    // reach a little above and left of the position).
    EXPECT_EQ(PixelAt(2, 2), room);
    int32_t inside = 0, outside = 0;
    for (int32_t y = 180; y < 240; ++y) {
        for (int32_t x = 280; x < 360; ++x) {
            if (PixelAt(x, y) == room) continue;
            if (x >= 296 && x < 330 && y >= 196 && y < 220) {
                ++inside;
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(RoomPixelsTest, TheApplicationSurfaceIsPresentedLetterboxed) {
    // A 400 x 300 application surface shown in a 1000 x 500 target: 666.67 wide from x 166.
    int32_t app = GR_Surface_Create(400, 300, -1);
    int32_t target = GR_Surface_Create(1000, 500, -1);
    ASSERT_GE(app, 0);
    ASSERT_GE(target, 0);
    g_ApplicationSurface = app;
    ASSERT_TRUE(ZVVQL_surface_set_target(app));
    Graphics::Clear(Rgba(0, 0, 255), 1.0f, 0, 7);
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    ASSERT_TRUE(ZVVQL_surface_set_target(target));
    Graphics::Clear(Rgba(0, 0, 0), 1.0f, 0, 7);
    RenderSurface_AspectAdjusted(app, 0, 0, 1000, 500, true, false, true);
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    EXPECT_EQ(g_Display_x1, 166);
    EXPECT_EQ(g_Display_x2, 833);  // the picture's right edge, 833.33, truncated
    uint8_t* row = GR_Surface_Screenshot_Part(target, 0, 250, 1000, 1);
    ASSERT_NE(row, nullptr);
    auto at = [&](int32_t x) { return row[x * 4 + 2]; };  // blue
    // The picture covers 166.67 to 833.33: pixel centres 167.5 to 832.5.
    EXPECT_EQ(at(166), 0);
    EXPECT_EQ(at(167), 255);
    EXPECT_EQ(at(832), 255);
    EXPECT_EQ(at(833), 0);
    MemoryManager::Free(row);
    GR_Surface_Free(target, true);
    g_ApplicationSurface = kNoApplicationSurface;
    GR_Surface_Free(app, true);
}

}  // namespace
