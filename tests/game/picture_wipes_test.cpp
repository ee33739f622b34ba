// Pictures wiped in band by band, call by call of the draw: the bands' widths and turns, a new
// picture restarting the wipe, and the reverse wipe from the bottom.
#include "game/cardhelpers/cardhelpers.h"

#include <algorithm>

#include "tests/game/run_room.h"

class PictureWipesTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        owner = play.Find(game_objects::_transl);
        ASSERT_NE(owner, nullptr);
    }
    double Width(int band) const { return Number(play.Var(owner, "axx")[0][band]); }
    bool Active(int band) const { return Number(play.Var(owner, "ayy")[0][band]) != 0; }
    // The width band `band` is drawn at: its revealed part, capped at the picture's width.
    double Drawn(int band, double width) const { return Active(band) ? std::min(Width(band), width) : 0; }
    void Draw(PFUNC_ZVC_SCRIPT draw) { RunScript(draw, owner, {ZVRValue(0)}); }
    CInstance* owner = nullptr;
};

// A 195-pixel picture in nine bands growing 45 pixels per call: band 1 whole on the 5th call, band
// 2 starting on the 6th, the whole picture from the 45th.
TEST_F(PictureWipesTest, BandsGrowOneAfterAnother) {
    RunScript(vql_Script_pc88_image_init, owner,
              {ZVRValue(0), ZVRValue(93), ZVRValue(7), ZVRValue(195), ZVRValue(164), ZVRValue(45),
               ZVRValue(16), ZVRValue(53), ZVRValue(9)});
    for (int call = 1; call <= 46; ++call) {
        Draw(vql_Script_pc88_image_draw);
        SCOPED_TRACE(call);
        EXPECT_EQ(Drawn(1, 195) == 195, call >= 5);
        EXPECT_EQ(Active(2), call >= 6);
        EXPECT_EQ(Drawn(9, 195) == 195, call >= 45);
    }
    EXPECT_EQ(Drawn(2, 195), 195);

    // A new frame restarts the wipe from band 1 at the old size and speed.
    RunScript(vql_Script_pc88_update, owner, {ZVRValue(0), ZVRValue(93), ZVRValue(8)});
    Draw(vql_Script_pc88_image_draw);
    EXPECT_EQ(Width(1), 45);
    EXPECT_FALSE(Active(2));
    EXPECT_EQ(Number(play.Var(owner, "aimage")[0]), 8);

    // A width that is a multiple of the speed: whole exactly on the 5th call.
    RunScript(vql_Script_pc88_image_init, owner,
              {ZVRValue(0), ZVRValue(93), ZVRValue(7), ZVRValue(200), ZVRValue(100), ZVRValue(40),
               ZVRValue(0), ZVRValue(0), ZVRValue(2)});
    for (int call = 1; call <= 6; ++call) {
        Draw(vql_Script_pc88_image_draw);
        EXPECT_EQ(Width(1) == 200, call >= 5) << call;
        EXPECT_EQ(Active(2), call >= 6) << call;
    }
}

// The reverse wipe: only the bottom band shrinks at first; each band that is gone hands on to the
// one above it.
TEST_F(PictureWipesTest, TheReverseWipeTakesTheBandsAwayFromTheBottom) {
    RunScript(vql_Script_pc88_imageblack_init, owner,
              {ZVRValue(0), ZVRValue(179), ZVRValue(13), ZVRValue(430), ZVRValue(246), ZVRValue(35),
               ZVRValue(0), ZVRValue(0), ZVRValue(5)});
    EXPECT_TRUE(Active(5));
    EXPECT_FALSE(Active(4));
    Draw(vql_Script_pc88_imageblack_draw);
    EXPECT_EQ(Width(5), 430 - 35);
    EXPECT_EQ(Width(4), 430);
    for (int call = 2; call <= 13; ++call) Draw(vql_Script_pc88_imageblack_draw);
    EXPECT_LE(Width(5), 0);
    EXPECT_FALSE(Active(4));
    Draw(vql_Script_pc88_imageblack_draw);
    EXPECT_TRUE(Active(4)) << "the band above takes over once the bottom one is gone";
    EXPECT_EQ(Width(4), 430 - 35) << "and shrinks in the same call";
}

// An open spell card draws its face frame after frame while it fades in and after; the treatment
// face draws on it too.
using CardFacesTest = RunRoomTest;

TEST_F(CardFacesTest, CardFacesDrawFrameAfterFrame) {
    CInstance* spell = CreateInstance(play, 16, 16, game_objects::o_spell);
    ASSERT_NE(spell, nullptr);
    const std::pair<const char*, ZVRValue> fields[] = {{"spell_background", ZVRValue(180)},
                                                       {"spell_image", ZVRValue(3)},
                                                       {"spell_name", ZVString("Spell")},
                                                       {"spell_tags", ZVString("tags")},
                                                       {"spell_flavor", ZVString("a#b")},
                                                       {"sinus", ZVRValue(0)},
                                                       {"fade", ZVRValue(0)},
                                                       {"asset", ZVString("spell")},
                                                       {"opis", ZVString("")},
                                                       {"prickable", ZVRValue(false)},
                                                       {"thing_pressed", ZVString("")},
                                                       {"numer", ZVRValue(3)},
                                                       {"click", ZVRValue(0)},
                                                       {"tick", ZVRValue(0)}};
    for (const auto& [name, value] : fields) play.SetVar(spell, name, value);
    play.Step(13);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_EQ(Number(play.Var(spell, "fade")), 13);
    RunScript(vql_Script_newlook_treatment, spell);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
