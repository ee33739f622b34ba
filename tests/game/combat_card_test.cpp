// The enemy on the combat card as the screen shows it: its layers, its strong-attack pose, its fall,
// a custom enemy's single picture and the portrait that enemy 75 wears, and the icon of its kind;
// the tutorial combat's pages stage by stage as the player clicks through its turns; and the
// developer's ritual panel.
#include "tests/game/combat_screen.h"

namespace {

constexpr int32_t kArt = 105;
// Where the tests put the three layers, clear of the rest of the screen.
constexpr int32_t kLayerX[] = {100, 160, 220};
constexpr int32_t kLayerY = 60;

class CombatCardTest : public CombatScreenTest {
protected:
    // An encounter past its card whose layers stand still at their places, showing frames 3, 4 and
    // 5 of the art sheet, with frame 9 as the strong-attack pose.
    CInstance* StillEnemy() {
        CInstance* encounter = Fighting(1);
        if (encounter == nullptr) return nullptr;
        auto v = [](double n) { return ZVRValue(n); };
        Run(vql_Script_newcombat_sprite, encounter,
            {v(3), v(3), v(30), v(4), v(4), v(30), v(5), v(5), v(30)});
        Run(vql_Script_newcombat_specialsprite_ext, encounter,
            {v(9), v(9), v(30), v(9), v(9), v(30), v(9), v(9), v(30)});
        Run(vql_Script_newcombat_move, encounter, {v(kLayerX[0]), v(kLayerX[0]), v(20)});
        Run(vql_Script_newcombat_move_layer2, encounter, {v(kLayerX[1]), v(kLayerX[1]), v(20)});
        for (const char* sway : {"xx31", "xx32", "xx3now"})
            play.SetVar(encounter, sway, ZVRValue(kLayerX[2]));
        for (int k = 1; k <= 3; ++k) ZVVar(encounter, g_VAR_flyy)[k] = kLayerY;
        return encounter;
    }
    // The frame of the art sheet shown with its corner at (x, y), or -1.
    int32_t ArtAt(int32_t x, int32_t y) const {
        Placeholder shown = Shown(x, y);
        return shown.sprite == kArt ? shown.frame : -1;
    }
    // Whether the window shows a light pixel at room position (x, y).
    bool Lit(int32_t x, int32_t y) const {
        auto [wx, wy] = PlayHarness::WindowPositionInRoom(x, y);
        int32_t rgb = play.Pixel(wx, wy);
        return rgb >= 0 && ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) > 3 * 160;
    }
};

// The three layers by pose and health: the pose stands in for layer 1 at the card's top whatever
// the health, a fallen first enemy loses layer 1, a fallen second enemy takes layer 2 with it.
TEST_F(CombatCardTest, TheLayersFollowThePoseAndWhoIsStanding) {
    CInstance* encounter = StillEnemy();
    ASSERT_NE(encounter, nullptr);
    struct Case {
        int strong;
        double health;
        bool second;
        double secondHealth;
        int32_t layer1, pose, layer2, layer3;  // frames shown, -1 for none
    };
    const Case cases[] = {
        {0, 50, false, 0, 3, -1, 4, 5},  // no second enemy: layer 2 always
        {1, 50, false, 0, -1, 9, 4, 5}, {0, 0, true, 5, -1, -1, 4, 5}, {1, 0, true, 5, -1, 9, 4, 5},
        {0, 50, true, 0, 3, -1, -1, 5}, {0, 50, true, 5, 3, -1, 4, 5},
    };
    for (const Case& c : cases) {
        play.SetVar(encounter, "enemy_strongattack", ZVRValue(c.strong));
        play.SetVar(encounter, "enemy_health", ZVRValue(c.health));
        play.SetVar(encounter, "second_enemy", ZVRValue(c.second));
        play.SetVar(encounter, "s_enemy_health", ZVRValue(c.secondHealth));
        Frame();
        std::string what = "strong " + std::to_string(c.strong) + " health " + std::to_string(c.health) +
                           " second " + std::to_string(c.second) + " " + std::to_string(c.secondHealth);
        EXPECT_EQ(ArtAt(kLayerX[0], kLayerY), c.layer1) << what;
        EXPECT_EQ(ArtAt(kLayerX[0], 0), c.pose) << what;
        EXPECT_EQ(ArtAt(kLayerX[1], kLayerY), c.layer2) << what;
        EXPECT_EQ(ArtAt(kLayerX[2], kLayerY), c.layer3) << what;
    }
}

// A waving layer is drawn row by row at the card's top, whatever its height offset; with the
// option off the Step lays the waves flat again, and the layer is back at its offset.
TEST_F(CombatCardTest, AWavingLayerKeepsToTheTop) {
    CInstance* encounter = StillEnemy();
    ASSERT_NE(encounter, nullptr);
    play.SetGlobal("wavy_ini", ZVRValue(1));
    ZVVar(encounter, g_VAR_wave)[1] = true;
    // The phase as the frame draws it (the Step adds 0.05) puts the rows of the numbers within
    // half a pixel of their place.
    play.SetVar(encounter, "sinus", ZVRValue(0.30));
    Frame();
    EXPECT_EQ(ArtAt(kLayerX[0], 0), 3);
    EXPECT_EQ(ArtAt(kLayerX[0], kLayerY), -1);
    EXPECT_EQ(ArtAt(kLayerX[1], kLayerY), 4) << "the other layers stay plain";
    play.SetGlobal("wavy_ini", ZVRValue(0));
    Frame();
    EXPECT_FALSE(ZVBool(ZVVar(encounter, g_VAR_wave)[1]));
    EXPECT_EQ(ArtAt(kLayerX[0], kLayerY), 3);
}

// A custom enemy shows its one picture (at the top in its pose), none while it waves; enemy 75
// shows the investigator's portrait beside its layer, in every pose.
TEST_F(CombatCardTest, ACustomEnemysPictureAndEnemySeventyFivesPortrait) {
    CInstance* encounter = StillEnemy();
    ASSERT_NE(encounter, nullptr);
    constexpr int32_t kPicture = 1;
    play.SetVar(encounter, "custom", ZVRValue(true));
    play.SetVar(encounter, "custom_art", ZVRValue(kPicture));
    play.SetVar(encounter, "my_art01", ZVRValue(kPicture));
    play.SetVar(encounter, "my_art02", ZVRValue(kPicture));
    play.SetVar(encounter, "numb", ZVRValue(0));
    // Its picture's switch (field 17 of its record) far off.
    play.SetVar(encounter, "custom_fanevent",
                ZVArray({ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100000})}));
    Frame();
    EXPECT_EQ(Shown(kLayerX[0], kLayerY), (Placeholder{kPicture, 0}));
    EXPECT_EQ(ArtAt(kLayerX[1], kLayerY), -1) << "no layers of the sheet";
    play.SetVar(encounter, "enemy_strongattack", ZVRValue(1));
    Frame();
    EXPECT_EQ(Shown(kLayerX[0], 0), (Placeholder{kPicture, 0}));
    ZVVar(encounter, g_VAR_wave)[1] = true;
    play.SetGlobal("wavy_ini", ZVRValue(1));
    Frame();
    EXPECT_EQ(Shown(kLayerX[0], 0), (Placeholder{}));

    play.SetVar(encounter, "custom", ZVRValue(false));
    play.SetVar(encounter, "my_card", Record("e75"));
    play.SetVar(encounter, "my_face", ZVRValue(0));
    for (int strong : {0, 1}) {
        play.SetVar(encounter, "enemy_strongattack", ZVRValue(strong));
        Frame();
        EXPECT_EQ(Shown(kLayerX[0] + 247, 0), (Placeholder{302, 0})) << strong;
        EXPECT_EQ(ArtAt(kLayerX[0], 0), -1) << strong;
        EXPECT_EQ(ArtAt(kLayerX[2], kLayerY), -1) << strong;
    }
}

// The kind's icon in the card's corner, by the enemy's type; an unknown kind (or another case)
// takes the eldritch icon.
TEST_F(CombatCardTest, TheKindIconByTheEnemysType) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    IconAt(0);
    struct Case {
        const char* kind;
        int32_t icon;
    };
    const Case cases[] = {{"human", 6},    {"monster", 9},   {"eldritch", 7}, {"ghost", 8},
                          {"vampire", 36}, {"athyola", 35},  {"undead", 11},  {"plant", 152},
                          {"circle", 59},  {"construct", 7}, {"Human", 7}};
    for (const Case& c : cases) {
        play.SetVar(encounter, "enemy_type", ZVString(c.kind));
        Frame();
        EXPECT_EQ(Var(encounter, "type_icon"), c.icon) << c.kind;
        EXPECT_EQ(Shown(3, 4), (Placeholder{0, c.icon})) << c.kind;
    }
}

// The tutorial combat as the player plays it: the first fight after the tutorial was asked for
// teaches in three stages, a turn each, with the stage's page, heading and explanation; the first
// stage's bars and the second stage's pointer blink; the next fight has no tutorial.
TEST_F(CombatCardTest, TheTutorialCombatStageByStage) {
    play.SetGlobal("combat_tutorial", ZVRValue(0));
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(Var(encounter, "combat_tutorial"), 1);
    EXPECT_EQ(Global("combat_tutorial"), 1);
    play.SetVar(encounter, "tick", ZVRValue(100000));  // the blink held still
    auto heading = [&] { return drawn->TextAt(167, 40 - Number(play.GlobalAt("newvalign", 1))); };
    auto explanation = [&] { return drawn->TextAt(65, 56); };
    const std::string title = Entry("combat_tutrial", 0);
    // The page: a sheet frame five pixels left of the screen, whose right edge shows at x 26.
    auto page = [&] { return Lit(26, 20); };
    auto bars = [&] { return Lit(221, 162) && Lit(210, 142); };
    auto pointer = [&] { return Shown(306, 208) == (Placeholder{186, 5}); };

    // A turn of the stage's lesson, played out: queued on the wheel, launched, answered.
    auto playTurn = [&](std::initializer_list<std::pair<int32_t, int32_t>> presses) {
        for (auto [x, y] : presses) Click(x, y);
        Click(317, 262);  // launch
        EXPECT_EQ(Var(encounter, "turn_active"), 1);
        EXPECT_GE(play.StepUntil([&] { return Var(encounter, "turn_active") == 0; }, 120), 0);
    };

    // The stage's page while the blink is on, and what blinks off with it.
    auto expectStage = [&](int stage, bool withBars, bool withPointer) {
        play.SetVar(encounter, "extra_show", ZVRValue(1));
        Frame();
        EXPECT_TRUE(page()) << stage;
        EXPECT_EQ(heading(), title) << stage;
        EXPECT_EQ(explanation(), Entry("combat_tutrial", stage)) << stage;
        EXPECT_EQ(bars(), withBars) << stage;
        EXPECT_EQ(pointer(), withPointer) << stage;
        play.SetVar(encounter, "extra_show", ZVRValue(0));
        Frame();
        EXPECT_TRUE(page()) << stage;
        EXPECT_EQ(explanation(), Entry("combat_tutrial", stage)) << stage;
        EXPECT_FALSE(bars()) << stage;
        EXPECT_FALSE(pointer()) << stage;
    };

    expectStage(1, true, false);
    playTurn({{452, 215}, {452, 215}});  // two kicks
    EXPECT_EQ(Var(encounter, "combat_tutorial"), 2);
    expectStage(2, false, true);
    // Japanese moves the heading by its own offset; the explanation stays.
    play.SetGlobal("language", ZVRValue(1));
    Frame();
    EXPECT_EQ(heading(), title);
    EXPECT_EQ(explanation(), Entry("combat_tutrial", 2));
    play.SetGlobal("language", ZVRValue(0));
    playTurn({{339, 218}, {473, 215}});  // the support style, then the improvised weapon
    EXPECT_EQ(Var(encounter, "combat_tutorial"), 3);
    expectStage(3, false, false);

    // The next fight teaches nothing.
    Command_Destroy(encounter);
    CInstance* next = Fighting(2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Var(next, "combat_tutorial"), 0);
    play.SetVar(next, "extra_show", ZVRValue(1));
    Frame();
    EXPECT_FALSE(page());
    EXPECT_EQ(heading(), "<none>");
    EXPECT_EQ(explanation(), "<none>");
}

// The second stage's pointer stays on the result screen; the page does not.
TEST_F(CombatCardTest, TheSecondStagesPointerOutlastsTheFight) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "combat_tutorial", ZVRValue(2));
    play.SetVar(encounter, "tick", ZVRValue(100000));
    play.SetVar(encounter, "extra_show", ZVRValue(1));
    play.SetVar(encounter, "enemy_health", ZVRValue(0));
    play.SetVar(encounter, "enemy_reward", ZVString("item"));  // the result screen waits
    Frame();
    EXPECT_EQ(Shown(306, 208), (Placeholder{186, 5}));
    EXPECT_EQ(drawn->TextAt(65, 56), "<none>");
}

// The developer's ritual panel: nothing outside debug mode; the combat values in every style; the
// ritual table beside the combat's flags in the spiritual style.
TEST_F(CombatCardTest, TheRitualPanelInDebugMode) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetGlobal("ritual", ZVArray({ZVArray({2, 1, 0, 1, 0, 1}), ZVArray({7})}));
    ZVVar(encounter, g_VAR_temp_ritual) = ZVArray({0, 1, 0, 0, 1, 0});
    ZVVar(encounter, g_VAR_extra_damage)[0] = 3;
    play.SetVar(encounter, "patient_killed", ZVRValue(1));
    const std::string values = "extra_damage[0] 3\r\n\tpatient killed 1";
    const std::string ritual =
        "ritual 1 07\r\n\tritual 0 02\r\n\tritual 0 11/1\r\n\tritual 0 20/0\r\n\tritual 0 31/0"
        "\r\n\tritual 0 40/1\r\n\tritual 0 51/0";
    struct Case {
        int debug, style;
        bool values, ritual;
    };
    const Case cases[] = {{0, 3, false, false}, {1, 0, true, false}, {1, 2, true, false}, {1, 3, true, true}};
    for (const Case& c : cases) {
        play.SetGlobal("debug", ZVRValue(c.debug));
        play.SetVar(encounter, "style", ZVRValue(c.style));
        drawn->Clear();
        Run(vql_Script_combat_debugritual, encounter);
        EXPECT_EQ(drawn->TextAt(60, 60), c.values ? values : "<none>") << c.debug << " " << c.style;
        EXPECT_EQ(drawn->TextAt(40, 40), c.ritual ? ritual : "<none>") << c.debug << " " << c.style;
        // Each block outlined: four passes around the text.
        EXPECT_EQ(drawn->Texts().size(), 5u * (c.values + c.ritual)) << c.debug << " " << c.style;
    }
    play.SetGlobal("debug", ZVRValue(0));
}

}  // namespace
