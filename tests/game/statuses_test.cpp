// Statuses and perks as the player meets them in a run the run fixture started: every status card
// gained and lost leaves the run as it found it, the discards charge their price, a level-up offers
// perks from the offer list and takes the chosen one out of it, the perks' flags and one-time
// changes, the allies' portrait slots, and the names a custom status may carry.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/inventory/inventory.h"
#include "game/statuses/statuses.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_room.h"
#include "tests/game/tracked_globals.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr double kScreenX = 512;
constexpr int32_t kStatusesSpellsMarker = 672105;

// The status card objects of the development data: index and name.
std::vector<std::pair<int32_t, std::string>> StatusCardObjects() {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/data/devdata/objects.tsv");
    std::vector<std::pair<int32_t, std::string>> cards;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        std::string index, name, parent;
        std::getline(cells, index, '\t');
        std::getline(cells, name, '\t');
        std::getline(cells, parent, '\t');
        // A custom mystery's two cards (stat_xxx_) take their effects from its file.
        if (parent == "o_status_card" && name.rfind("stat_", 0) == 0 && name.rfind("stat_xxx_", 0) != 0)
            cards.emplace_back(std::stoi(index), name);
    }
    return cards;
}
}  // namespace

class StatusesTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        granter = play.Find(game_objects::o_newgod);
        ASSERT_NE(granter, nullptr);
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
            play.SetGlobal(stat, ZVRValue(5));
        play.SetGlobal("doom", ZVRValue(5));
        play.SetGlobal("body", ZVRValue(8));
        play.SetGlobal("sanity", ZVRValue(8));
        play.SetGlobal("zal_active",
                       ZVArray({ZVRValue(99), ZVRValue(99), ZVRValue(99), ZVRValue(99), ZVRValue(99)}));
        for (const auto& [index, name] : StatusCardObjects()) tracked.insert("status_" + name.substr(9));
        for (const char* global :
             {"strength", "dexterity", "perception", "knowledge", "charisma", "luck", "sanity_mod",
              "body_mod", "maxstamina_mod", "experience", "active_injuries", "active_curses",
              "treatment_hastyaid", "treatment_badlybruised", "treatment_bloodloss"})
            tracked.insert(global);
    }
    double Global(const std::string& name) const { return Number(play.Global(name.c_str())); }
    // The tracked globals as they stand.
    std::map<std::string, double> Globals() const { return GlobalValues(play, tracked); }
    std::map<std::string, double> Changes(const std::map<std::string, double>& before) const {
        return GlobalChanges(play, tracked, before);
    }
    // The status given as the game gives one (by its card object), its row started.
    CInstance* Give(int32_t card) {
        std::vector<CInstance*> before = play.Instances(game_objects::o_status_small);
        RunScript(vql_Script_newcard_status, granter, {ZVRValue(card)});
        play.Step();
        for (CInstance* row : play.Instances(game_objects::o_status_small))
            if (std::find(before.begin(), before.end(), row) == before.end()) return row;
        return nullptr;
    }
    // The status named `name` given as a custom card gives one (by its shown name).
    CInstance* GiveNamed(const std::string& name) {
        RunScript(vql_Script_newcard_status_fromname, granter, {ZVString(name)});
        std::vector<CInstance*> rows = play.Instances(game_objects::o_status_small);
        play.Step();
        return rows.empty() ? nullptr : rows.back();
    }
    void Lose(CInstance* row) {
        ZVRValue id(row->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    CInstance* granter = nullptr;
    std::set<std::string> tracked;
};

// Every status card gained and then lost: its row changes the run while it lasts (the cards without
// an effect change nothing), and its end returns every stat, term, counter and flag to where it was.
TEST_F(StatusesTest, EveryStatusGainedAndLostReturnsTheRunToItsBaseline) {
    // The cards whose rows change nothing here; the rot's row raises its own lasting flag.
    const std::set<std::string> kNoEffect = {"stat_043_collapsedlung", "stat_057_catscuriosity",
                                             "stat_059_miseryparasite", "stat_h01_rot"};
    std::vector<std::pair<int32_t, std::string>> cards = StatusCardObjects();
    ASSERT_EQ(cards.size(), 64u);
    EXPECT_EQ(ZVInt(play.Global("tebrakol")[4]), kStatusesSpellsMarker) << "the content pack is on";
    play.SetGlobal("content_heiress", ZVRValue(297460));
    for (const auto& [card, object] : cards) {
        // The nicotine rows swap for each other by the cigarettes carried: keep each as it is.
        play.SetGlobal("cigarettes", ZVRValue(object == "stat_034_nicotinerush" ? 1 : 0));
        const std::map<std::string, double> baseline = Globals();
        CInstance* row = Give(card);
        ASSERT_NE(row, nullptr) << object;
        std::map<std::string, double> held = Changes(baseline);
        if (object == "stat_h01_rot") {
            EXPECT_EQ(held, (std::map<std::string, double>{{"status_rot", 1}}));
        } else if (kNoEffect.count(object)) {
            EXPECT_TRUE(held.empty()) << object << " changes " << held.begin()->first;
        } else {
            EXPECT_FALSE(held.empty()) << object << " changes nothing";
        }
        Lose(row);
        play.Step();
        // The rot's row keeps its flag raised after its end.
        if (object == "stat_h01_rot") play.SetGlobal("status_rot", ZVRValue(baseline.at("status_rot")));
        EXPECT_EQ(Changes(baseline), (std::map<std::string, double>{})) << object << " is not taken back";
    }
}

// What some statuses do while held, change by change.
TEST_F(StatusesTest, WhatAStatusDoesWhileHeld) {
    struct Case {
        int32_t card;
        std::map<std::string, double> held;
    };
    const Case cases[] = {
        {716,  // the hangover: five stats down by 1
         {{"strength", -1},
          {"dexterity", -1},
          {"perception", -1},
          {"charisma", -1},
          {"knowledge", -1},
          {"active_injuries", 1},
          {"status_hangover", 1}}},
        {604, {{"sanity_mod", 4}, {"status_ghastlypresence", 1}}},  // the ghastly presence
        {71, {{"perception", -1}, {"active_curses", 2}, {"status_hallucination", 1}}},
        {56, {{"dexterity", -2}, {"active_curses", 2}, {"status_flashbacks", 1}}},
        {293, {{"body_mod", -1}, {"active_injuries", 1}}},  // the dislocated shoulder: no flag
    };
    for (const Case& c : cases) {
        const std::map<std::string, double> baseline = Globals();
        CInstance* row = Give(c.card);
        ASSERT_NE(row, nullptr) << c.card;
        EXPECT_EQ(Changes(baseline), c.held) << c.card;
        Lose(row);
        play.Step();
        EXPECT_TRUE(Changes(baseline).empty()) << c.card;
    }
    // The mind wipe takes 100 experience whatever there is, and gives it back.
    play.SetGlobal("experience", ZVRValue(30));
    CInstance* wipe = Give(173);
    EXPECT_EQ(Global("experience"), -70);
    Lose(wipe);
    EXPECT_EQ(Global("experience"), 30);
}

// Two rows of one status count 2, then 1, then 0 (two bruises' strength comes back one point at
// each end); the obsession's flag is 0 as soon as the first
// of two rows ends; the mayhem's start resets the milestones and its end leaves them.
TEST_F(StatusesTest, TwoRowsOfOneStatus) {
    CInstance* first = Give(717);
    CInstance* second = Give(717);
    EXPECT_EQ(Global("status_concussion"), 2);
    Lose(first);
    EXPECT_EQ(Global("status_concussion"), 1);
    Lose(second);
    EXPECT_EQ(Global("status_concussion"), 0);

    // Two badly bruised treatments: each counts and costs its point of strength, and each end gives
    // its own back.
    first = Give(card_objects::treat_003_badlybruised);
    second = Give(card_objects::treat_003_badlybruised);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Global("treatment_badlybruised"), 2);
    EXPECT_EQ(Global("strength"), 3);
    Lose(second);
    EXPECT_EQ(Global("treatment_badlybruised"), 1);
    EXPECT_EQ(Global("strength"), 4);
    Lose(first);
    EXPECT_EQ(Global("treatment_badlybruised"), 0);
    EXPECT_EQ(Global("strength"), 5);

    first = Give(761);
    second = Give(761);
    EXPECT_EQ(Global("status_mimisobsession"), 1);
    Lose(first);
    EXPECT_EQ(Global("status_mimisobsession"), 0) << "the first end clears the flag";
    Lose(second);
    EXPECT_EQ(Global("status_mimisobsession"), 0);

    play.SetGlobal("milestone_milestone",
                   ZVArray({ZVRValue(true), ZVRValue(true), ZVRValue(false), ZVRValue(true)}));
    CInstance* mayhem = Give(759);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Number(play.Global("milestone_milestone")[i]), 0) << i;
    EXPECT_EQ(Global("status_mayhem"), 1);
    play.SetGlobal("milestone_milestone",
                   ZVArray({ZVRValue(true), ZVRValue(false), ZVRValue(false), ZVRValue(false)}));
    Lose(mayhem);
    EXPECT_EQ(Global("status_mayhem"), 0);
    EXPECT_EQ(Number(play.Global("milestone_milestone")[0]), 1) << "the end leaves the milestones";
}

// The content packs' statuses work only while their pack is on: with it off their rows change
// nothing (their names are not even compared).
TEST_F(StatusesTest, AContentPacksStatusesNeedThePack) {
    const std::string frenzy = Record("trnsl_bloodfrenzy", 0), run = Record("trnsl_stat_ontherun", 0);
    play.SetGlobal("content_heiress", ZVRValue(0));
    std::map<std::string, double> baseline = Globals();
    CInstance* row = GiveNamed(run);
    EXPECT_TRUE(Changes(baseline).empty()) << "on the run without the heiress's pack";
    Lose(row);
    play.SetGlobal("content_heiress", ZVRValue(297460));
    row = GiveNamed(run);
    EXPECT_EQ(Global("status_ontherun"), 1);
    Lose(row);
    play.SetGlobal("tebrakol", ZVArray({ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0)}));
    baseline = Globals();
    row = GiveNamed(frenzy);
    EXPECT_TRUE(Changes(baseline).empty()) << "the blood frenzy without its pack";
    Lose(row);
}

// A custom status whose shown name is a built-in status's gets that status's effects (the effects
// go by the shown name); names far longer than a row, or holding "#", a quote, CR or LF, are
// drawn in the list and opened and lost without effect.
class StatusNamesTest : public StatusesTest {};

TEST_F(StatusNamesTest, ACustomStatusGoesByItsShownName) {
    std::map<std::string, double> baseline = Globals();
    CInstance* row = GiveNamed(Record("trnsl_hangover", 0));
    EXPECT_EQ(Changes(baseline).at("strength"), -1);
    EXPECT_EQ(Changes(baseline).at("status_hangover"), 1);
    Lose(row);
    EXPECT_TRUE(Changes(baseline).empty());

    const std::string names[] = {std::string(10000, 'x'), "two#lines", "a \"quoted\" name", "cr\rlf\n",
                                 Record("trnsl_hangover", 0) + " "};
    for (const std::string& name : names) {
        baseline = Globals();
        row = GiveNamed(name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(play.Var(row, "spell_name")), name);
        play.Step(3);
        vql_Object_o_status_small_Alarm_1(row, row);  // the row selected: no card has its name
        play.Step(2);
        EXPECT_EQ(ZVVQL_instance_number(g_GlobalObjects.global, g_GlobalObjects.global,
                                        game_objects::o_status_card),
                  0);
        Lose(row);
        play.Step();
        EXPECT_TRUE(Changes(baseline).empty()) << name.substr(0, 20);
    }
}

// The discards: opened from its row, the card's "discard" charges the price, ends the status and
// closes the card in one frame; nothing bounds the price; the trade-show demo offers no discard.
class DiscardTest : public StatusesTest {
protected:
    // The status's card opened as the player opens it: a press on its row in the status list.
    CInstance* Open(CInstance* row, int32_t card) {
        play.Step(3);
        PressAt(Number(play.Var(row, "x")) + 8, Number(play.Var(row, "y")) + 6);
        if (!WaitFor(
                [&] {
                    return ZVVQL_instance_number(g_GlobalObjects.global, g_GlobalObjects.global,
                                                 game_objects::o_status_card) > 0;
                },
                "the card opens"))
            return nullptr;
        play.Step(2);
        std::vector<CInstance*> open = play.Instances(card);
        return open.empty() ? nullptr : open.front();
    }
};

TEST_F(DiscardTest, ADiscardChargesItsPrice) {
    struct Case {
        int32_t card;
        int god, onTheRun;
        double body, sanity, doom, heiress;  // the changes
    };
    const Case cases[] = {
        {875, 4, 0, -3, 0, 0, 0},  // the blood frenzy: 3 STAMINA, from 2 to -1
        {173, 7, 0, 0, -3, 2, 0},  // the mind wipe under old god 7: 3 REASON and 2 doom
        {293, 7, 0, 0, -2, 1, 0},  // the dislocated shoulder there: 2 REASON and 1 doom
        {107, 4, 0, -3, 0, 0, 0},  // the fungal growth
        {56, 4, 1, 0, 0, 4, 4},    // the flashbacks on the run: 4 doom, also to the run's count
    };
    for (const Case& c : cases) {
        play.SetGlobal("body", ZVRValue(2));
        play.SetGlobal("sanity", ZVRValue(8));
        play.SetGlobal("doom", ZVRValue(5));
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("kturufu_reason", ZVRValue(0));  // as old god 7's start leaves it
        play.SetGlobal("status_ontherun", ZVRValue(c.onTheRun));
        const double heiress = Number(play.Global("heiress")[0]);
        CInstance* row = Give(c.card);
        ASSERT_NE(row, nullptr) << c.card;
        const std::string name = Text(play.Var(row, "spell_name"));
        CInstance* card = Open(row, c.card);
        ASSERT_NE(card, nullptr) << c.card;
        ASSERT_TRUE(PressButton("discard")) << c.card;
        play.Step();
        EXPECT_EQ(Global("body"), 2 + c.body) << c.card;
        EXPECT_EQ(Global("sanity"), 8 + c.sanity) << c.card;
        EXPECT_EQ(Global("doom"), 5 + c.doom) << c.card;
        EXPECT_EQ(Number(play.Global("heiress")[0]), heiress + c.heiress) << c.card;
        EXPECT_EQ(ZVVQL_instance_number(g_GlobalObjects.global, g_GlobalObjects.global,
                                        game_objects::o_status_card),
                  0)
            << c.card;
        for (CInstance* left : play.Instances(game_objects::o_status_small))
            EXPECT_NE(Text(play.Var(left, "spell_name")), name) << c.card << " is still held";
    }
}

TEST_F(DiscardTest, TheTradeShowDemoOffersNoDiscard) {
    CInstance* row = Give(875);
    ASSERT_NE(Open(row, 875), nullptr);
    EXPECT_TRUE(Button("discard").has_value());
    play.SetGlobal("paxdemo", ZVRValue(1));
    play.Step(2);
    EXPECT_FALSE(Button("discard").has_value());
    play.Step(2);
    EXPECT_EQ(Global("status_bloodfrenzy"), 1);
}

// The allies' portrait slots: the named ally's portrait leaves its slots and the later ones move up;
// a slot a portrait has just moved into is not tested again.
TEST_F(StatusesTest, AnAllysPortraitLeavesItsSlots) {
    struct Case {
        std::vector<int> slots;
        const char* name;
        int portrait;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{8, 23, 24, 0, 0}, "ally", 8, {23, 24, 0, 0, 0}},
        {{8, 23, 24, 0, 0}, "ally", 24, {8, 23, 0, 0, 0}},
        {{8, 23, 24, 25, 26}, "ally", 24, {8, 23, 25, 26, 0}},
        {{8, 23, 24, 25, 26}, "ally", 26, {8, 23, 24, 25, 0}},
        {{8, 23, 24, 0, 0}, "ally", 99, {8, 23, 24, 0, 0}},
        {{8, 23, 24, 0, 0}, "other", 8, {8, 23, 24, 0, 0}},
        {{8, 23, 8, 0, 0}, "ally", 8, {23, 0, 0, 0, 0}},
        {{8, 8, 23, 0, 0}, "ally", 8, {8, 23, 0, 0, 0}},
        {{8, 8, 8, 8, 8}, "ally", 8, {8, 8, 0, 0, 0}},
        {{8, 0, 23, 0, 0}, "ally", 0, {8, 23, 0, 0, 0}},
    };
    play.SetVar(granter, "spell_name", ZVString("ally"));
    for (const Case& c : cases) {
        // Element 0 and element 6, beyond the five slots, are never read or moved.
        play.SetGlobal(
            "ally", ZVArray({ZVRValue(-1), ZVRValue(c.slots[0]), ZVRValue(c.slots[1]), ZVRValue(c.slots[2]),
                             ZVRValue(c.slots[3]), ZVRValue(c.slots[4]), ZVRValue(77)}));
        RunScript(vql_Script_status_removechibi, granter, {ZVString(c.name), ZVRValue(c.portrait)});
        std::vector<int> after;
        for (int k = 1; k <= 5; ++k) after.push_back(ZVInt(play.Global("ally")[k]));
        EXPECT_EQ(after, c.after) << c.name << " " << c.portrait;
        EXPECT_EQ(ZVInt(play.Global("ally")[0]), -1);
        EXPECT_EQ(ZVInt(play.Global("ally")[6]), 77);
    }
}

// The perks' effects at the start of their rows: the flag raised (hard knock's set to 1) and the
// one-time changes; the end takes nothing back; the filler perk and a status change nothing.
TEST_F(StatusesTest, APerksRowRaisesItsFlagAndGivesItsChanges) {
    struct Case {
        int perk, rows;
        std::map<std::string, double> changes;
    };
    const Case cases[] = {
        {29, 1, {{"upgrade_folklorestudies", 1}, {"knowledge", 1}}},
        {50, 2, {{"upgrade_onyourown", 2}}},
        {51, 2, {{"upgrade_hardknock", 1}}},
        {61, 1, {{"upgrade_predestined", 1}, {"sanity", 2}}},
        {62, 1, {{"upgrade_unrelenting", 1}, {"body", 2}}},
        {67, 1, {{"upgrade_elusive", 1}, {"doom", -5}}},
        {68, 1, {{"upgrade_testofwill", 1}, {"knowledge", 2}, {"doom", 2}}},
        {69, 1, {{"upgrade_escapee", 1}, {"dexterity", 2}, {"doom", 2}}},
        {66, 1, {{"upgrade_wingingit", 1}}},
        {13, 1, {{"upgrade_contract", 1}}},
        {33, 1, {}},
    };
    for (const char* global :
         {"sanity", "body", "doom", "upgrade_folklorestudies", "upgrade_onyourown", "upgrade_hardknock",
          "upgrade_predestined", "upgrade_unrelenting", "upgrade_elusive", "upgrade_testofwill",
          "upgrade_escapee", "upgrade_wingingit", "upgrade_contract"})
        tracked.insert(global);
    play.SetGlobal("doom", ZVRValue(30));
    play.SetGlobal("sanity_max", ZVRValue(20));
    play.SetGlobal("body_max", ZVRValue(20));
    for (const Case& c : cases) {
        const std::map<std::string, double> baseline = Globals();
        std::vector<CInstance*> rows;
        for (int i = 0; i < c.rows; ++i) {
            CInstance* row = CreateInstance(play, kScreenX + 57, 0, game_objects::o_perk_small);
            play.SetVar(row, "spell_name", ZVString(Record("trnsl_upgrade", c.perk)));
            rows.push_back(row);
        }
        play.Step(4);
        EXPECT_EQ(Changes(baseline), c.changes) << "perk " << c.perk;
        for (CInstance* row : rows) Lose(row);
        play.Step();
        EXPECT_EQ(Changes(baseline), c.changes) << "perk " << c.perk << " after its end";
    }
    // A status's row is no perk's, and only "start" applies a perk.
    const std::map<std::string, double> baseline = Globals();
    play.SetVar(granter, "spell_name", ZVString(Record("trnsl_upgrade", 29)));
    RunScript(vql_Script_status_changes_upgrade, granter, {ZVString("Start")});
    RunScript(vql_Script_status_changes_upgrade, granter, {ZVString("end")});
    EXPECT_TRUE(Changes(baseline).empty());
}

// A level-up as the player meets it: enough experience, the experience figure pressed, the card
// offers three perks from the offer list; choosing the folklore studies makes its row, raises the
// level, its flag and knowledge, and takes only its first place out of the list; with two entries
// left the third offer is the filler perk.
TEST_F(StatusesTest, ALevelUpOffersPerksAndTakesTheChosenOne) {
    constexpr int32_t kFolkloreStudies = 823, kLeadership = 824, kArtKnowledge = 828;
    CInstance* run = play.Find(game_objects::overload);
    ZVRValue offers = play.Var(run, "available_upgrades");
    CallBuiltinKept("ds_list_clear", {offers});
    for (int32_t perk : {kFolkloreStudies, kLeadership, kFolkloreStudies, kArtKnowledge})
        CallBuiltinKept("ds_list_add", {offers, ZVRValue(perk)});
    play.SetGlobal("experience", ZVRValue(150));
    const double level = Global("level"), knowledge = Global("knowledge");
    play.Step();
    PressAt(kScreenX + 140, 27);  // the experience figure
    ASSERT_TRUE(
        WaitFor([&] { return !play.Instances(game_objects::o_cardupgrade).empty(); }, "the level-up card"));
    CInstance* card = play.Instances(game_objects::o_cardupgrade).front();
    auto listed = [&] {
        std::vector<int> entries;
        int size = ZVInt(CallBuiltinKept("ds_list_size", {offers}));
        for (int i = 0; i < size; ++i)
            entries.push_back(ZVInt(CallBuiltinKept("ds_list_find_value", {offers, i})));
        return entries;
    };
    const std::vector<int> shuffled = listed();
    ASSERT_EQ(shuffled.size(), 4u);
    const std::map<int, int> numbers = {{kFolkloreStudies, 29}, {kLeadership, 30}, {kArtKnowledge, 32}};
    int chosen = 0;
    for (int k = 1; k <= 3; ++k) {
        const int offered = ZVInt(play.Var(card, "upgrade")[k][4]);
        EXPECT_EQ(offered, shuffled[k - 1]) << "offer " << k << " is place " << k - 1 << " of the list";
        EXPECT_EQ(Text(play.Var(card, "upgrade")[k][2]), Record("trnsl_upgrade", numbers.at(offered)));
        EXPECT_EQ(Text(play.Var(card, "upgrade")[k][3]), Record("trnsl_upgrade_name", numbers.at(offered)));
        if (chosen == 0 && offered == kFolkloreStudies) chosen = k;
    }
    EXPECT_TRUE(play.Instances(kFolkloreStudies).empty()) << "no perk card is left over";
    ASSERT_NE(chosen, 0) << "two of four places hold the folklore studies";
    PressAt(80, 40 + 96 * (chosen - 1));
    play.Step();
    PressAt(500, 133);  // strength
    play.Step();
    PressAt(430, 270);  // continue
    play.Step(5);
    EXPECT_TRUE(play.Instances(game_objects::o_cardupgrade).empty());
    EXPECT_EQ(Global("level"), level + 1);
    EXPECT_EQ(Global("knowledge"), knowledge + 1);
    EXPECT_EQ(Global("upgrade_folklorestudies"), 1);
    std::vector<CInstance*> panels = play.Instances(game_objects::o_perk_small);
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(Text(play.Var(panels.back(), "spell_name")), Record("trnsl_upgrade", 29));
    std::vector<int> left = shuffled;
    left.erase(std::find(left.begin(), left.end(), kFolkloreStudies));
    EXPECT_EQ(listed(), left) << "only the first place of the perk leaves the list";

    // Two entries left: the third offer is the filler, with no list entry.
    CallBuiltinKept("ds_list_delete", {offers, 0});
    play.SetGlobal("experience", ZVRValue(150));
    play.SetVar(RunScreen(), "tab", ZVString("ITEMS"));
    play.Step();
    PressAt(kScreenX + 140, 27);
    ASSERT_TRUE(
        WaitFor([&] { return !play.Instances(game_objects::o_cardupgrade).empty(); }, "the second card"));
    card = play.Instances(game_objects::o_cardupgrade).front();
    EXPECT_EQ(Text(play.Var(card, "upgrade")[3][2]), Record("trnsl_upgrade", 33));
    EXPECT_EQ(play.Var(card, "upgrade")[3][4].Kind(), VALUE_UNDEFINED);
    EXPECT_NE(Text(play.Var(card, "upgrade")[1][2]), Record("trnsl_upgrade", 33));
}
