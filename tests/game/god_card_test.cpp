// The old-god cards as a new run meets them: each card's record and start step, and its
// "continue", which hands the god to the run screen and starts the run's sound bed; and the whole
// road of a new run by hand, from the character screen to the run screen.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/godselect/godselect.h"
#include "game/runstart/runstart.h"
#include "game/standins/standins.h"
#include "runner/audio/audio_engine.h"
#include "runner/data/ds_sequences.h"
#include "runner/object/instance.h"
#include "tests/game/new_run.h"

namespace {

class GodCardTest : public NewRunTest {
protected:
    void SetUp() override {
        NewRunTest::SetUp();
        ClearStart();
        play.SetGlobal("back_name", ZVString("Background"));
        play.SetGlobal("contentperks", ZVRValue(true));
        play.SetGlobal("stat_vary", ZVRValue(0));
        play.SetGlobal("game_loaded", ZVRValue(false));
        play.SetGlobal("music_mystery", ZVRValue(7));
        play.SetGlobal("music_combat", ZVRValue(8));
        play.SetGlobal("volume_ini", ZVRValue(0.5));
        play.SetGlobal("target_platform", ZVRValue(0));
        play.SetGlobal("current_mystery", ZVRValue(99));
        play.SetGlobal("godname", ZVString(""));
        BuildRun();
    }
    std::string Holder(const char* array, int index) {
        return Text(play.Var(play.Find(game_objects::_transl), array)[index]);
    }
    std::string Card(CInstance* card, const char* name) { return Text(play.Var(card, name)); }
    static std::vector<double> ListValues(const ZVRValue& handle) {
        std::vector<double> values;
        CDS_List* list = g_DataStructures.lists.Get(int32_t(Number(handle)));
        if (list == nullptr) return values;
        for (int32_t i = 0; i < list->Size(); ++i) values.push_back(Number(*list->GetValue(i)));
        return values;
    }
};

// Each card's record: its picture, title and subtitle, description and rule from its rows, and the
// codex entry it marks.
TEST_F(GodCardTest, EachCardFillsItsRecord) {
    struct Case {
        int32_t card;
        int picture, entry;
        const char* grid;
        int title;
        std::string description, rule;
    };
    const Case cases[] = {
        {503, 21, 1, "ichi", 69, "en ichi 70", "en ichi 71"},
        {504, 1, 1, "home", 137, "en home 138", "en home 139"},
        {500, 3, 2, "home", 130, Holder("oldgod_screentext", 3), Holder("oldgod_screenrule", 3)},
        {505, 2, 1, "home", 123, "en home 124", "en home 125"},
        {502, 22, 1, "home", 116, "en home 117", "en home 118"},
        {497, 10, 1, "home", 99, "en home 100", "en home 101"},
        {554, 36, 1, "dec", 4, Holder("oldgod_screentext", 7), Holder("oldgod_screenrule", 7)},
        {594, 30, 1, "home", 144, "en home 145", "en home 146"},
        {113, 29, 1, "ichi", 82, "en ichi 77", "en ichi 80"},
    };
    for (const Case& c : cases) {
        for (int row = 1; row <= 2; ++row) ZVGlobal(g_VAR_check_pantheon)[row][0] = ZVString("");
        CInstance* card = CreateInstance(play, 0, 0, c.card);
        ASSERT_NE(card, nullptr);
        std::string title = std::string(c.grid) + " " + std::to_string(c.title);
        EXPECT_EQ(Number(play.Var(card, "god_image")), c.picture) << c.card;
        EXPECT_EQ(Card(card, "name"), "en " + title) << c.card;
        EXPECT_EQ(Card(card, "jap_name"), "ja " + title) << c.card;
        EXPECT_EQ(Card(card, "text"), c.description) << c.card;
        EXPECT_EQ(Card(card, "mod1"), Holder("oldgod_text", 4) + ": " + c.rule) << c.card;
        EXPECT_EQ(Card(card, "mod2"), Holder("oldgod_text", 8) + ": Background");
        EXPECT_EQ(Text(play.GlobalAt("check_pantheon", c.entry, 0)), "yes") << c.card;
        ZVVQL_instance_destroy(card, card, 0, nullptr);
    }
}

// The summary lines follow the perk-list and item-variation options.
TEST_F(GodCardTest, TheSummaryFollowsTheRunOptions) {
    struct Case {
        ZVRValue perks;
        double vary;
        int perkLine;
        bool varyLine;
    };
    for (const Case& c : {Case{ZVRValue(true), 0, 5, false}, Case{ZVRValue(false), 1, 6, true}}) {
        play.SetGlobal("contentperks", c.perks);
        play.SetGlobal("stat_vary", ZVRValue(c.vary));
        CInstance* card = CreateInstance(play, 0, 0, 504);
        EXPECT_EQ(Card(card, "mod3"), Holder("oldgod_text", c.perkLine));
        EXPECT_EQ(Card(card, "mod4"), c.varyLine ? Holder("oldgod_text", 7) : "");
        ZVVQL_instance_destroy(card, card, 0, nullptr);
    }
}

// The gods' start steps: Kturufu's REASON counter starts at 0; Zal's order list is a shuffle of 0
// to 6 with five empty slots, or the saved ones for a continued run; Athyola gives a spell only to
// a new run.
TEST_F(GodCardTest, TheGodsStartSteps) {
    play.SetGlobal("kturufu_reason", ZVRValue(12));
    CreateInstance(play, 0, 0, 554);
    EXPECT_EQ(Number(play.Global("kturufu_reason")), 0);

    CreateInstance(play, 0, 0, 113);
    std::vector<double> order = ListValues(play.Global("zal_list"));
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Number(play.GlobalAt("zal_active", i)), 99);

    play.SetGlobal("game_loaded", ZVRValue(true));
    play.SetGlobal("continue_data", ZVArray({}));
    const double saved[] = {6, 5, 4, 3, 2, 1, 0, 3, 99, 1, 99, 0};
    for (int i = 0; i < 12; ++i) ZVGlobal(g_VAR_continue_data)[16][i + 1] = saved[i];
    CreateInstance(play, 0, 0, 113);
    EXPECT_EQ(ListValues(play.Global("zal_list")), (std::vector<double>{6, 5, 4, 3, 2, 1, 0}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Number(play.GlobalAt("zal_active", i)), saved[7 + i]);

    for (bool loading : {true, false}) {
        play.SetGlobal("loading", ZVRValue(loading));
        size_t before = play.Console().size();
        CreateInstance(play, 0, 0, 500);
        EXPECT_NE(play.Console().find(std::string("during athyola summon end - global.loading = ") +
                                          (loading ? "true" : "false"),
                                      before),
                  std::string::npos);
    }
    play.SetGlobal("loading", ZVRValue(false));
}

// The card's "continue" writes the god's tab on the run screen; the dormant god's long names are
// split over two lines.
TEST_F(GodCardTest, ContinueHandsTheGodToTheRunScreen) {
    struct Case {
        double god;
        const char* godname;
        std::string name, skill;
        double image, picture;
    };
    const Case cases[] = {
        {1, "", "en ichi 73", "en ichi 74", 155, 8},
        {6, "", "en home 156", "en home 157", 32, 0},
        {7, "", Holder("oldgod_extra", 7), Holder("oldgod_screentitle", 7), 48, 4},
        {10, "", "en ichi 81", "en ichi 82", 170, 5},
        {99, "KEEPER OF SECRETS", "KEEPER OF\r\nSECRETS", "DORMANT GOD", 21, 5},
        {99, "NAMELESS", "NAMELESS", "DORMANT GOD", 21, 5},
    };
    CInstance* runScreen = play.Find(game_objects::o_newgod);
    ASSERT_NE(runScreen, nullptr);
    for (const Case& c : cases) {
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("godname", ZVString(c.godname));
        CInstance* card = CreateInstance(play, 0, 0, 497);
        play.SetVar(card, "thing_pressed", ZVString("continue"));
        play.Step();
        EXPECT_TRUE(play.Instances(497).empty());
        EXPECT_EQ(Text(play.Var(runScreen, "nazwa")), c.name) << c.god;
        EXPECT_EQ(Text(play.Var(runScreen, "skill_nazwa")), c.skill) << c.god;
        EXPECT_EQ(Number(play.Var(runScreen, "image")), c.image) << c.god;
        EXPECT_EQ(Number(play.Var(runScreen, "god_image")), c.picture) << c.god;
        EXPECT_EQ(Number(play.Var(play.Find(game_objects::mac_town), "logo_index")), 0);
    }
}

// The dormant god's card: one of three names, its own curtains, god 99; it leaves through the
// god cards' "continue", which puts the name on the run screen over two lines.
TEST_F(GodCardTest, TheDormantGodsCard) {
    const std::map<double, std::string> names = {
        {30, "EDOGA-ARAN, THE WHITE WORM"}, {31, "KEEPER OF SECRETS"}, {32, "LADY OF THE DESERT"}};
    std::set<double> drawn;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        play.Seed(seed);
        CInstance* card = CreateInstance(play, 0, 0, 498);
        double picture = Number(play.Var(card, "god_image"));
        ASSERT_TRUE(names.count(picture)) << picture;
        EXPECT_EQ(Text(play.Global("godname")), names.at(picture));
        EXPECT_EQ(Number(play.Global("chosen_god")), 99);
        drawn.insert(picture);
        std::vector<CInstance*> curtains = play.Instances(game_objects::o_curtain_big);
        ASSERT_EQ(curtains.size(), 4u);
        for (CInstance* curtain : curtains) EXPECT_EQ(Number(play.Var(curtain, "depth")), -1000);
        ClearStart();
        if (seed < 20) ZVVQL_instance_destroy(card, card, 0, nullptr);
    }
    EXPECT_EQ(drawn.size(), 3u);
    play.Step();
    PressAt(337, 315);
    EXPECT_TRUE(play.Instances(498).empty());
    std::string name = Text(play.Var(play.Find(game_objects::o_newgod), "nazwa"));
    EXPECT_NE(name.find("\r\n"), std::string::npos) << name;
}

// The dormant god's card stands at (85, 24), its "continue" at (237, 304)-(437, 325) of the
// screen: the button's gamepad target lies over that button, and a press at the target continues.
TEST_F(GodCardTest, TheDormantGodsButtonHasItsTargetOverIt) {
    CInstance* card = CreateInstance(play, 0, 0, 498);
    ASSERT_NE(card, nullptr);
    ClearStart();
    play.Step();
    std::optional<Rect> target = Button("continue");
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(*target, (Rect{237, 304, 437, 325}));
    ASSERT_TRUE(PressButton("continue"));
    EXPECT_TRUE(play.Instances(498).empty());
    EXPECT_EQ(Text(play.Var(play.Find(game_objects::o_newgod), "skill_nazwa")), "DORMANT GOD");
}

// The road of a new run by hand, from the buttons' rectangles: the character screen's "continue",
// the old-god screen's "start", its intro card, god 1 and "game_continue", then the card's
// "continue". ("random" on the character screen would make the old-god screen draw a god at once.)
TEST_F(GodCardTest, ANewRunByHandFromTheCharacterScreenToTheRunScreen) {
    Earn(11, 6);  // god 1, with the content update the boot switches on
    play.SetGlobal("demo", ZVRValue(1));
    CreateInstance(play, 85, 24, game_objects::cardgod_character);
    play.Step();
    PressAt(417, 319);  // continue
    ASSERT_EQ(play.Instances(game_objects::cardgod_godselect).size(), 1u);
    PressAt(340, 233);           // start
    PressAt(200, 150);           // the intro card
    PressAt(85 + 305, 24 + 15);  // zhectast
    PressAt(85 + 450, 24 + 15);  // game_continue
    EXPECT_TRUE(play.Instances(game_objects::cardgod_godselect).empty());
    ASSERT_EQ(play.Instances(503).size(), 1u);
    EXPECT_EQ(Number(play.Global("chosen_god")), 1);
    EXPECT_EQ(Text(play.Global("god_name")), Holder("oldgod_extra", 1));
    play.Step(2);
    PressAt(337, 315);  // the card's continue
    EXPECT_TRUE(play.Instances(503).empty());
    CInstance* runScreen = play.Find(game_objects::o_newgod);
    EXPECT_EQ(Number(play.Var(runScreen, "god")), 1);
    EXPECT_EQ(Text(play.Var(runScreen, "nazwa")), "en ichi 73");
    EXPECT_TRUE(Audio_SoundIsPlaying(56));
    EXPECT_FLOAT_EQ(Audio_GetSoundGain(56), 0.9f * 0.5f);
    for (int music : {7, 8}) {
        EXPECT_TRUE(Audio_SoundIsPlaying(music)) << music;
        EXPECT_FLOAT_EQ(Audio_GetSoundGain(music), 0.0f) << music;
    }
    EXPECT_FALSE(Audio_SoundIsPlaying(6));
    EXPECT_FALSE(Audio_SoundIsPlaying(97));
    // A normal run's mystery (99) creates no controller and leaves the demo flag alone.
    EXPECT_TRUE(play.Instances(126).empty());
    EXPECT_TRUE(play.Instances(142).empty());
    EXPECT_EQ(Number(play.Global("demo")), 1);
    Forget(11, 6);
}

}  // namespace
