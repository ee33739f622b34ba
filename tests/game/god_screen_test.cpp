// The old-god selection screen as a player meets it: the game-mode page, the intro card, the god
// page's description and buttons, and the ways it hands the run its old god (a continued run, the
// content switch, quick random runs, challenges, the trade-show demo).
#include <set>
#include <string>
#include <vector>

#include "game/godselect/godselect.h"
#include "game/runstart/runstart.h"
#include "game/standins/standins.h"
#include "runner/object/instance.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/new_run.h"

namespace {

class GodScreenTest : public NewRunTest {
protected:
    void SetUp() override {
        NewRunTest::SetUp();
        for (const char* name : {"random_game", "trt", "chosen_god", "endless_mode", "trailer"})
            play.SetGlobal(name, ZVRValue(0));
        play.SetGlobal("volume_ini", ZVRValue(0.8));
        play.SetGlobal("back_name", ZVString("Background"));  // the character screen's
        ClearStart();
    }
    // The screen as the character screen hands over to it.
    CInstance* Open() {
        screen = CreateInstance(play, 0, 0, game_objects::cardgod_godselect);
        return screen;
    }
    bool Open_() const { return !play.Instances(game_objects::cardgod_godselect).empty(); }
    double ScreenNumber(const char* name) { return Number(play.Var(screen, name)); }
    // A text of the old-god table on the text holder.
    std::string Holder(const char* array, int index) {
        return Text(play.Var(play.Find(game_objects::_transl), array)[index]);
    }
    // The old gods that quick random runs draw over many seeds.
    std::set<int> Draws() {
        std::set<int> gods;
        for (uint32_t seed = 1; seed <= 80; ++seed) {
            play.Seed(seed);
            play.SetGlobal("random_game", ZVRValue(1));
            Open();
            play.Step();
            EXPECT_FALSE(Open_());
            gods.insert(int(Number(play.Global("chosen_god"))));
            ClearStart();
        }
        return gods;
    }
    CInstance* screen = nullptr;
};

TEST_F(GodScreenTest, OpeningAsksForTheRunsSetUpAndStartsOnTheGameModes) {
    play.SetGlobal("game_start", ZVRValue(0));
    Open();
    EXPECT_EQ(Number(play.Global("game_start")), 1);
    EXPECT_EQ(ScreenNumber("x"), 85);
    EXPECT_EQ(ScreenNumber("y"), 24);
    EXPECT_EQ(ScreenNumber("page"), 0);
    EXPECT_EQ(ScreenNumber("god"), 0);
    ASSERT_EQ(play.Instances(game_objects::o_curtain_big).size(), 2u);
    CInstance* second = play.Instances(game_objects::o_curtain_big)[1];
    EXPECT_EQ(Number(play.Var(second, "depth")), -1000);
    EXPECT_EQ(Number(play.Var(second, "x")), 85);
    play.Step(3);
    EXPECT_TRUE(Open_());
    EXPECT_EQ(ScreenNumber("characters"), 6);
}

// Without the game-mode unlock only "start" shows, for a standard run; with it, "left" and
// "right" cycle the three modes, mode 2 cannot start and mode 1 is the endless run.
TEST_F(GodScreenTest, TheGameModePage) {
    Open();
    play.Step();
    PressAt(326, 232);  // where "left" would be
    EXPECT_EQ(ScreenNumber("gamemode"), 0);
    PressAt(340, 233);
    EXPECT_EQ(ScreenNumber("page"), 1);
    EXPECT_EQ(ScreenNumber("card_intro"), 0);
    EXPECT_EQ(Number(play.Global("endless_mode")), 0);
    ZVVQL_instance_destroy(screen, screen, 0, nullptr);

    Earn(6, 1);
    Open();
    play.Step();
    struct Press {
        int x;
        double mode;
    };
    for (Press p :
         {Press{318, 1}, Press{318, 2}, Press{340, 2}, Press{318, 0}, Press{361, 2}, Press{361, 1}}) {
        PressAt(p.x, 232);
        EXPECT_EQ(ScreenNumber("gamemode"), p.mode) << p.x;
        EXPECT_EQ(ScreenNumber("page"), 0) << "mode 2 does not start";
    }
    PressAt(340, 233);
    EXPECT_EQ(ScreenNumber("page"), 1);
    EXPECT_EQ(Number(play.Global("endless_mode")), 1);
    EXPECT_EQ(Text(play.Var(screen, "intro_message")), Holder("oldgod_gamemode", 1));
    Forget(6, 1);
}

// The intro card goes with a click anywhere on it; the god page then describes the god under the
// pointer when it is offered, and the hint otherwise; confirming needs a god.
TEST_F(GodScreenTest, TheIntroCardAndTheGodPage) {
    Open();
    play.Step();
    PressAt(340, 233);
    EXPECT_EQ(Text(play.Var(screen, "intro")), Holder("oldgod_select", 1));
    PressAt(200, 150);
    EXPECT_EQ(ScreenNumber("card_intro"), 1);
    EXPECT_EQ(ScreenNumber("characters"), 2);
    struct Hover {
        int x;
        std::string text;
    };
    for (const Hover& h :
         {Hover{85 + 245, Holder("oldgod_introtext", 2)}, Hover{85 + 285, Holder("oldgod_introtext", 4)},
          Hover{85 + 165, Holder("oldgod_select", 0)}, Hover{85 + 205, Holder("oldgod_select", 0)}}) {
        play.MoveMouseInRoom(h.x, 24 + 15);
        play.Step();
        EXPECT_EQ(Text(play.Var(screen, "introtext")), h.text) << h.x;
    }
    Earn(1, 0);  // god 7
    play.MoveMouseInRoom(85 + 165, 24 + 15);
    play.Step();
    EXPECT_EQ(Text(play.Var(screen, "introtext")), Holder("oldgod_introtext", 7));
    Forget(1, 0);
    // "game_continue" without a god does nothing; with one it starts the run.
    PressAt(85 + 450, 24 + 15);
    EXPECT_TRUE(Open_());
    EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "game_continue");
    play.SetVar(screen, "god", ZVRValue(3));
    PressAt(85 + 450, 24 + 15);
    EXPECT_FALSE(Open_());
    EXPECT_EQ(Number(play.Global("chosen_god")), 3);
}

TEST_F(GodScreenTest, TheDeveloperKeyPicksKturufu) {
    for (double debug : {0.0, 1.0}) {
        play.SetGlobal("debug", ZVRValue(debug));
        Open();
        play.TapKey(71);
        play.Step();
        EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), debug == 1 ? "kturufu" : "");
        ZVVQL_instance_destroy(screen, screen, 0, nullptr);
    }
    play.SetGlobal("debug", ZVRValue(0));
}

// Quick random runs pass the pages in their first frame and draw among the gods on offer: the
// four always there, and five more by their unlocks (the developer switch adds none).
TEST_F(GodScreenTest, QuickRandomRunsDrawAmongTheOfferedGods) {
    play.SetGlobal("debug", ZVRValue(1));
    EXPECT_EQ(Draws(), (std::set<int>{2, 3, 4, 6}));
    play.SetGlobal("debug", ZVRValue(0));
    const int cells[][2] = {{2, 8}, {1, 0}, {9, 8}, {11, 6}, {11, 7}};
    for (const auto& cell : cells) Earn(cell[0], cell[1]);
    EXPECT_EQ(Draws(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 9, 10}));
    for (const auto& cell : cells) Forget(cell[0], cell[1]);
    EXPECT_EQ(Number(play.Global("random_game")), 0);
    EXPECT_EQ(Text(play.Global("god_name")), Holder("oldgod_extra", int(Number(play.Global("chosen_god")))));
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::o_newgod), "god")), Number(play.Global("chosen_god")));
    EXPECT_TRUE(Number(play.Var(play.Find(game_objects::mac_town), "visible")) != 0);
}

// Challenge 1 always gets god 4; 2 to 7 draw; a higher number starts nothing here and shows the
// intro card. The content switch wins over all of them with god 5.
TEST_F(GodScreenTest, ChallengesAndTheContentSwitch) {
    struct Case {
        double challenge;
        bool contentSwitch;
        std::set<int> gods;  // empty: the screen stays on the intro card
    };
    const Case cases[] = {
        {1, false, {4}}, {5, false, {2, 3, 4, 6}}, {9, false, {}}, {1, true, {5}}, {5, true, {5}}};
    for (const Case& c : cases) {
        play.SetGlobal("challenge", ZVRValue(c.challenge));
        ZVGlobal(g_VAR_tebrakol)[8] = c.contentSwitch ? edition_markers::kTradeShow : 0;
        play.SetGlobal("chosen_god", ZVRValue(0));
        Open();
        play.Step();
        if (c.gods.empty()) {
            EXPECT_TRUE(Open_());
            EXPECT_EQ(ScreenNumber("page"), 1);
            EXPECT_EQ(ScreenNumber("card_intro"), 0);
        } else {
            EXPECT_FALSE(Open_()) << c.challenge;
            EXPECT_TRUE(c.gods.count(int(Number(play.Global("chosen_god"))))) << c.challenge;
        }
        ClearStart();
    }
    ZVGlobal(g_VAR_tebrakol)[8] = 0;
}

// A continued run never shows the screen: the saved god and background come back at once. A saved
// god the run cannot take (a text, a number without a card) continues with the dormant god.
TEST_F(GodScreenTest, AContinuedRunRestoresItsGod) {
    struct Case {
        const char* saved;  // the saved god as the file holds it
        double backstory, god, entryBackstory;
    };
    const Case cases[] = {{"3.000000", 7, 3, 7},
                          {"10.000000", 9, 10, 0},
                          {"abc", 5, 99, 5},
                          {"42.000000", 0, 99, 0},
                          {"8.000000", 0, 99, 0}};
    for (const Case& c : cases) {
        play.SetGlobal("loading", ZVRValue(true));
        play.SetGlobal("trt", ZVRValue(0));
        play.SetGlobal("backstory_reminder", ZVRValue(true));
        LoadSavedRun(play, c.saved, c.backstory);
        play.SetGlobal("loading", ZVRValue(true));
        Open();
        EXPECT_EQ(ScreenNumber("page"), 1);
        play.Step();
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        EXPECT_FALSE(Open_());
        EXPECT_EQ(Number(play.Global("chosen_god")), c.god);
        EXPECT_EQ(Number(play.Global("backstory")), c.entryBackstory) << "the picker entry's backstory";
        EXPECT_EQ(Number(play.Global("trt")), 1);
        EXPECT_EQ(Number(play.Global("backstory_reminder")), 0);
        ClearStart();
    }
    play.SetGlobal("loading", ZVRValue(false));
}

// The trade-show demo starts at creation with its investigator, god 4 and the cauterize spell.
TEST_F(GodScreenTest, TheTradeShowDemoStartsAtOnce) {
    play.SetGlobal("paxdemo", ZVRValue(1));
    play.SetGlobal("what_demo", ZVRValue(1));
    // The demo's start items read the item table, which the run room's holder has built.
    Open();
    EXPECT_FALSE(Open_());
    EXPECT_EQ(Number(play.Global("char_portrait")), 156) << "investigator 1";
    EXPECT_EQ(Number(play.Global("chosen_god")), 4);
    EXPECT_EQ(Number(play.Global("cloth")), 23) << "the outfit of portrait 156";
    EXPECT_TRUE(play.Instances(game_objects::cardgod_godselect).empty())
        << "the screen hands over to the town";
    CInstance* town = play.Find(game_objects::mac_town);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(Number(play.Var(town, "visible")), 1);
    EXPECT_EQ(Number(play.Var(town, "logo_index")), 0);
    CInstance* spell = play.Find(game_objects::o_spell_small);
    ASSERT_NE(spell, nullptr);
    // Its row is named by the spell's text, which the SPELLS tab's row draws and measures.
    const ZVRValue names = play.Var(play.Find(game_objects::_transl), "trnsl_cauterize");
    ASSERT_GT(Length(names), 0);
    EXPECT_EQ(Text(play.Var(spell, "spell_name")), Text(names.pRefArray->m_Array[0]));
    EXPECT_EQ(play.Instances(game_objects::o_item_small).size(), 2u) << "the two start items";
    EXPECT_EQ(play.Instances(game_objects::dtb).size(), 1u);
    play.SetGlobal("paxdemo", ZVRValue(0));
}

// The god row: the four gods always there, the others by their unlocks or the developer switch;
// a pick sets the god's ritual and texts and restarts the summoning, and the pick does not ask
// for the unlock again.
TEST_F(GodScreenTest, TheGodRowPicksAGodAndItsRitual) {
    Open();
    play.Step();
    PressAt(340, 233);  // start
    PressAt(200, 150);  // past the intro card
    auto Press = [&](int x1) {
        play.PressMouseInRoom(1, 85 + x1 + 8, 24 + 15);
        play.Step();
        play.ReleaseMouse(1);
    };
    CInstance* holder = play.Find(game_objects::_transl);
    struct Case {
        int x1;
        double debug;
        double god, candles, sigil;  // god 0: the press picks nothing
    };
    const Case cases[] = {{177, 0, 0, 0, 0}, {217, 0, 6, 3, 2},  {237, 0, 2, 1, 1}, {277, 0, 4, 0, 1},
                          {197, 1, 5, 3, 4}, {317, 1, 10, 1, 4}, {157, 1, 7, 2, 3}};
    for (const Case& c : cases) {
        play.SetGlobal("debug", ZVRValue(c.debug));
        play.SetVar(screen, "god", ZVRValue(0));
        size_t splashes = play.Instances(game_objects::o_effect_bloodsplat).size();
        Press(c.x1);
        EXPECT_EQ(ScreenNumber("god"), c.god) << c.x1;
        if (c.god == 0) continue;
        EXPECT_EQ(ScreenNumber("s_candle"), c.candles) << c.x1;
        EXPECT_EQ(ScreenNumber("s_sigil"), c.sigil) << c.x1;
        EXPECT_EQ(Text(play.Var(screen, "intro")), Text(play.Var(holder, "oldgod_textup")[int(c.god)]));
        EXPECT_EQ(Text(play.Var(screen, "skill_text")),
                  Text(play.Var(holder, "oldgod_textdown")[int(c.god)]));
        EXPECT_EQ(ScreenNumber("freq"), 0.5);
        EXPECT_EQ(ScreenNumber("amp_mix"), 0);
        EXPECT_EQ(ScreenNumber("characters"), 0);
        ASSERT_EQ(play.Instances(game_objects::o_effect_bloodsplat).size(), splashes + 1);
        EXPECT_EQ(Number(play.Var(play.Instances(game_objects::o_effect_bloodsplat).back(), "depth")), -1002);
    }
    play.SetGlobal("debug", ZVRValue(0));
    play.SetVar(screen, "thing_pressed", ZVString("zal"));
    play.Step();
    EXPECT_EQ(ScreenNumber("god"), 10) << "a press named by other means needs no unlock";
    play.Step(10);
    EXPECT_NEAR(ScreenNumber("freq"), 0.4, 1e-9);
    EXPECT_EQ(ScreenNumber("characters"), 20);
}

// An old-god card's entry: its codex row is seen, four curtains cover the screen, and the card
// comes forward.
TEST_F(GodScreenTest, ACardsEntryMarksItsCodexRowAndCoversTheScreen) {
    CInstance* card = play.Find(game_objects::o_newgod);
    ASSERT_NE(card, nullptr);
    double depth = Number(play.Var(card, "depth"));
    ZVGlobal(g_VAR_check_pantheon)[2][0] = ZVString("");
    RunScript(vql_Script_script_pantheonentry, card, {ZVRValue(2.7)});
    EXPECT_EQ(Text(play.GlobalAt("check_pantheon", 2, 0)), "yes");
    std::vector<CInstance*> curtains = play.Instances(game_objects::o_curtain_big);
    ASSERT_EQ(curtains.size(), 4u);
    const double corners[][2] = {{0, 0}, {512, 0}, {0, 288}, {512, 288}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Number(play.Var(curtains[i], "x")), corners[i][0]);
        EXPECT_EQ(Number(play.Var(curtains[i], "y")), corners[i][1]);
        EXPECT_EQ(Number(play.Var(curtains[i], "depth")), -2000);
    }
    EXPECT_EQ(Number(play.Var(card, "depth")), depth - 200);
    EXPECT_EQ(Number(play.Var(card, "god_image")), 3);
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::overload), "hud_sprite")), 1);
}

// The summoning picture as drawn: the picked god's picture over the candles, and the line figure
// of the candle arrangement (none for arrangement 2).
class SummoningPictureTest : public GodScreenTest {
protected:
    void SetUp() override {
        play.DrawFrames();
        GodScreenTest::SetUp();
    }
    // The god page with `god` picked in the given arrangement, as drawn two steps later.
    PlayHarness::Picture Drawn(double god, double candles) {
        play.SetVar(screen, "god", ZVRValue(god));
        play.SetVar(screen, "s_candle", ZVRValue(candles));
        play.Step(2);
        return play.Screenshot();
    }
    // Whether the two pictures differ anywhere in the rectangle.
    static bool Differ(const PlayHarness::Picture& a, const PlayHarness::Picture& b, int x1, int y1, int x2,
                       int y2) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return true;
        return false;
    }
};

TEST_F(SummoningPictureTest, TheGodsPictureAndTheLineFigures) {
    play.SetGlobal("wavy_ini", ZVRValue(0));
    Open();
    play.Step();
    PressAt(340, 233);
    PressAt(200, 150);
    ASSERT_EQ(ScreenNumber("card_intro"), 1);
    PlayHarness::Picture none = Drawn(0, 2);
    PlayHarness::Picture ithotu = Drawn(2, 2);
    PlayHarness::Picture athyola = Drawn(3, 2);
    const int picture[] = {85, 24, 117, 56};  // sprite 67 at the screen's position
    EXPECT_TRUE(Differ(none, ithotu, picture[0], picture[1], picture[2], picture[3]));
    EXPECT_TRUE(Differ(ithotu, athyola, picture[0], picture[1], picture[2], picture[3]));
    PlayHarness::Picture figure = Drawn(0, 0);
    EXPECT_TRUE(Differ(none, figure, 85 + 414, 24 + 196, 85 + 446, 24 + 228))
        << "the first segment of figure 0";
    play.SetGlobal("wavy_ini", ZVRValue(1));
    for (double god : {1, 4, 5, 6, 7, 9, 10}) {
        Drawn(god, 3);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
}

// The old-god introduction card: the god's name at its place beside the picture, "#" breaking
// the line; a press only feeds the press feedback and the card stays until its opener closes it.
TEST_F(GodScreenTest, TheIntroductionCardShowsItsGod) {
    CInstance* card = CreateInstance(play, 0, 0, game_objects::cardgod_intro);
    ASSERT_NE(card, nullptr);
    play.SetVar(card, "x", ZVRValue(120));
    play.SetVar(card, "y", ZVRValue(40));
    play.SetVar(card, "hh", ZVRValue(3));
    play.SetVar(card, "god_image", ZVRValue(2));
    play.SetVar(card, "god_name", ZVString("Old#One"));
    play.SetVar(card, "click", ZVRValue(0));
    {
        DrawnCalls drawn({"draw_text"});
        drawn.From(card);
        play.Step();
        std::string name = drawn.TextAt(157, 54);
        EXPECT_EQ(name.find('#'), std::string::npos) << name;
        EXPECT_EQ(name.substr(0, 3), "Old");
        EXPECT_EQ(name.substr(name.size() - 3), "One");
    }
    PressAt(300, 200);
    EXPECT_EQ(Number(play.Var(card, "click")), 1);
    EXPECT_EQ(play.Instances(game_objects::cardgod_intro).size(), 1u);
    ZVVQL_instance_destroy(card, card, 0, nullptr);
}

// The trade-show demo menu: the profile of the shown story in the run's globals every step,
// "previous" and "next" wrapping round, presses on a button's edge or between buttons doing
// nothing, "begin" handing the story to the old-god screen.
TEST_F(GodScreenTest, TheTradeShowMenuPagesThroughItsStories) {
    CInstance* menu = CreateInstance(play, 0, 0, game_objects::cardgod_tgsmenu);
    ASSERT_NE(menu, nullptr);
    play.SetGlobal("char_sprite", ZVRValue(1));
    play.Step();
    EXPECT_EQ(Number(play.Global("char_portrait")), 152);
    EXPECT_EQ(Number(play.Global("start_bonus")), 6);
    EXPECT_EQ(Number(play.Global("char_sprite")), 4);
    auto Shown = [&] { return Number(play.Var(menu, "current_mystery")); };
    struct Case {
        int dx, dy;
        double after;
    };
    const Case cases[] = {
        {50, 270, 2},   // previous from 0
        {450, 270, 0},  // next from 2
        {450, 270, 1},  // next
        {114, 270, 1},  // on previous's right edge
        {115, 270, 1},  // between previous and begin
        {50, 260, 1},   // on previous's top edge
        {50, 270, 0},   // previous
        {50, 270, 2},   // previous from 0
    };
    for (const Case& c : cases) {
        PressAt(85 + c.dx, 24 + c.dy);
        EXPECT_EQ(Shown(), c.after) << c.dx << ", " << c.dy;
    }
    EXPECT_EQ(Number(play.Global("char_portrait")), 159);
    EXPECT_EQ(Number(play.Global("start_bonus")), 4);
    EXPECT_EQ(Number(play.Global("char_sprite")), 4) << "kept from the first story";
    EXPECT_EQ(Number(play.Var(menu, "characters")), 1) << "the blurb types again";
    PressAt(85 + 250, 24 + 270);  // begin
    EXPECT_TRUE(play.Instances(game_objects::cardgod_tgsmenu).empty());
    EXPECT_EQ(Number(play.Global("current_mystery")), 2);
    EXPECT_FALSE(play.Instances(game_objects::cardgod_godselect).empty());
}

}  // namespace
