// The game's first screens, drawn headless on the development data set and probed in the window: the start
// room's status text, and the menu room's placeholder sprites; and the set's shaders, built by the renderer
// with the names the game looks up.
#include "game/game.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "tests/game/booted_game.h"
#include "tests/game/screen_probes.h"

namespace {

screen_probes::Picture Probe(const PlayHarness::Picture& picture) {
    return [&picture](int32_t x, int32_t y) { return picture.Pixel(x, y); };
}

}  // namespace

using ScreenTest = BootedGameTest;

TEST_F(ScreenTest, TheStartRoomShowsTheBootObjectsStatusTopLeft) {
    play.DrawFrames();
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    EXPECT_TRUE(play.Screenshot().rgba.empty()) << "nothing drawn before the first step";
    play.Step();
    PlayHarness::Picture shot = play.Screenshot();
    ASSERT_EQ(shot.width, g_RunnerState.runRoom->m_width) << "a window of the room's size";
    ASSERT_EQ(shot.height, g_RunnerState.runRoom->m_height);
    screen_probes::ExpectBootText(Probe(shot), screen_probes::BootTextBox(play), shot.width, shot.height);
}

TEST_F(ScreenTest, TheMenuRoomShowsTheCursorSpriteAtTheMouse) {
    play.DrawFrames();
    BootToMenu();
    screen_probes::HideMenuAndStrip(play);
    play.MoveMouse(screen_probes::kMouseX, screen_probes::kMouseY);
    play.Step();
    ASSERT_EQ(play.RoomIndex(), 2);
    PlayHarness::Picture shot = play.Screenshot();
    ASSERT_EQ(shot.width, g_RunnerState.runRoom->m_width);
    screen_probes::MenuLayout layout =
        screen_probes::MenuLayoutNow(play, screen_probes::kMouseX, screen_probes::kMouseY);
    ASSERT_EQ(layout.windowWidth, shot.width);
    ASSERT_EQ(layout.windowHeight, shot.height);
    screen_probes::ExpectMenuSprites(Probe(shot), layout);
    EXPECT_EQ(play.Pixel(-1, 0), -1) << "outside the surface";
}

// The palette shader's uniforms and sampler, which the palette scripts look up by name; the
// other shaders build too.
TEST_F(ScreenTest, TheSetsShadersBuildWithTheirUniformsAndSamplers) {
    play.DrawFrames();
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    play.Step();
    for (int32_t i = 0; i < 5; ++i) {
        Shader* shader = GetShader(i);
        ASSERT_NE(shader, nullptr) << i;
        EXPECT_GE(shader->program, 0) << Shader_Name(i) << ": " << (shader->error ? shader->error : "");
    }
    Shader* palette = GetShader(0);
    for (const char* uniform : {"texel_size", "palette_UVs", "palette_index"}) {
        EXPECT_GE(Shader_Get_Uniform_Handle(palette, uniform), 0) << uniform;
    }
    EXPECT_GE(Shader_Get_Sampler_Index(palette, "palette_texture"), 1) << "a stage after the base texture's";
}

// The game data's pages decode on the job workers while the game is prepared and are uploaded at
// their first bind or in idle time: no page is decoded on the main thread at its first use, at the
// start or once the menu room runs.
TEST_F(ScreenTest, NoPageIsDecodedOnTheMainThreadAtStartOrInTheMenuRoom) {
    play.DrawFrames();
    int64_t before = g_Textures.texturesDecodedAtUpload;
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0) << play.Console();
    play.Step(30);
    // The pages not drawn yet go up later, in idle time (the harness's frames have none).
    g_TextureLoadManager.texLoadMan->FinishPrefetch();
    int32_t pages = 0;
    for (int32_t page = 0; page < g_TexturePages.count; ++page) {
        const RTexture* record = g_TexturePages.pages[page];
        if (record == nullptr || record->inUse == 0 || record->dataPage < 0) continue;
        ++pages;
        ASSERT_NE(record->texture, nullptr);
        EXPECT_NE(record->texture->glTexture, kNoGLObject) << "page " << page;
    }
    EXPECT_GT(pages, 0);
    EXPECT_EQ(g_Textures.texturesDecodedAtUpload, before);
}
