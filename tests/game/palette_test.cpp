// The palette swap: the menu room looks up the palette shader's handles, and once god_upper has
// switched the shader on with the player's palette, what is drawn comes out in that palette's
// colours; a game started afterwards draws plain.
#include "game/utilities/utilities.h"
#include "runner/core/run_globals.h"
#include "tests/game/booted_game.h"
#include "tests/game/screen_probes.h"

using PaletteTest = BootedGameTest;

TEST_F(PaletteTest, TheMenuRoomDrawsThroughThePlayersPalette) {
    play.DrawFrames();
    BootToMenu();
    EXPECT_EQ(Number(play.Global("Pal_Shader")), 0);
    for (const char* handle : {"Pal_Texel_Size", "Pal_UVs", "Pal_Index", "Pal_Texture"})
        EXPECT_GE(Number(play.Global(handle)), 0) << handle << ": found in the palette shader";
    RunScript(vql_Script_instance_create, g_GlobalObjects.global,
              {ZVRValue(0), ZVRValue(0), ZVRValue(game_objects::god_upper)});
    screen_probes::HideMenuAndStrip(play);
    play.MoveMouse(screen_probes::kMouseX, screen_probes::kMouseY);
    play.Step();
    PlayHarness::Picture shot = play.Screenshot();
    screen_probes::MenuLayout layout =
        screen_probes::MenuLayoutNow(play, screen_probes::kMouseX, screen_probes::kMouseY);
    // Palette 1 of the development palettes: its lightest colour where white was drawn, its
    // darkest where black was.
    constexpr int32_t kLightest = 0xEBC6A4, kDarkest = 0x381616;
    screen_probes::ExpectMenuSprites([&](int32_t x, int32_t y) { return shot.Pixel(x, y); }, layout,
                                     kLightest, kDarkest);

    // The two-bit look takes the other palette sprite: white is still the lightest colour.
    play.SetGlobal("bit_ini", ZVRValue(2));
    play.SetGlobal("my_palette", ZVRValue(2));
    play.Step();
    shot = play.Screenshot();
    EXPECT_EQ(shot.Pixel(layout.cursorSprite.left, layout.cursorSprite.top), 0xD2EB98)
        << "palette 2's lightest";
    EXPECT_EQ(shot.Pixel(layout.cursorSprite.left + 1, layout.cursorSprite.top + 1), 0x524921)
        << "palette 2's darkest, in the frame's number field";
    EXPECT_EQ(shot.Pixel(2, 2), screen_probes::kBackdrop) << "the backdrop stays as it is";
}

// A game started after one that drew through the palette shader draws plain from its first frame:
// the first game's shader does not stay chosen for the second's draws.
TEST(PaletteRestartTest, AGameStartedAfterwardsDrawsWithoutIt) {
    {
        PlayHarness first;
        first.DrawFrames();
        ASSERT_TRUE(first.Start(DevDataGame()));
        ASSERT_GE(first.StepUntil([&] { return first.RoomIndex() == 2; }, 120), 0);
        RunScript(vql_Script_instance_create, g_GlobalObjects.global,
                  {ZVRValue(0), ZVRValue(0), ZVRValue(game_objects::god_upper)});
        first.Step();
        ASSERT_EQ(first.Pixel(2, 2), 0x381616) << "palette 1's darkest";
    }
    PlayHarness second;
    second.DrawFrames();
    ASSERT_TRUE(second.Start(DevDataGame()));
    second.Step();
    PlayHarness::Picture shot = second.Screenshot();
    screen_probes::ExpectBootText([&](int32_t x, int32_t y) { return shot.Pixel(x, y); },
                                  screen_probes::BootTextBox(second), shot.width, shot.height);
}
