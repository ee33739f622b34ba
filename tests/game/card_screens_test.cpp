// The openings of card screens and the pointer's hit tests, and the event card's parent in
// scripted play: a new card's jolt and roll, the hover rectangle with its edges excluded, the open
// small cards, the first instance along a line, and the event card's steps and developer close.
#include <cmath>
#include <set>

#include "game/cardhelpers/cardhelpers.h"
#include "game/eventengine/eventengine.h"
#include "tests/game/booted_game.h"
#include "tests/game/event_run.h"

class CardScreensTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        // A screen at (100, 50): the text holder stands for it.
        screen = play.Find(game_objects::_transl);
        ASSERT_NE(screen, nullptr);
        play.SetVar(screen, "x", ZVRValue(100));
        play.SetVar(screen, "y", ZVRValue(50));
    }
    CInstance* screen = nullptr;
};

// A new card rolls one of 1 to 12 (new_card_ext one of 2 to 12), starts transparent and jolted by
// at most 2 (new_card_ext by its spread), starts its click latch, and ends the jolt two frames on.
TEST_F(CardScreensTest, ANewCardRollsAndJolts) {
    struct Case {
        bool ext;
        double alpha, spread;
        int lowestRoll;
    };
    const Case cases[] = {{false, 0, 2, 1}, {true, 0.5, 0, 2}, {true, 1, 6, 2}};
    for (const Case& c : cases) {
        std::set<int> rolls;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            play.Seed(seed);
            if (c.ext)
                RunScript(vql_Script_new_card_ext, screen, {ZVRValue(c.alpha), ZVRValue(c.spread)});
            else
                RunScript(vql_Script_new_card, screen);
            rolls.insert(static_cast<int>(Number(play.Var(screen, "roll"))));
            for (const char* jolt : {"xx", "yy"}) {
                double offset = Number(play.Var(screen, jolt));
                EXPECT_LE(std::abs(offset), c.spread) << jolt << ", seed " << seed;
                if (c.spread == 0) {
                    EXPECT_EQ(offset, 0) << jolt;
                }
            }
        }
        EXPECT_EQ(*rolls.begin(), c.lowestRoll) << c.ext;
        EXPECT_EQ(*rolls.rbegin(), 12) << c.ext;
        EXPECT_EQ(rolls.size(), static_cast<size_t>(13 - c.lowestRoll)) << c.ext;
        EXPECT_EQ(Number(play.Var(screen, "alfa")), c.alpha);
        EXPECT_EQ(Number(play.Var(screen, "click")), 0);
        EXPECT_EQ(Number(play.Var(screen, "button_pressed")), 0);
    }
}

// The hover rectangle is relative to the caller and excludes its edges; with a gamepad the pointer
// is the cursor's pointer position. check_mouse_ext also wants its two values equal.
TEST_F(CardScreensTest, TheHoverRectangleExcludesItsEdges) {
    play.SetGlobal("device", ZVRValue(0));
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    struct Case {
        double x, y;
        bool inside;
    };
    // The rectangle (10, 10) to (60, 30) of the screen at (100, 50): (110, 60) to (160, 80).
    const Case cases[] = {{130, 70, true},  {110, 70, false},  {111, 70, true},
                          {160, 70, false}, {159, 70, true},   {130, 60, false},
                          {130, 80, false}, {130, 79.5, true}, {20, 20, false}};
    for (const Case& c : cases) {
        play.SetVar(cursor, "offset_x", ZVRValue(c.x));
        play.SetVar(cursor, "offset_y", ZVRValue(c.y));
        std::initializer_list<ZVRValue> rectangle = {ZVRValue(10), ZVRValue(10), ZVRValue(60), ZVRValue(30)};
        EXPECT_EQ(Number(RunScript(vql_Script_check_mousehover, screen, rectangle)), c.inside)
            << c.x << ", " << c.y;
        EXPECT_EQ(Number(RunScript(vql_Script_check_mouse, screen, rectangle)), c.inside)
            << c.x << ", " << c.y;
        for (int wanted : {3, 4}) {
            ZVRValue inside = RunScript(
                vql_Script_check_mouse_ext, screen,
                {ZVRValue(10), ZVRValue(10), ZVRValue(60), ZVRValue(30), ZVRValue(3), ZVRValue(wanted)});
            EXPECT_EQ(Number(inside), c.inside && wanted == 3) << c.x << ", " << c.y << ", " << wanted;
        }
    }
}

// Any item, spell, status or treatment card on the screen counts as an open small card.
TEST_F(CardScreensTest, AnyOfTheFourSmallCardsCountsAsOpen) {
    EXPECT_EQ(Number(RunScript(vql_Script_checkfor_smallcards, screen)), 0);
    for (int32_t card : {game_objects::o_item, game_objects::o_spell, game_objects::o_status_card,
                         game_objects::o_treatment}) {
        CInstance* open = CreateInstance(play, 0, 0, card);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(Number(RunScript(vql_Script_checkfor_smallcards, screen)), 1) << card;
        ZVVQL_instance_destroy(open, open, 0, nullptr);
        EXPECT_EQ(Number(RunScript(vql_Script_checkfor_smallcards, screen)), 0) << card;
    }
}

// Of the instances along a line, the one nearest its start; none when the line meets none.
TEST_F(CardScreensTest, TheFirstInstanceAlongALine) {
    // Two 122 by 17 boxes, at x 100 and x 300, both from y 0.
    CInstance* left = CreateInstance(play, 100, 0, game_objects::obj_clickable);
    CInstance* right = CreateInstance(play, 300, 0, game_objects::obj_clickable);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    for (CInstance* box : {left, right}) play.SetVar(box, "sprite_index", ZVRValue(346));
    struct Case {
        double x1, y1, x2, y2;
        CInstance* first;
    };
    const Case cases[] = {{0, 8, 500, 8, left},
                          {500, 8, 0, 8, right},
                          {250, 8, 500, 8, right},
                          {0, 30, 500, 30, nullptr},
                          {150, 100, 150, 2, left}};
    for (const Case& c : cases) {
        ZVRValue found = RunScript(vql_Script_collision_line_first, screen,
                                   {ZVRValue(c.x1), ZVRValue(c.y1), ZVRValue(c.x2), ZVRValue(c.y2),
                                    ZVRValue(game_objects::obj_clickable), ZVRValue(false), ZVRValue(false)});
        int32_t expected = c.first == nullptr ? -4 : c.first->InstanceId();
        EXPECT_EQ(ZVInt(found), expected) << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
    }
}

class EventCardTest : public EventRunTest {
protected:
    void SetUp() override {
        EventRunTest::SetUp();
        // A card of the school deck that keeps its parent's step and window; its Create opens it.
        card = CreateInstance(play, 0, 0, card_objects::evt_030_computerroom);
        ASSERT_NE(card, nullptr);
        for (auto [name, value] : {std::pair{"alfa", 1.0}, std::pair{"death", 0.0}, std::pair{"freq", 0.04},
                                   std::pair{"amp_mix", 0.0}, std::pair{"hh", 64.0}, std::pair{"mov", 0.0}})
            play.SetVar(card, name, ZVRValue(value));
        play.SetGlobal("warstwa", ZVRValue(1));
    }
    double CardVar(const char* name) const { return EventRunTest::CardVar(card, name); }
    CInstance* card = nullptr;
};

// Each step the card slides in 32 at a time and takes clicks once it is in place; the noise fades
// into the mix; the jolt ends two frames after the opening.
TEST_F(EventCardTest, TheCardSlidesInAndThenTakesClicks) {
    play.Step();
    EXPECT_EQ(CardVar("hh"), 32);
    EXPECT_EQ(CardVar("can_click"), 0);
    EXPECT_NEAR(CardVar("freq"), 0.02, 1e-12);
    EXPECT_NEAR(CardVar("amp_mix"), 0.02, 1e-12);
    play.Step();
    EXPECT_EQ(CardVar("hh"), 0);
    EXPECT_EQ(CardVar("can_click"), 1);
    EXPECT_EQ(CardVar("xx"), 0);
    EXPECT_EQ(CardVar("yy"), 0);
    EXPECT_EQ(CardVar("characters"), 128);
    // Another layer over the card takes its clicks.
    play.SetGlobal("warstwa", ZVRValue(2));
    play.Step();
    EXPECT_EQ(CardVar("can_click"), 0);
}

// With the developer switch on, the V key closes the card; with it off the key does nothing.
TEST_F(EventCardTest, TheDeveloperSwitchLetsTheVKeyCloseTheCard) {
    constexpr int32_t kV = 86;
    play.SetGlobal("debug", ZVRValue(0));
    play.TapKey(kV);
    play.Step();
    EXPECT_EQ(play.Instances(card_objects::evt_030_computerroom).size(), 1U);
    play.SetGlobal("debug", ZVRValue(1));
    play.TapKey(kV);
    play.Step();
    EXPECT_EQ(play.Instances(card_objects::evt_030_computerroom).size(), 0U);
}
