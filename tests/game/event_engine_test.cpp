// The event engine as a run's cards meet it: the stat test, the buttons a press hits in each
// layout, the location threat a card is set up with, the codex marks and what a card set up on
// the title menu leaves alone, the input layer an open item card takes, and junk in the saved
// codex.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/save/save.h"
#include "tests/game/event_run.h"

class EventEngineTest : public EventRunTest {
protected:
    // Card 030's first option tests knowledge against the stat at set-up; its die and the threat
    // modifier are written after its Create.
    CInstance* Computer(int roll, double skill) {
        CInstance* card = Deal(card_objects::evt_030_computerroom, roll);
        play.SetVar(card, "threat_skill_mod", ZVRValue(skill));
        play.Step(3);
        return card;
    }
    // The messages logged since the last call.
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = LogMessages(play);
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())),
                                       all.end());
        seen = all.size();
        return fresh;
    }
    size_t seen = 0;
};

// The test of a chosen option: the die plus the threat modifier against the option's value, with
// the item effect, the backstory and the perks that change it, and the roll shown above the outcome
// when the option asks for it.
TEST_F(EventEngineTest, TheStatTest) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, double>> globals;
        int roll;
        double knowledge, skill;
        bool passed;
        const char* shown;  // the display, or "" with the display off
        double experience, body, sanity;
    };
    const Case cases[] = {
        {"a tie passes", {}, 5, 6, 1, true, "", 0, 0, 0},
        {"one above fails", {}, 5, 6, 2, false, "", 0, 0, -2},
        {"12 passes a value of 12", {}, 12, 12, 0, true, "", 0, 0, 0},
        {"12 fails a value of 11", {}, 12, 11, 0, false, "", 0, 0, -2},
        {"backstory 4 fails every test", {{"backstory", 4}}, 2, 12, 0, false, "", 0, 0, -2},
        {"the item's effect fails every test", {{"duvo_effect_2", 1}}, 2, 12, 0, false, "", 0, 0, -2},
        {"survival instinct saves at reason 2",
         {{"backstory", 4}, {"upgrade_survivalinstinct", 1}, {"sanity", 2}},
         9,
         2,
         2,
         true,
         "",
         0,
         0,
         0},
        {"reason 3 is not saved",
         {{"backstory", 4}, {"upgrade_survivalinstinct", 1}, {"sanity", 3}},
         2,
         12,
         0,
         false,
         "",
         0,
         0,
         -2},
        {"winging it: one more, and 5 experience on a pass",
         {{"upgrade_wingingit", 1}, {"display_math_event", 1}},
         2,
         6,
         2,
         true,
         "[rolled: 2(+3)/6]#",
         5,
         0,
         0},
        {"winging it: the one more fails a tie, and a failure earns nothing",
         {{"upgrade_wingingit", 1}, {"display_math_event", 1}},
         5,
         6,
         1,
         false,
         "[rolled: 5(+2)/6]#",
         0,
         0,
         -2},
        {"discipline gives stamina back on a pass", {{"upgrade_discipline", 1}}, 2, 6, 0, true, "", 0, 1, 0},
        {"doomed gives reason back on a failure", {{"upgrade_doomed", 1}}, 9, 6, 0, false, "", 0, 0, -1},
        {"the display shows the forced failure",
         {{"backstory", 4}, {"display_math_event", 1}},
         2,
         7,
         0,
         false,
         "[rolled: 99(+0)/7]#",
         0,
         0,
         -2},
        {"the display in German",
         {{"language", 6}, {"display_math_event", 1}},
         4,
         7,
         0,
         true,
         "[Würfelwurf: 4(+0)/7]#",
         0,
         0,
         0},
    };
    // The item's effects as the run holds them; the tests write element 2.
    const ZVRValue effects = play.Global("duvo_effect");
    auto itemEffect = [&](double value) {
        ZVRValue changed = effects;
        ZVRValue cell(value);
        ZVVQL_array_set(&changed, 2, &cell);
        play.SetGlobal("duvo_effect", changed);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* global : {"backstory", "upgrade_survivalinstinct", "upgrade_wingingit",
                                   "display_math_event", "upgrade_discipline", "upgrade_doomed", "language"})
            play.SetGlobal(global, ZVRValue(0));
        itemEffect(0);
        play.SetGlobal("knowledge", ZVRValue(c.knowledge));
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        for (const auto& [global, value] : c.globals) {
            if (std::string(global) == "duvo_effect_2")
                itemEffect(value);
            else
                play.SetGlobal(global, ZVRValue(value));
        }
        CInstance* card = Computer(c.roll, c.skill);
        const double sanity = Global("sanity"), experience = Global("experience"), body = Global("body");
        Press(88, 248);
        EXPECT_EQ(CardVar(card, "passed"), c.passed ? 1 : 0);
        const std::string flavour = Text(play.Var(card, "event_flavor"));
        EXPECT_EQ(flavour.substr(0, std::string(c.shown).size()), c.shown) << flavour;
        EXPECT_EQ(Global("experience") - experience, c.experience);
        EXPECT_EQ(Global("body") - body, c.body);
        EXPECT_EQ(Global("sanity") - sanity, c.sanity);
        Remove(card);
    }
}

// A natural 1 unlocks its achievement the first time only: the second finds the cell set.
TEST_F(EventEngineTest, ANaturalOneUnlocksItsAchievementOnce) {
    ZVGlobal(g_VAR_achiev)[5][3] = ZVString("");
    play.SetGlobal("knowledge", ZVRValue(5));
    const std::string unlocked = Row("trnsl_add_library", 11);
    NewMessages();
    for (int round = 0; round < 2; ++round) {
        CInstance* card = Computer(1, 0);
        Press(88, 248);
        EXPECT_EQ(Text(play.GlobalAt("achiev", 5, 3)), "yes");
        std::vector<std::string> told = NewMessages();
        EXPECT_EQ(std::count(told.begin(), told.end(), unlocked), round == 0 ? 1 : 0) << round;
        Remove(card);
    }
}

// Card 030 with knowledge 5 and the school at threat level 1: a roll of 4 passes (4 + 1) and lowers
// doom by 2; a roll of 5 fails, turns the picture to frame 58 and costs 2 reason (no penalty at
// level 1).
TEST_F(EventEngineTest, TheComputerRoomAtTheSchoolsFirstLevel) {
    play.SetGlobal("knowledge", ZVRValue(5));
    ZVGlobal(g_VAR_map_threat)[2] = 1;
    struct Case {
        int roll;
        bool passed;
        double doom, sanity, picture;
    };
    for (const Case& c : {Case{4, true, -2, 0, 57}, Case{5, false, 0, -2, 58}}) {
        const double doom = Global("doom"), sanity = Global("sanity");
        CInstance* card = Deal(card_objects::evt_030_computerroom, c.roll);
        EXPECT_EQ(CardVar(card, "threat_skill_mod"), 1);
        EXPECT_EQ(CardVar(card, "threat_penalty_mod"), 0);
        play.Step(3);
        Press(88, 248);
        EXPECT_EQ(CardVar(card, "passed"), c.passed ? 1 : 0) << c.roll;
        EXPECT_EQ(Global("doom") - doom, c.doom) << c.roll;
        EXPECT_EQ(Global("sanity") - sanity, c.sanity) << c.roll;
        EXPECT_EQ(Number(play.Var(card, "aimage")[0]), c.picture) << c.roll;
        Remove(card);
    }
}

// The buttons a press hits, by layout code: strictly inside their rectangles, the later button
// winning where the two rows of four overlap, and nothing for the codes without buttons. The
// option choice runs with the pointer at each place, on a card showing each layout in turn.
TEST_F(EventEngineTest, TheButtonsAPressHits) {
    struct Case {
        int layout, x, y, button;
    };
    const Case cases[] = {
        {2, 255, 240, 0}, {2, 130, 240, 1}, {2, 380, 240, 2}, {5, 380, 240, 2}, {1, 5, 240, 0},
        {1, 6, 240, 1},   {1, 505, 273, 1}, {1, 255, 274, 0}, {3, 171, 240, 0}, {3, 200, 240, 2},
        {7, 400, 240, 3}, {7, 339, 240, 0}, {8, 100, 240, 1}, {8, 100, 260, 3}, {8, 100, 290, 3},
        {8, 300, 260, 4}, {9, 300, 240, 2}, {8, 100, 300, 0}, {4, 100, 240, 0}, {6, 100, 240, 0},
    };
    CInstance* card = Deal(card_objects::evt_102_deadmansfloat);
    for (const Case& c : cases) {
        play.MoveMouseInRoom(c.x, c.y);
        play.Step();
        play.SetVar(card, "event_choices", ZVRValue(c.layout));
        play.SetVar(card, "button_pressed", ZVRValue(0));
        RunScript(vql_Script_event_choice, card);
        EXPECT_EQ(CardVar(card, "button_pressed"), c.button)
            << "layout " << c.layout << " at " << c.x << ", " << c.y;
        play.SetVar(card, "event_choices", ZVRValue(1));
    }
    Remove(card);

    // As a player presses: between the two buttons of 072 nothing is chosen; in the lower row of
    // 100's four, at a height both rows' areas reach, its third option is.
    CInstance* halfOpen = Deal(card_objects::evt_072_halfopen);
    play.Step(3);
    Press(255, 240);
    EXPECT_EQ(CardVar(halfOpen, "button_pressed"), 0);
    EXPECT_EQ(CardVar(halfOpen, "event_choices"), 2) << "the options stay";
    Remove(halfOpen);
    play.SetGlobal("upgrade_firstaid", ZVRValue(1));
    CInstance* nurse = Deal(card_objects::evt_100_sleepingnurse);
    play.Step(3);
    ASSERT_EQ(CardVar(nurse, "event_choices"), 8);
    Press(100, 260);
    EXPECT_EQ(Text(play.Var(nurse, "event_flavor")), Row("evt100", 10)) << "the third option's outcome";
}

// While an item card is open over the run screen, the run screen gives it the input layer (2),
// even with an event card open too, and no press reaches the event card's options.
TEST_F(EventEngineTest, AnOpenItemCardTakesThePresses) {
    CInstance* card = Deal(card_objects::evt_072_halfopen);
    play.Step(3);
    EXPECT_EQ(Global("warstwa"), 1) << "the event card is the open card";
    CInstance* item = CreateInstance(play, 16, 16, card_objects::itm_001_steakknife);
    ASSERT_NE(item, nullptr);
    play.Step();
    EXPECT_EQ(Global("warstwa"), 2);
    Press(380, 248);
    play.Step();
    EXPECT_EQ(CardVar(card, "event_choices"), 2) << "the press did not count";
    EXPECT_EQ(CardVar(card, "button_pressed"), 0);
    Remove(item);
    play.Step();
    EXPECT_EQ(Global("warstwa"), 1);
    Press(380, 248);
    EXPECT_EQ(CardVar(card, "event_choices"), 1) << "with the item card gone the press counts";
}

// The location threat a card is set up with, over the rule's switch, the shroud spell and the
// school's level: the test's modifier, the losses' penalty and the doom of the highest level.
TEST_F(EventEngineTest, TheLocationThreat) {
    struct Case {
        bool rule;
        int shroud, level;
        double skill, penalty, doom;
    };
    const Case cases[] = {
        {true, 0, 0, 0, 0, 0},  {true, 0, 1, 1, 0, 0},  {true, 0, 2, 1, 1, 0}, {true, 0, 3, 2, 1, 1},
        {true, 0, 99, 2, 1, 1}, {false, 0, 3, 0, 0, 0}, {true, 1, 3, 0, 0, 0}, {false, 1, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        play.SetGlobal("mechanics_threat", ZVRValue(c.rule));
        play.SetGlobal("spell_shroud", ZVRValue(c.shroud));
        ZVGlobal(g_VAR_map_threat)[2] = c.level;
        const double doom = Global("doom");
        CInstance* card = Deal(card_objects::evt_030_computerroom);
        const std::string what = "rule " + std::to_string(c.rule) + ", shroud " + std::to_string(c.shroud) +
                                 ", level " + std::to_string(c.level);
        EXPECT_EQ(CardVar(card, "threat_skill_mod"), c.skill) << what;
        EXPECT_EQ(CardVar(card, "threat_penalty_mod"), c.penalty) << what;
        EXPECT_EQ(Global("doom") - doom, c.doom) << what;
        EXPECT_EQ(Text(play.Var(card, "text_up")), "") << what;
        EXPECT_EQ(play.Var(card, "my_location").Kind() == VALUE_NUMBER, c.rule && c.shroud == 0)
            << what << ": the threat index kept only under the rule";
        Remove(card);
    }
    // The top level costs a doom for every card; 092 reads downtown's level, 056 the level of no
    // place.
    play.SetGlobal("mechanics_threat", ZVRValue(true));
    play.SetGlobal("spell_shroud", ZVRValue(0));
    SetThreat(0);
    ZVGlobal(g_VAR_map_threat)[2] = 3;
    const double doom = Global("doom");
    for (int n = 0; n < 2; ++n) Remove(Deal(card_objects::evt_030_computerroom));
    EXPECT_EQ(Global("doom") - doom, 2);
    ZVGlobal(g_VAR_map_threat)[2] = 0;
    ZVGlobal(g_VAR_map_threat)[1] = 3;
    CInstance* receptionist = Deal(card_objects::evt_092_stubbornreceptionist);
    EXPECT_EQ(CardVar(receptionist, "threat_skill_mod"), 2) << "downtown's level";
    EXPECT_EQ(CardVar(receptionist, "threat_penalty_mod"), 1);
    SetThreat(3);
    CInstance* corridor = Deal(card_objects::evt_056_emptycorridororisit);
    EXPECT_EQ(CardVar(corridor, "threat_skill_mod"), 0) << "index 99 has level 0";
}

// The codex mark of a card's set-up: an empty cell becomes "yes" with its console line; a marked
// cell keeps its marker and tells nothing; 0, 999 and numbers from 181 up are never marked.
TEST_F(EventEngineTest, TheCodexMarks) {
    const std::string kLine = "New event discovered: 30!\n";
    ZVGlobal(g_VAR_check_event)[30][0] = ZVString("");
    size_t mark = play.Console().size();
    CInstance* card = Deal(card_objects::evt_030_computerroom);
    EXPECT_EQ(Text(play.GlobalAt("check_event", 30, 0)), "yes");
    EXPECT_NE(play.Console().find(kLine, mark), std::string::npos);
    ZVGlobal(g_VAR_check_event)[30][0] = ZVString("seen");
    mark = play.Console().size();
    RunScript(vql_Script_event_cardview_ini, card, {ZVRValue(30)});
    Remove(Deal(card_objects::evt_030_computerroom));
    EXPECT_EQ(Text(play.GlobalAt("check_event", 30, 0)), "seen") << "a marked cell is not rewritten";
    EXPECT_EQ(play.Console().find("New event discovered", mark), std::string::npos);
    for (int number : {0, 999, 181, 250}) {
        mark = play.Console().size();
        RunScript(vql_Script_event_cardview_ini, card, {ZVRValue(number)});
        EXPECT_EQ(Number(play.Var(card, "card_number")), number);
        EXPECT_EQ(play.Console().find("New event discovered", mark), std::string::npos) << number;
    }
    EXPECT_EQ(Text(play.GlobalAt("check_event", 180, 0)), "") << "the last codex cell is left alone";
}

// Every event's set-up gives 2 experience, 4 with the compass in the small-item slot, whose
// achievement comes with the 20th event met with it; the cut artery costs a point of stamina on
// every event; with the stars-are-right perk a luck option made through event_button is certain,
// one the card writes itself keeps its value.
TEST_F(EventEngineTest, WhatEveryEventsSetUpDoes) {
    const std::string compass = Row("trnsl_compass", 0);
    ZVGlobal(g_VAR_achiev)[2][1] = ZVString("");
    play.SetGlobal("temp_achievement", ZVArray({18}));
    struct Case {
        std::string slot;
        double cutArtery, experience, body;
        bool unlocked;
    };
    const Case cases[] = {{"nothing", 0, 2, 0, false},
                          {compass, 0, 4, 0, false},
                          {compass, 0, 4, 0, true},
                          {"nothing", 1, 2, -1, true}};
    for (const Case& c : cases) {
        play.SetGlobal("item_sml_name", ZVString(c.slot.c_str()));
        play.SetGlobal("status_cutartery", ZVRValue(c.cutArtery));
        const double experience = Global("experience"), body = Global("body");
        Remove(Deal(card_objects::evt_072_halfopen));
        EXPECT_EQ(Global("experience") - experience, c.experience) << c.slot;
        EXPECT_EQ(Global("body") - body, c.body) << c.slot;
        EXPECT_EQ(Text(play.GlobalAt("achiev", 2, 1)) == "yes", c.unlocked) << c.slot;
    }
    play.SetGlobal("status_cutartery", ZVRValue(0));
    play.SetGlobal("upgrade_starsareright", ZVRValue(1));
    play.SetGlobal("luck", ZVRValue(3));
    CInstance* therapy = Deal(card_objects::evt_067_therapy);
    EXPECT_EQ(Number(play.Var(therapy, "event")[1][1]), 12) << "through event_button";
    CInstance* crime = Deal(card_objects::evt_133_blooddrive);
    EXPECT_EQ(Number(play.Var(crime, "event")[1][1]), 3) << "written by the card";
}

// A card set up while the title menu stands is a preview: it changes nothing of the run (no
// experience, no effect of a status, no codex mark of its set-up's own), but its codex number's
// mark is still made.
TEST(EventCardPreview, ACardOnTheTitleMenuLeavesTheRunAlone) {
    PlayHarness play;
    WriteWindowedSave(play.SaveFolder());
    ASSERT_TRUE(play.Start(DevDataGame())) << play.StartupConsole();
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, 120), 0);
    ASSERT_NE(play.Find(game_objects::omenu_front), nullptr);
    for (const char* stat : {"knowledge", "strength", "dexterity", "perception", "charisma", "luck"})
        play.SetGlobal(stat, ZVRValue(5));
    play.SetGlobal("experience", ZVRValue(7));
    play.SetGlobal("body", ZVRValue(10));
    play.SetGlobal("status_cutartery", ZVRValue(1));
    play.SetGlobal("upgrade_starsareright", ZVRValue(1));
    ZVGlobal(g_VAR_check_event)[30][0] = ZVString("");
    CInstance* computer = CreateInstance(play, 0, 0, card_objects::evt_030_computerroom);
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(Text(play.GlobalAt("check_event", 30, 0)), "yes") << "its codex number's mark";
    CInstance* therapy = CreateInstance(play, 0, 0, card_objects::evt_067_therapy);
    ASSERT_NE(therapy, nullptr);
    EXPECT_EQ(Number(play.Global("experience")), 7);
    EXPECT_EQ(Number(play.Global("body")), 10) << "no status's cost";
    EXPECT_EQ(Number(play.Var(therapy, "event")[1][1]), 5) << "no perk in a preview";
}

// A save whose codex cells hold junk loads; the cards' set-up marks only empty cells, so the junk
// stays, and the next full save writes it back as it was read: upper-case "YES", another row's
// unlock code, a 64 KB value and bytes that are not UTF-8.
class JunkCodexTest : public EventRunTest {
protected:
    void SetUp() override {
        PlayHarness::WriteSave(play.SaveFolder(), {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}},
                                                   {"events", kJunk}});
        EventRunTest::SetUp();
    }
    const std::map<std::string, std::string> kJunk = {{"006", "YES"},
                                                      {"015", unlock_codes::Achievement(5, 3).c_str()},
                                                      {"016", std::string(64 * 1024, 'w')},
                                                      {"022", "\xff\xfe\x80 not text"}};
};

TEST_F(JunkCodexTest, JunkInTheCodexIsLeftAsItWasRead) {
    using namespace card_objects;
    const std::pair<int, int32_t> cards[] = {{6, evt_006_oldnewspapers},
                                             {15, evt_015_paranoidpatient},
                                             {16, evt_016_schoolbathroom},
                                             {22, evt_022_psychward}};
    for (const auto& [number, object] : cards) {
        char key[4];
        std::snprintf(key, sizeof key, "%03d", number);
        EXPECT_EQ(Text(play.GlobalAt("check_event", number, 0)), kJunk.at(key)) << key << " as read";
        Remove(Deal(object));
        EXPECT_EQ(Text(play.GlobalAt("check_event", number, 0)), kJunk.at(key)) << key << " after its card";
    }
    RunScript(vql_Script_scr_systemsave, screen);
    PlayHarness::Ini saved = play.ReadSave();
    for (const auto& [key, value] : kJunk) EXPECT_EQ(saved["events"][key], value) << key << " written back";
}

// The event window as drawn: the three-button window's hover look fills each button's rectangle
// of the layout and nothing outside it, and the body text types in 64 characters a step.
class EventWindowPixelsTest : public EventRunTest {
protected:
    void SetUp() override {
        play.DrawFrames();
        EventRunTest::SetUp();
    }
    // The room positions whose pixel differs between two pictures, in the option band.
    struct Box {
        int32_t left = 10000, top = 10000, right = -1, bottom = -1;
        bool Empty() const { return right < 0; }
    };
    static Box Changed(const PlayHarness::Picture& a, const PlayHarness::Picture& b) {
        Box box;
        for (int32_t y = 200; y < 300; ++y)
            for (int32_t x = 0; x < 512; ++x) {
                auto [wx, wy] = PlayHarness::WindowPositionInRoom(x, y);
                if (a.Pixel(wx, wy) == b.Pixel(wx, wy)) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        return box;
    }
};

TEST_F(EventWindowPixelsTest, TheThreeButtonWindowsButtonsAndItsTypedBody) {
    CInstance* card = Deal(card_objects::evt_045_schoolkitchen);
    ASSERT_EQ(CardVar(card, "event_choices"), 3);
    // The window alone: the log's banners gone, the town hub's animations (the development
    // pictures leave the window see-through) hidden, the opening curtains and the mystery's
    // tentacle wave run out.
    for (CInstance* banner : play.Instances(game_objects::o_popup)) Remove(banner);
    play.SetVar(play.Find(game_objects::mac_town), "visible", ZVRValue(false));
    play.MoveMouseInRoom(255, 150);
    ASSERT_GE(play.StepUntil(
                  [&] {
                      return play.Instances(game_objects::o_curtain_big).empty() &&
                             play.Instances(game_objects::o_curtain).empty() &&
                             play.Instances(game_objects::tentacle_up).empty();
                  },
                  150),
              0);
    play.Step();
    const PlayHarness::Picture still = play.Screenshot();
    struct Button {
        int32_t x1, y1, x2, y2;
    };
    const Button buttons[] = {{5, 223, 170, 274}, {173, 223, 338, 274}, {341, 223, 506, 274}};
    for (const Button& b : buttons) {
        play.MoveMouseInRoom((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
        play.Step();
        Box lit = Changed(still, play.Screenshot());
        ASSERT_FALSE(lit.Empty()) << "the hover look over " << b.x1;
        EXPECT_GE(lit.left, b.x1) << b.x1;
        EXPECT_GE(lit.top, b.y1) << b.x1;
        EXPECT_LE(lit.right, b.x2) << b.x1;
        EXPECT_LE(lit.bottom, b.y2) << b.x1;
        EXPECT_GE(lit.right - lit.left, (b.x2 - b.x1) / 2) << "the look spans the button";
    }
    // A body of 130 characters: 64 after one step, 128 after two, all of it after three.
    const std::string body(130, 'a');
    play.SetVar(card, "event_flavor", ZVString(body.c_str()));
    play.SetVar(card, "characters", ZVRValue(0));
    for (size_t shown : {64u, 128u, 130u}) {
        play.Step();
        EXPECT_EQ(Text(play.Var(card, "message_draw")), body.substr(0, shown));
    }
}

// The chance lines of a status or an ally held, at every event's set-up: the holder's line is told
// on about one event in four (one in five for the ally), each time with its cost, a doom or a point
// of stamina; the map in the small-item slot lowers doom on forest and village cards only.
TEST_F(EventEngineTest, TheChanceLinesOfWhatTheInvestigatorHolds) {
    struct Case {
        const char *counter, *text, *cost;
        int element;
        double each;
    };
    const Case cases[] = {{"status_branded", "trnsl_branded", "doom", 4, 1},
                          {"status_leeches", "trnsl_leeches", "body", 4, -1},
                          {"ally_masako", "ally21", "body", 4, -1},
                          {"status_badlybleeding", "trnsl_badlybleeding", "body", 4, -1}};
    constexpr int kEvents = 40;
    play.Seed(3);
    for (const Case& c : cases) {
        play.SetGlobal(c.counter, ZVRValue(1));
        const std::string line = Row(c.text, c.element);
        int told = 0;
        for (int n = 0; n < kEvents; ++n) {
            play.SetGlobal("body", ZVRValue(10));
            const double cost = Global(c.cost);
            NewMessages();
            Remove(Deal(card_objects::evt_072_halfopen));
            std::vector<std::string> messages = NewMessages();
            const int lines = static_cast<int>(std::count(messages.begin(), messages.end(), line));
            EXPECT_EQ(Global(c.cost) - cost, lines * c.each) << c.counter << ": each line with its cost";
            told += lines;
            play.Step();
        }
        play.SetGlobal(c.counter, ZVRValue(0));
        EXPECT_GT(told, 0) << c.counter;
        EXPECT_LT(told, kEvents / 2) << c.counter;
    }
    // The map: on a school card never, whatever the draw.
    play.SetGlobal("item_sml_name", ZVString(Row("trnsl_map", 0).c_str()));
    const double doom = Global("doom");
    for (int n = 0; n < kEvents; ++n) Remove(Deal(card_objects::evt_072_halfopen));
    EXPECT_EQ(Global("doom"), doom);
}
