// The transition curtains as screens use them: each ends itself after its own run of steps, keeps
// the depth it takes, and shows its glimpse only in its first steps.
#include "tests/game/booted_game.h"

class CurtainsTest : public BootedGameTest {
protected:
    void SetUp() override { BootToMenu(); }
    // Steps until `curtain` is gone; -1 when it is still there after `most` steps.
    int Lifetime(CInstance* curtain, int32_t object, int most = 100) {
        return play.StepUntil(
            [&] {
                for (CInstance* live : play.Instances(object))
                    if (live == curtain) return false;
                return true;
            },
            most);
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
};

// Each curtain's depth and lifetime, left alone by its creator (the sprites of the development
// data play one frame a step: 8 frames for the big, square and small curtains, 12 for the event
// curtain).
TEST_F(CurtainsTest, EachEndsItselfAfterItsRun) {
    struct Case {
        const char* what;
        int32_t object;
        double x, y;
        bool paxMap;  // a mystery map screen stands while it is made
        double depth;
        int steps;
    };
    const Case cases[] = {
        {"big, half speed", game_objects::o_curtain_big, 0, 0, false, -10, 16},
        {"small, half speed", game_objects::o_curtain_small, 144, 173, false, -10, 16},
        {"event, from frame 5 at half speed", game_objects::o_curtain_event, 0, 0, false, -10, 14},
        {"square, full speed", game_objects::o_curtain_square, 0, 0, false, 0, 8},
        {"square beside a mystery map, one and a half", game_objects::o_curtain_square, 0, 0, true, 0, 6},
        {"white, thirty half frames", game_objects::o_curtain_white, 512, 0, false, -10, 30},
        {"sliding, from the top", game_objects::o_curtain, 0, 0, false, -100, 37},
        {"sliding, from the bottom edge", game_objects::o_curtain, 0, 288, false, -100, 1},
    };
    // The mystery map's first visit, as mystery 16's start and the card draw leave it: the stage,
    // three clues' counters and their places.
    play.SetGlobal("mystery_timer", ZVRValue(1));
    play.SetGlobal("mystery_trigger", ZVArray({0, 2, 2, 3, 0, 1, 2}));
    for (const Case& c : cases) {
        CInstance* map = c.paxMap ? CreateInstance(play, 0, 0, game_objects::o_pax_map) : nullptr;
        CInstance* curtain = CreateInstance(play, c.x, c.y, c.object);
        ASSERT_NE(curtain, nullptr) << c.what;
        if (map != nullptr) Destroy(map);
        EXPECT_EQ(Number(play.Var(curtain, "depth")), c.depth) << c.what;
        EXPECT_EQ(Lifetime(curtain, c.object), c.steps) << c.what;
    }
}

// The white curtain counts its frame down by half a frame a step and shows the whole frame below.
TEST_F(CurtainsTest, TheWhiteCurtainPlaysBackwards) {
    CInstance* curtain = CreateInstance(play, 0, 0, game_objects::o_curtain_white);
    EXPECT_EQ(Number(play.Var(curtain, "image_index")), 15);
    play.Step();
    EXPECT_EQ(Number(play.Var(curtain, "image_index")), 14.5);
    EXPECT_EQ(Number(play.Var(curtain, "image_speed")), 0) << "the runner does not move it";
    play.Step();
    EXPECT_EQ(Number(play.Var(curtain, "image_index")), 14);
}

// The glimpse is chosen one time in four and ends ten steps after the curtain is made; a big
// curtain that its creator holds still stays, and ends at its next animation end once released.
TEST_F(CurtainsTest, TheGlimpseAndAHeldCurtain) {
    play.Seed(77);
    int glimpses = 0;
    constexpr int kCurtains = 400;
    for (int i = 0; i < kCurtains; ++i) {
        CInstance* curtain = CreateInstance(
            play, 0, 0, i % 2 == 0 ? game_objects::o_curtain_big : game_objects::o_curtain_square);
        const double chance = Number(play.Var(curtain, "chance"));
        ASSERT_TRUE(chance == 0 || chance == 1) << chance;
        glimpses += static_cast<int>(chance);
        const double image = Number(play.Var(curtain, "image"));
        EXPECT_TRUE(image >= 0 && image <= 7 && image == static_cast<int>(image)) << image;
        EXPECT_LT(Number(play.Var(curtain, "xx")), 512);
        EXPECT_LT(Number(play.Var(curtain, "yy")), 288);
        Destroy(curtain);
    }
    EXPECT_GT(glimpses, kCurtains / 8);
    EXPECT_LT(glimpses, kCurtains * 3 / 8);

    CInstance* held = CreateInstance(play, 0, 0, game_objects::o_curtain_big);
    play.SetVar(held, "chance", ZVRValue(1));
    play.SetVar(held, "image_speed", ZVRValue(0));
    for (int step = 1; step <= 40; ++step) {
        play.Step();
        EXPECT_EQ(Number(play.Var(held, "chance")), step < 10 ? 1 : 0) << "step " << step;
    }
    EXPECT_EQ(Number(play.Var(held, "image_index")), 0) << "held on its first frame";
    play.SetVar(held, "image_speed", ZVRValue(0.5));
    EXPECT_EQ(Lifetime(held, game_objects::o_curtain_big), 16);
}
