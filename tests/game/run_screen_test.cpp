// The run screen as a player meets it in the play room after a run reset: the tab bar, the new
// run's start values, the stat limits every 10 steps, the step's clocks and notices, the weapon
// check under the rot status and the give-up hold.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/game/play_room.h"
#include "tests/support/builtin_call.h"

namespace {

// An item card, standing for any open card.
constexpr int32_t kSteakKnife = 536;
constexpr int32_t kKeyQ = 81;
// The run screen stands right of the 512-wide town screens.
constexpr int32_t kScreenX = 512;
}  // namespace

using RunScreenTest = PlayRoomTest;

// Each tab button shows its tab and replays the curtain, the tab already shown too; the curtain
// then opens half a frame per step.
TEST_F(RunScreenTest, ATabPressShowsTheTabAndReplaysTheCurtain) {
    CloseIntroduction();
    EXPECT_EQ(Text(play.Var(screen, "tab")), "ITEMS");
    EXPECT_EQ(Var("curtain_image"), 10);
    struct Case {
        const char* tab;
        int32_t x;
    };
    const Case cases[] = {{"SPELLS", 30},   {"STATUS", 50}, {"ALLIES AND PERKS", 70},
                          {"TOWN", 90},     {"GAME", 110},  {"OLD GOD", 130},
                          {"OPTIONS", 150}, {"ITEMS", 10},  {"ITEMS", 10}};
    for (const Case& c : cases) {
        play.SetVar(screen, "clicked_exit", ZVRValue(true));
        ClickAt(kScreenX + c.x, 308);
        EXPECT_EQ(Text(play.Var(screen, "tab")), c.tab);
        EXPECT_EQ(Var("curtain_image"), 0) << c.tab;
        EXPECT_EQ(Number(play.Var(screen, "clicked_exit")), 0) << "a tab press disarms the exit";
        EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "");
        play.Step(4);
        EXPECT_EQ(Var("curtain_image"), 2) << c.tab;
    }
    // In the demo set-up four tabs have no button; the bar takes no press while the screen is shut.
    play.SetGlobal("paxdemo", ZVRValue(1));
    ClickAt(kScreenX + 110, 308);
    EXPECT_EQ(Text(play.Var(screen, "tab")), "ITEMS") << "no GAME button in the demo";
    play.SetGlobal("paxdemo", ZVRValue(0));
    play.SetVar(screen, "endscreen", ZVRValue(true));
    ClickAt(kScreenX + 50, 308);
    EXPECT_EQ(Text(play.Var(screen, "tab")), "ITEMS") << "shut";
}

// The input layer follows the cards that are open, the highest first.
TEST_F(RunScreenTest, TheInputLayerFollowsTheOpenCards) {
    CloseIntroduction();
    EXPECT_EQ(Global("warstwa"), 0);
    CInstance* card = PlainCard();
    play.Step();
    EXPECT_EQ(Global("warstwa"), 1);
    CInstance* item = CreateInstance(play, 16, 16, kSteakKnife);
    play.Step();
    EXPECT_EQ(Global("warstwa"), 2);
    CInstance* loading = CreateInstance(play, 0, 0, game_objects::o_loading);
    play.Step();
    EXPECT_EQ(Global("warstwa"), 3);
    for (CInstance* instance : {card, item, loading}) Destroy(instance);
    play.Step();
    EXPECT_EQ(Global("warstwa"), 0);
}

// A new run's start values 31 steps after the run is built: full stamina and reason, and on the
// hardest difficulty each stat one below its base.
TEST_F(RunScreenTest, TheNewRunsStartValuesAndTheHardestDifficulty) {
    const char* stats[] = {"strength", "dexterity", "perception", "knowledge", "charisma"};
    for (int difficulty : {2, 3}) {
        play.SetGlobal("difficulty", ZVRValue(difficulty));
        for (const char* stat : stats) play.SetGlobal(stat, ZVRValue(5));
        play.SetGlobal("body", ZVRValue(1));
        play.SetGlobal("sanity", ZVRValue(2));
        ZVAlarm(screen, 10) = 31;
        play.Step(31);
        EXPECT_EQ(Global("body"), Global("body_max")) << difficulty;
        EXPECT_EQ(Global("sanity"), Global("sanity_max")) << difficulty;
        for (const char* stat : stats) EXPECT_EQ(Global(stat), difficulty == 3 ? 4 : 5) << stat;
    }
}

// The limits that the pass every 10 steps gives, from the difficulty and what the run holds; each
// case starts from a run that holds nothing.
TEST_F(RunScreenTest, TheStatLimitsFollowTheRun) {
    CInstance* holder = play.Find(game_objects::_transl);
    ASSERT_NE(holder, nullptr);
    const ZVRValue backpack = play.Var(holder, "trnsl_backpack")[0];
    const ZVRValue robe = play.Var(holder, "trnsl_ritualrobe")[0];
    ASSERT_NE(Text(backpack), Text(robe)) << "the items are told apart by their names";
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, ZVRValue>> globals;
        const char* limit;
        double value;
    };
    const Case cases[] = {
        {"a trauma on difficulty 2", {{"difficulty", 2}, {"status_traumatized", 1}}, "sanity_max", 12},
        {"a trauma leaves stamina", {{"difficulty", 2}, {"status_traumatized", 1}}, "body_max", 13},
        {"brain damage on difficulty 2", {{"difficulty", 2}, {"status_braindamage", 1}}, "sanity_max", 14},
        {"the obsession on difficulty 0",
         {{"difficulty", 0}, {"status_mimisobsession", 1}},
         "sanity_max",
         16},
        {"the obsession leaves stamina", {{"difficulty", 0}, {"status_mimisobsession", 1}}, "body_max", 21},
        {"three exposed ribs on difficulty 1", {{"difficulty", 1}, {"status_exposedribs", 3}}, "body_max", 7},
        {"the backpack and three bonuses: 9, stored as 6",
         {{"item_acc_name", backpack},
          {"upgrade_reportersbag", 1},
          {"ally_campdog", 1},
          {"ally_aikosfriend", 1}},
         "maxitems",
         6},
        {"the backpack alone", {{"item_acc_name", backpack}}, "maxitems", 6},
        {"the reporter's bag alone", {{"upgrade_reportersbag", 1}}, "maxitems", 5},
        {"arcane grasp 2 with the ritual robe",
         {{"upgrade_arcanegrasp", 2}, {"item_sml_name", robe}},
         "maxspells",
         9},
        {"the robe as accessory gives nothing", {{"item_acc_name", robe}}, "maxspells", 4},
        {"funds below 0", {{"funds", -3}}, "funds", 0},
    };
    const ZVRValue nothing = play.Global("item_acc_name");
    for (const Case& c : cases) {
        for (const auto& [name, value] : c.globals) play.SetGlobal(name, value);
        play.Step(10);
        EXPECT_EQ(Global(c.limit), c.value) << c.what;
        for (const auto& [name, value] : c.globals) {
            const std::string global = name;
            play.SetGlobal(name,
                           global == "item_acc_name" || global == "item_sml_name" ? nothing : ZVRValue(0));
        }
    }
    // No bonus and the item-limit effect at 3: one item.
    ZVGlobal(g_VAR_duvo_effect)[4] = 3;
    play.Step(10);
    EXPECT_EQ(Global("maxitems"), 1);
}

// The possession perk's bonus follows the curses held, replacing itself; with the perk gone the
// last bonus stays; a stat below 1 brings doom to 100 in the same pass.
TEST_F(RunScreenTest, ThePossessionBonusAndTheAttributeDoomRule) {
    for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma"})
        play.SetGlobal(stat, ZVRValue(3));
    play.SetGlobal("upgrade_eldritchpossession", ZVRValue(1));
    play.SetGlobal("doom", ZVRValue(10));
    struct Case {
        double curses, strength;
    };
    for (const Case& c : {Case{2, 3}, Case{3, 4}, Case{5, 5}, Case{4, 4}, Case{19, 10}, Case{0, 3}}) {
        play.SetGlobal("active_curses", ZVRValue(c.curses));
        play.Step(10);
        EXPECT_EQ(Global("strength"), c.strength) << c.curses << " curses";
        EXPECT_EQ(Global("charisma"), c.strength) << c.curses << " curses";
    }
    play.SetGlobal("active_curses", ZVRValue(5));
    play.Step(10);
    play.SetGlobal("upgrade_eldritchpossession", ZVRValue(0));
    play.SetGlobal("active_curses", ZVRValue(0));
    play.Step(10);
    EXPECT_EQ(Global("strength"), 5) << "the bonus stays without the perk";
    EXPECT_EQ(Global("doom"), 10);
    play.SetGlobal("knowledge", ZVRValue(0));
    play.Step(10);
    EXPECT_EQ(Global("doom"), 100);
}

// Under the always-there status both maxima are 8 and a run out of stamina comes back, with a
// log line and 5 doom each time.
TEST_F(RunScreenTest, TheAlwaysThereStatusRevives) {
    CloseIntroduction();
    play.SetGlobal("status_alwaysthere", ZVRValue(1));
    play.SetGlobal("doom", ZVRValue(10));
    for (int revival = 1; revival <= 2; ++revival) {
        play.SetGlobal("body", ZVRValue(0));
        play.SetGlobal("sanity", ZVRValue(5));
        play.Step(10);
        EXPECT_EQ(Global("body"), 8);
        EXPECT_EQ(Global("sanity"), 5);
        EXPECT_EQ(Global("body_max"), 8);
        EXPECT_EQ(Global("sanity_max"), 8);
        EXPECT_EQ(Global("status_catscuriosity"), revival);
        EXPECT_EQ(Global("doom"), 10 + 5 * revival);
    }
    std::vector<std::string> logged = LogMessages(play);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "en ichi 9"), 2);
}

// The step's notices: stamina or reason at zero once until both are above zero again, enough
// experience for a level-up once per run; stamina above its maximum is cut.
TEST_F(RunScreenTest, TheStepsNoticesAndTheClamp) {
    CloseIntroduction();
    auto count = [&](const char* text) {
        std::vector<std::string> logged = LogMessages(play);
        return std::count(logged.begin(), logged.end(), text);
    };
    play.SetGlobal("body", ZVRValue(0));
    play.Step(3);
    EXPECT_EQ(count("en ui 154"), 1);
    EXPECT_EQ(count("en ui 155"), 1);
    play.SetGlobal("body", ZVRValue(100));
    play.Step();
    EXPECT_EQ(Global("body"), Global("body_max")) << "cut to the maximum";
    play.SetGlobal("sanity", ZVRValue(0));
    play.Step(2);
    EXPECT_EQ(count("en ui 154"), 2) << "the notice came back once both were above zero";

    play.SetGlobal("status_ominousletter", ZVRValue(1));
    play.SetGlobal("experience", ZVRValue(119));
    play.Step(2);
    EXPECT_EQ(count("en ui 156"), 0) << "the ominous letter asks for more than 119";
    play.SetGlobal("experience", ZVRValue(120));
    play.Step(2);
    EXPECT_EQ(count("en ui 156"), 1);
    play.SetGlobal("experience", ZVRValue(500));
    play.Step(2);
    EXPECT_EQ(count("en ui 156"), 1) << "once per run";
}

// While the rot lasts an equipped weapon comes off within 5 steps: its card returns to view and
// the unarmed attacks come back, with one log line. A weapon recorded without a card moves
// nothing else.
TEST_F(RunScreenTest, TheRotTakesTheWeaponOff) {
    CloseIntroduction();
    CInstance* card = CreateInstance(play, 16, -484, kSteakKnife);
    ASSERT_NE(card, nullptr);
    play.SetVar(card, "hidden", ZVRValue(1));
    play.SetGlobal("status_rot", ZVRValue(1));
    struct Case {
        const char* what;
        ZVRValue hidden;
        double cardY;
    };
    const double screenY = Number(play.Var(screen, "y"));
    for (const Case& c :
         {Case{"the weapon's card", ZVRValue(card->InstanceId()), 16},
          Case{"the run screen itself", ZVRValue(screen->InstanceId()), 16}, Case{"none", ZVRValue(0), 16}}) {
        play.SetGlobal("item_eq_name", ZVString("en item 12"));
        play.SetGlobal("item_hidden", c.hidden);
        size_t before = LogMessages(play).size();
        play.Step(5);
        EXPECT_EQ(Text(play.Global("item_eq_name")), "No Weapon") << c.what;
        EXPECT_EQ(Text(play.GlobalAt("item_eq_attack", 1)), "PUNCH") << c.what;
        EXPECT_EQ(Text(play.GlobalAt("item_eq_attack", 2)), "KICK") << c.what;
        EXPECT_EQ(Number(play.Var(card, "y")), c.cardY) << c.what;
        EXPECT_EQ(Number(play.Var(screen, "y")), screenY) << c.what;
        EXPECT_EQ(Number(play.Global("item_hidden")), 0) << c.what;
        EXPECT_EQ(LogMessages(play).size(), before + 1) << c.what;
        play.Step(10);
        EXPECT_EQ(LogMessages(play).size(), before + 1) << "no weapon, no more lines: " << c.what;
    }
    EXPECT_EQ(Number(play.Var(card, "hidden")), 0);
}

// Holding Q gives the run up on the 46th frame; a shorter hold does nothing, and the hold does not
// rise while the god's card or a selection is on screen.
TEST_F(RunScreenTest, TheGiveUpHold) {
    play.SetGlobal("can_load", ZVRValue(1));
    // During the introduction pages the hold works as on the sheet.
    play.HoldKey(kKeyQ);
    play.Step(45);
    EXPECT_NEAR(Var("death_timer"), 9, 1e-9);
    play.ReleaseKey(kKeyQ);
    play.Step();
    EXPECT_EQ(Var("death_timer"), 0);
    EXPECT_EQ(Number(play.Var(screen, "endscreen")), 0);
    EXPECT_EQ(EndgameChecks(), 0u);
    EXPECT_GT(play.Instances(game_objects::o_glitch).size(), 0u) << "the screen broke up";

    // The selections themselves are screens of their own with their own keys (Q on the character
    // screen takes the player back to the menu): the god's card stands for them here.
    for (int32_t blocker : {game_objects::cardgod_intro}) {
        CInstance* card = CreateInstance(play, 0, 0, blocker);
        // What the card's opener sets before its first frame.
        for (const char* name : {"god_image", "hh", "click", "tick"}) play.SetVar(card, name, ZVRValue(0));
        play.SetVar(card, "god_name", ZVString(""));
        play.HoldKey(kKeyQ);
        play.Step(50);
        EXPECT_EQ(Var("death_timer"), 0) << blocker;
        play.ReleaseKey(kKeyQ);
        play.Step();
        // What the card opened of the others goes with it.
        for (int32_t screen_object :
             {game_objects::cardgod_intro, game_objects::cardgod_character, game_objects::cardgod_godselect})
            for (CInstance* open : play.Instances(screen_object)) Destroy(open);
    }

    MeetEnemy5();
    play.HoldKey(kKeyQ);
    play.Step(45);
    EXPECT_EQ(Number(play.Var(screen, "endscreen")), 0);
    play.Step();
    EXPECT_EQ(Number(play.Var(screen, "endscreen")), 1);
    EXPECT_EQ(EndgameChecks(), 1u);
    EXPECT_TRUE(Enemy5Recorded()) << "the bookkeeping recorded the run";
    EXPECT_EQ(Global("can_load"), 0);
    EXPECT_EQ(Number(play.Var(screen, "shut")), 0) << "the step sees the end from the next step";
    play.Step(40);
    EXPECT_EQ(EndgameChecks(), 1u) << "holding on changes nothing";
    EXPECT_EQ(Var("death_timer"), 0);
    EXPECT_EQ(Number(play.Var(screen, "shut")), 1);
    EXPECT_EQ(Number(play.Var(screen, "endscreen_lock")), 0) << "released 30 steps on";
    play.ReleaseKey(kKeyQ);
    play.Step();
}

// In the demo set-up the hold leaves the run through alarm 9 instead of ending it.
TEST_F(RunScreenTest, TheDemoHoldLeavesTheRun) {
    play.SetGlobal("paxdemo", ZVRValue(1));
    play.SetGlobal("can_load", ZVRValue(1));
    play.SetGlobal("target_platform", ZVRValue(0));
    play.SetGlobal("debug", ZVRValue(0));
    play.SetGlobal("death_screen", ZVRValue(0));
    play.HoldKey(kKeyQ);
    play.Step(46);
    EXPECT_EQ(Number(play.Var(screen, "endscreen")), 0);
    EXPECT_EQ(EndgameChecks(), 0u);
    EXPECT_EQ(Global("can_load"), 1);
    play.ReleaseKey(kKeyQ);
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, 5), 0) << "back at the title menu";
}

// The level-up card as the player uses it: a perk and a stat chosen, "continue" pays the level;
// "reroll" draws a new card for 4 doom.
class LevelUpCardTest : public RunScreenTest {
protected:
    void SetUp() override {
        RunScreenTest::SetUp();
        CloseIntroduction();
        // The run's perks on offer as the run's set-up leaves them.
        std::vector<RValue> none;
        perks = ZVRValue(CallBuiltin("ds_list_create", none));
        OfferPerks();
        play.SetVar(play.Find(game_objects::overload), "available_upgrades", perks);
        play.SetGlobal("experience", ZVRValue(500));
    }
    // Three perk cards on offer (whose starts change no stat: the fresh meat, the morbid
    // inspiration and the haunting dreams).
    void OfferPerks() {
        std::vector<RValue> list = {perks};
        CallBuiltin("ds_list_clear", list);
        for (int perk : {0, 46, 77}) {
            std::vector<RValue> add = {perks, ZVRValue(perk)};
            CallBuiltin("ds_list_add", add);
        }
    }
    CInstance* OpenCard() {
        CInstance* card = CreateInstance(play, 0, 0, game_objects::o_cardupgrade);
        play.Step();
        return card;
    }
    double PerksOnOffer() {
        std::vector<RValue> list = {perks};
        return Number(CallBuiltin("ds_list_size", list));
    }
    ZVRValue perks;
};

// Confirming pays the level's cost and gives the stat: the cost follows the two statuses, the
// stamina and reason choices follow the difficulty.
TEST_F(LevelUpCardTest, ConfirmingPaysTheLevelAndGivesTheChoice) {
    struct Case {
        int difficulty, ominous, onTheRun;
        int32_t statY;
        const char* stat;
        double cost, gain;
    };
    const Case cases[] = {
        {0, 0, 0, 225, "body", 100, 5}, {0, 1, 0, 225, "body", 120, 5}, {0, 0, 1, 238, "sanity", 50, 5},
        {4, 0, 0, 225, "body", 100, 6}, {3, 0, 0, 225, "body", 100, 2}, {3, 0, 0, 133, "strength", 100, 1},
    };
    for (const Case& c : cases) {
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        play.SetGlobal("status_ominousletter", ZVRValue(c.ominous));
        play.SetGlobal("status_ontherun", ZVRValue(c.onTheRun));
        play.SetGlobal("body", ZVRValue(5));
        play.SetGlobal("sanity", ZVRValue(5));
        play.SetGlobal("experience", ZVRValue(500));
        OfferPerks();
        double level = Global("level"), before = Global(c.stat);
        CInstance* card = OpenCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Number(play.Var(screen, "upgraded")), 0) << "a card is open";
        ClickAt(80, 130);  // the second offer
        ClickAt(500, c.statY);
        std::string chosen = Text(play.Var(card, "chosen_name"));
        ClickAt(430, 270);  // continue
        EXPECT_TRUE(play.Instances(game_objects::o_cardupgrade).empty()) << c.stat;
        EXPECT_EQ(Global("experience"), 500 - c.cost) << c.ominous << c.onTheRun;
        EXPECT_EQ(Global("level"), level + 1);
        EXPECT_EQ(Global(c.stat), before + c.gain) << c.stat << " on difficulty " << c.difficulty;
        EXPECT_EQ(Number(play.Var(screen, "upgraded")), 1);
        std::vector<CInstance*> panels = play.Instances(game_objects::o_perk_small);
        ASSERT_FALSE(panels.empty());
        EXPECT_EQ(Text(play.Var(panels.back(), "spell_name")), chosen);
        EXPECT_EQ(PerksOnOffer(), 2) << "the perk leaves the offers";
    }
}

// Three rerolls cost 12 doom and change nothing else; "continue" without a stat keeps the card.
TEST_F(LevelUpCardTest, RerollsCostDoomAndAChoiceMissingKeepsTheCard) {
    play.SetGlobal("doom", ZVRValue(10));
    OpenCard();
    for (int reroll = 0; reroll < 3; ++reroll) ClickAt(260, 142);
    EXPECT_EQ(Global("doom"), 22);
    EXPECT_EQ(play.Instances(game_objects::o_cardupgrade).size(), 1u);
    EXPECT_EQ(Global("experience"), 500);
    EXPECT_EQ(Global("level"), 1);
    ClickAt(80, 40);
    ClickAt(430, 270);
    ASSERT_EQ(play.Instances(game_objects::o_cardupgrade).size(), 1u) << "no stat chosen";
    EXPECT_EQ(Global("experience"), 500);
    const double perception = Global("perception");
    ClickAt(500, 160);  // perception
    ClickAt(430, 270);
    EXPECT_TRUE(play.Instances(game_objects::o_cardupgrade).empty());
    EXPECT_EQ(Global("perception"), perception + 1);
}

// The standing checks every 30 steps: the no-cigarettes challenge takes the cigarette cards, an
// achievement of a state held is granted once, the lone perk's bonus follows the allies.
TEST_F(RunScreenTest, TheStandingChecksEvery30Steps) {
    CloseIntroduction();
    CInstance* holder = play.Find(game_objects::_transl);
    const ZVRValue names[] = {
        play.Var(holder, "trnsl_cigarettes")[0], play.Var(holder, "trnsl_cigarettes")[0],
        play.Var(holder, "trnsl_foreigncigarettes")[0], play.Var(holder, "trnsl_torch")[0]};
    for (const ZVRValue& name : names)
        play.SetVar(CreateInstance(play, 0, 0, game_objects::o_item_small), "spell_name", name);
    play.SetGlobal("challenge", ZVRValue(2));
    play.SetGlobal("cigarettes", ZVRValue(4));
    NewLogMessages logged(play);
    play.Step(30);
    EXPECT_EQ(Global("cigarettes"), 0);
    ASSERT_EQ(play.Instances(game_objects::o_item_small).size(), 1u) << "the torch stays";
    EXPECT_EQ(Text(play.Var(play.Instances(game_objects::o_item_small)[0], "spell_name")), Text(names[3]));
    std::vector<std::string> told = logged.Take();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told.back(), "en small 589");

    play.SetGlobal("challenge", ZVRValue(0));
    for (auto [cigarettes, granted] : {std::pair{29, ""}, std::pair{30, "yes"}}) {
        play.SetGlobal("cigarettes", ZVRValue(cigarettes));
        play.Step(30);
        EXPECT_EQ(Text(play.GlobalAt("achiev", 1, 1)), granted) << cigarettes;
    }
    logged.Take();
    play.Step(30);
    EXPECT_EQ(logged.Take().size(), 0u) << "granted once";

    const char* stats[] = {"strength", "dexterity", "perception", "knowledge", "charisma"};
    std::map<std::string, double> investigator;
    for (const char* name : stats) investigator[name] = Global(name);
    play.SetGlobal("upgrade_onyourown", ZVRValue(1));
    for (auto [allies, bonus] : {std::pair{0, 1}, std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 1}}) {
        play.SetGlobal("allies", ZVRValue(allies));
        play.Step(30);
        for (const char* name : stats)
            EXPECT_EQ(Global(name), investigator[name] + bonus) << name << " with " << allies << " allies";
    }
}

// The priest's faith moves between bands, each move with its effect on dexterity and strength;
// the band enters both maxima.
TEST_F(RunScreenTest, ThePriestsFaithBands) {
    play.SetGlobal("char_portrait", ZVRValue(154));
    struct Case {
        double faith, band, dexterity, strength;
    };
    const Case runs[][5] = {
        {{3, 1, 3, 3}, {7, 2, 4, 3}, {4, 1, 3, 3}, {0, 0, 3, 3}, {7, 2, 4, 3}},
        {{-2, -1, 3, 3}, {2, 1, 3, 3}, {-8, -2, 3, 4}, {8, 2, 4, 3}, {100, 2, 4, 3}},
    };
    for (const auto& run : runs) {
        play.SetVar(screen, "priest_check_faith", ZVRValue(0));
        play.SetGlobal("dexterity", ZVRValue(3));
        play.SetGlobal("strength", ZVRValue(3));
        for (const Case& c : run) {
            play.SetGlobal("gary_faith", ZVRValue(c.faith));
            play.Step(30);
            EXPECT_EQ(Var("faith_health"), c.band) << c.faith;
            EXPECT_EQ(Global("dexterity"), c.dexterity) << c.faith;
            EXPECT_EQ(Global("strength"), c.strength) << c.faith;
        }
    }
    play.SetGlobal("difficulty", ZVRValue(2));
    play.Step(10);
    EXPECT_EQ(Global("body_max"), 13 + 2) << "band 2 in the maximum";
}

// Old god 1's gaze costs each stat 1 at every 21 doom, several steps in one pass.
TEST_F(RunScreenTest, TheGazeOfOldGodOne) {
    play.SetGlobal("zhectast_gaze", ZVRValue(0));
    for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma"})
        play.SetGlobal(stat, ZVRValue(3));
    for (auto [god, doom, gaze] :
         {std::tuple{2, 130, 0}, std::tuple{1, 20, 0}, std::tuple{1, 50, 2}, std::tuple{1, 130, 6}}) {
        play.SetGlobal("chosen_god", ZVRValue(god));
        play.SetGlobal("doom", ZVRValue(doom));
        play.Step(30);
        EXPECT_EQ(Global("zhectast_gaze"), gaze) << god << " " << doom;
        EXPECT_EQ(Global("perception"), 3 - gaze) << god << " " << doom;
    }
}

// The items and spells tabs: the basic panel's experience figure opens the level-up card or logs the
// refusal, its prompt can be dismissed, and a slot press closes the open cards.
class SheetTabsTest : public LevelUpCardTest {
protected:
    void SetUp() override {
        LevelUpCardTest::SetUp();
        for (const char* global : {"items", "number_of_spells", "start_bonus"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("ritual_active", ZVString(""));
        play.SetGlobal("ouioui", ZVString(""));
        holder = play.Find(game_objects::_transl);
    }
    CInstance* holder = nullptr;
};

TEST_F(SheetTabsTest, TheExperienceFigureOpensTheLevelUpCardOrRefuses) {
    const std::string refusal = Text(play.Var(holder, "trnsl_add_other")[1]);
    struct Case {
        const char* tab;
        int32_t tabX;
        double experience, ominous;
        bool opens;
    };
    const Case cases[] = {{"ITEMS", 10, 99, 0, false},
                          {"ITEMS", 10, 100, 0, true},
                          {"SPELLS", 30, 119, 1, false},
                          {"SPELLS", 30, 120, 1, true}};
    for (const Case& c : cases) {
        ClickAt(kScreenX + c.tabX, 308);
        ASSERT_EQ(Text(play.Var(screen, "tab")), c.tab);
        play.SetGlobal("experience", ZVRValue(c.experience));
        play.SetGlobal("status_ominousletter", ZVRValue(c.ominous));
        std::vector<std::string> before = LogMessages(play);
        ClickAt(kScreenX + 140, 27);
        std::vector<std::string> after = LogMessages(play);
        EXPECT_EQ(play.Instances(game_objects::o_cardupgrade).size(), c.opens ? 1u : 0u)
            << c.tab << " " << c.experience;
        EXPECT_EQ(std::count(after.begin(), after.end(), refusal),
                  std::count(before.begin(), before.end(), refusal) + (c.opens ? 0 : 1))
            << c.tab << " " << c.experience;
        if (!c.opens) continue;
        // The card takes the level's cost.
        ClickAt(80, 40);
        ClickAt(500, 133);
        ClickAt(430, 270);
        EXPECT_EQ(Global("experience"), 0) << c.tab;
    }
}

TEST_F(SheetTabsTest, ThePromptCanBeDismissedUntilTheNextLevel) {
    play.SetGlobal("experience", ZVRValue(150));
    play.Step();
    EXPECT_EQ(Number(play.Var(screen, "upgraded")), 1);
    ClickAt(kScreenX - 10, 9);  // the prompt's close button
    EXPECT_EQ(Number(play.Var(screen, "upgraded")), 0);
    play.SetGlobal("experience", ZVRValue(300));
    play.Step(2);
    EXPECT_EQ(Number(play.Var(screen, "upgraded")), 0) << "more experience does not bring it back";
    ClickAt(kScreenX + 140, 27);
    ASSERT_EQ(play.Instances(game_objects::o_cardupgrade).size(), 1u) << "the figure still opens the card";
}

// A slot press closes the open cards and looks the slot's item up; while a readable item's page is
// open it only takes the name.
TEST_F(SheetTabsTest, ASlotPressClosesTheOpenCards) {
    play.SetGlobal("item_acc_name", ZVString("en item 3"));
    CreateInstance(play, 16, 16, kSteakKnife);
    // The page stays open once the run's mysteries are chosen; hidden here, with the click state of a card.
    play.SetGlobal("mysteries_chosen", ZVRValue(true));
    CInstance* page = CreateInstance(play, 0, 0, game_objects::itm_161_mimislittleproject);
    play.SetVar(page, "visible", ZVRValue(false));
    RunScript(vql_Script_click_init, page);
    ClickAt(kScreenX + 90, 130);  // the accessory line
    EXPECT_EQ(Text(play.Var(screen, "spell_name")), "en item 3");
    EXPECT_EQ(play.Instances(kSteakKnife).size(), 1u) << "the page keeps the card open";
    Destroy(page);
    ClickAt(kScreenX + 90, 116);  // the weapon line
    EXPECT_EQ(Text(play.Var(screen, "spell_name")), Text(play.Global("item_eq_name")));
    EXPECT_TRUE(play.Instances(kSteakKnife).empty());
}

// Every tab draws in every state a run can be in without a script error.
TEST_F(SheetTabsTest, TheTabsDrawInEveryState) {
    play.SetGlobal("ritual_active", ZVString("en spell 4"));
    play.SetGlobal("town_burned", ZVRValue(1));
    play.SetGlobal("townstatus_count", ZVRValue(6));
    play.SetGlobal("downtown_fanlist_enemy", ZVRValue(0));
    play.SetGlobal("back_name", ZVString("en cha 3"));
    play.SetGlobal("seedword", ZVString("seed"));
    play.SetGlobal("achievement_track", ZVArray({ZVString(""), ZVString("en add 1"), ZVString("")}));
    for (const char* name : {"nazwa", "skill_nazwa", "skill_text"})
        play.SetVar(screen, name, ZVString("en god#1"));
    play.SetVar(screen, "god_image", ZVRValue(0));
    play.SetVar(screen, "image", ZVRValue(3));
    for (int32_t tabX : {10, 30, 50, 70, 90, 110, 130})
        for (int language : {0, 1, 6})
            for (int bonus : {0, 13})
                for (int heiress : {0, 1}) {
                    ClickAt(kScreenX + tabX, 308);
                    play.SetGlobal("language", ZVRValue(language));
                    play.SetGlobal("start_bonus", ZVRValue(bonus));
                    play.SetGlobal("difficulty", ZVRValue(3));
                    play.SetGlobal("debug", ZVRValue(heiress));
                    ZVGlobal(g_VAR_heiress)[1] = heiress;
                    play.SetGlobal("body", play.Global("body_max"));
                    play.SetVar(screen, "stamina_shake", ZVRValue(2));
                    play.Step(2);
                    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
                }
    play.SetGlobal("language", ZVRValue(0));
    play.SetGlobal("debug", ZVRValue(0));
}

// The game tab's buttons: "levelup" opens the card or logs the refusal, "fulllog" opens the log.
TEST_F(SheetTabsTest, TheGameTabsButtons) {
    ClickAt(kScreenX + 110, 308);
    ASSERT_EQ(Text(play.Var(screen, "tab")), "GAME");
    const std::string refusal = Text(play.Var(holder, "e00_text")[9]);
    play.SetGlobal("status_ontherun", ZVRValue(1));
    play.SetGlobal("experience", ZVRValue(49));
    ClickAt(kScreenX + 40, 207);
    EXPECT_EQ(LogMessages(play).back(), refusal);
    EXPECT_TRUE(play.Instances(game_objects::o_cardupgrade).empty());
    play.SetGlobal("experience", ZVRValue(50));
    ClickAt(kScreenX + 40, 207);
    EXPECT_EQ(play.Instances(game_objects::o_cardupgrade).size(), 1u) << "on the run a level costs 50";
    Destroy(play.Instances(game_objects::o_cardupgrade)[0]);
    ClickAt(kScreenX + 40, 85);
    EXPECT_EQ(play.Instances(game_objects::o_log).size(), 1u);
    EXPECT_EQ(Text(play.Var(screen, "texta")).find(Text(play.Global("back_name")) + "\r\n"), 0u)
        << "the background's name first";
}

// The options tab: settings change at a press, the palette stops at its ends, and leaving the run
// takes a second press, which a tab switch disarms.
TEST_F(SheetTabsTest, TheOptionsTab) {
    for (const char* global :
         {"screen_full", "fullscreen_stretch", "display_math_event", "fullscreen_display"})
        play.SetGlobal(global, ZVRValue(0));
    play.SetGlobal("screen_scale", ZVRValue(2));
    play.SetGlobal("bit_ini", ZVRValue(1));
    play.SetGlobal("my_palette", ZVRValue(1));
    play.SetGlobal("volume_ini", ZVRValue(0.35));
    play.SetGlobal("sfxvolume_ini", ZVRValue(0.15));
    ClickAt(kScreenX + 150, 308);
    ASSERT_EQ(Text(play.Var(screen, "tab")), "OPTIONS");
    struct Case {
        int32_t x, y;
        const char* global;
        double value;
    };
    // Full screen and the stretched layout are set back at once: the window they make maps the
    // presses elsewhere.
    const Case cases[] = {
        {60, 56, "volume_ini", 0},
        {73, 56, "volume_ini", 0.1},
        {60, 80, "sfxvolume_ini", 0},
        {73, 80, "sfxvolume_ini", 0.15},
        {140, 104, "screen_scale", 3},
        {60, 104, "display_math_event", 1},
        {60, 104, "display_math_event", 0},
        {60, 128, "screen_full", 1},
        {73, 128, "fullscreen_display", 1},
        {86, 128, "fullscreen_display", 0},
        {140, 128, "display_ui_plus", 1},
        {73, 152, "my_palette", 1},
        {86, 152, "my_palette", 2},
        {99, 152, "my_palette", 73},
        {86, 152, "my_palette", 73},
        {60, 152, "my_palette", 1},
        {73, 176, "bit_ini", 2},
        {140, 152, "fullscreen_stretch", 1},
    };
    for (const Case& c : cases) {
        ClickAt(kScreenX + c.x, c.y);
        EXPECT_NEAR(Global(c.global), c.value, 1e-9) << c.global << " at " << c.x << ", " << c.y;
        if (std::string(c.global) == "screen_full" || std::string(c.global) == "fullscreen_stretch") {
            play.SetGlobal(c.global, ZVRValue(0));
            RunScript(vql_Script_screen_check, g_GlobalObjects.global);
        }
    }
    play.SetGlobal("display_ui_plus", ZVRValue(0));

    ClickAt(kScreenX + 90, 29);
    EXPECT_EQ(Number(play.Var(screen, "clicked_exit")), 1);
    EXPECT_EQ(Number(play.Var(screen, "endscreen")), 0);
    ClickAt(kScreenX + 10, 308);
    ClickAt(kScreenX + 150, 308);
    ClickAt(kScreenX + 90, 29);
    EXPECT_EQ(Number(play.Var(screen, "endscreen")), 0) << "the tab switch disarmed the exit";
    MeetEnemy5();
    ClickAt(kScreenX + 90, 29);
    EXPECT_EQ(Number(play.Var(screen, "endscreen")), 1);
    EXPECT_EQ(EndgameChecks(), 1u);
    EXPECT_TRUE(Enemy5Recorded()) << "the bookkeeping recorded the run";
    ClickAt(kScreenX + 90, 29);
    play.Step(2);
    EXPECT_EQ(EndgameChecks(), 1u) << "the shut screen takes no press";
}
