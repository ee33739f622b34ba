// The action strip of an open card as the player meets it: which actions each kind offers in and
// out of combat, the demo build's and the missing description's withdrawals, and the line under
// the strip for the button under the pointer, with the sale price.
#include <set>

#include "game/cards/cards.h"
#include "game/texts/texts.h"
#include "tests/game/combat_game.h"
#include "tests/game/run_room.h"

namespace {
// The actions' names, by row.
const char* const kRowNames[27] = {"use",
                                   "equip",
                                   "inspect",
                                   "storage",
                                   "throw",
                                   "discard",
                                   "talk",
                                   "letgo",
                                   "kill",
                                   "sendagainst",
                                   "cast",
                                   "forget",
                                   "aura_free",
                                   "surgery",
                                   "treatment",
                                   "diagnose",
                                   "tear off",
                                   "burn off",
                                   "hide",
                                   "sell",
                                   "bandage",
                                   "prick",
                                   "athyola",
                                   "medical kit",
                                   "free_curseheal",
                                   "strengthen_resolve",
                                   "doubt"};
}  // namespace

class CardActionsTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        for (const char* global : {"item_eq_damage", "item_eq_time", "item_eq_basechance",
                                   "upgrade_yakuzacard", "free_spell", "item_medicalkit", "free_heal",
                                   "item_bandage", "free_curse", "chosen_god", "status_paranoia", "paxdemo"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetVar(play.Find(game_objects::o_newgod), "priest_check_faith", ZVRValue(0));
        card = CreateInstance(play, 16, 16, 536);  // the steak knife
        ASSERT_NE(card, nullptr);
    }
    // The actions the strip offers for `kind`, by name.
    std::set<std::string> Offered(const char* kind) {
        RunScript(vql_Script_newscript_asset, card, {ZVString(kind)});
        std::set<std::string> names;
        ZVRValue action = play.Var(card, "action");
        for (int row = 0; row < 27; ++row) {
            EXPECT_EQ(Text(action[row][0]), kRowNames[row]) << row;
            if (Number(action[row][1]) == 1) names.insert(Text(action[row][0]));
        }
        return names;
    }
    void Combat(bool on) {
        if (on) {
            combat = MakeEncounter(play, 1);
        } else if (combat != nullptr) {
            ZVRValue id(combat->InstanceId());
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
            combat = nullptr;
        }
    }
    CInstance* card = nullptr;
    CInstance* combat = nullptr;
};

TEST_F(CardActionsTest, EachKindOffersItsActionsInAndOutOfCombat) {
    using Names = std::set<std::string>;
    struct Case {
        const char* kind;
        bool combat;
        double paxdemo;
        Names offered;
    };
    const Case cases[] = {
        {"equipment", false, 0, {"equip", "discard", "storage", "inspect", "sell"}},
        {"equipment", true, 0, {"equip", "inspect", "storage", "throw"}},
        {"equipmentusable", false, 0, {"use", "equip", "discard", "storage", "inspect", "sell"}},
        {"usable", true, 0, {"use", "discard", "inspect", "storage"}},
        {"discard", false, 0, {"inspect", "storage", "sell", "discard"}},
        {"discard", true, 0, {"inspect", "storage", "throw"}},
        {"equipment-important", false, 0, {"equip"}},
        {"equipment-important", true, 0, {"equip"}},
        {"look and store and discard", false, 0, {"inspect", "storage", "discard"}},
        {"just_hide", false, 0, {"hide"}},
        {"just_discard", false, 0, {"discard"}},
        {"ritual", false, 0, {"cast", "forget"}},
        {"curse_ravevad", false, 0, {"strengthen_resolve", "doubt"}},
        {"no such kind", false, 0, {}},
        // the demo build: no selling, throwing or discarding
        {"equipment", false, 1, {"equip", "storage", "inspect"}},
        {"equipment", true, 1, {"equip", "inspect", "storage"}},
        {"usable", false, 1, {"use", "inspect", "storage"}},
    };
    for (const Case& c : cases) {
        Combat(c.combat);
        play.SetGlobal("paxdemo", ZVRValue(c.paxdemo));
        EXPECT_EQ(Offered(c.kind), c.offered)
            << c.kind << (c.combat ? " in combat" : "") << ", demo " << c.paxdemo;
    }
    Combat(false);
}

// The onyx medallion, the one "equipment-important" card, offers equip alone, in and out of
// combat.
TEST_F(CardActionsTest, TheOnyxMedallionOffersOnlyEquip) {
    CInstance* medallion = CreateInstance(play, 16, 16, 667);
    ASSERT_NE(medallion, nullptr);
    card = medallion;
    for (bool inCombat : {false, true}) {
        Combat(inCombat);
        EXPECT_EQ(Offered(Text(play.Var(medallion, "asset")).c_str()), std::set<std::string>{"equip"})
            << inCombat;
    }
    Combat(false);
}

// Run state opens actions on any card: a free spell, a prickable card; a card without a
// description offers no inspect.
TEST_F(CardActionsTest, RunStateOpensAndClosesActions) {
    play.SetGlobal("free_spell", ZVRValue(1));
    play.SetVar(card, "prickable", ZVRValue(true));
    EXPECT_EQ(Offered("no such kind"), (std::set<std::string>{"aura_free", "prick"}));
    play.SetGlobal("free_spell", ZVRValue(0));
    play.SetVar(card, "prickable", ZVRValue(false));
    play.SetVar(card, "opis", ZVString(""));
    EXPECT_EQ(Offered("look and store"), std::set<std::string>{"storage"});
    play.SetGlobal("chosen_god", ZVRValue(3));
    EXPECT_EQ(Offered("spell"), (std::set<std::string>{"cast", "forget", "athyola"}));
}

// The line under the strip: the hovered live button's text, the sale price (half the price,
// rounded down) or the illicit refusal, and the default text elsewhere.
TEST_F(CardActionsTest, TheLineDescribesTheButtonUnderThePointer) {
    auto text = [&](int element) { return Record("trnsl_asset", element); };
    // The word of the sale price, in the language of the case.
    auto coins = [&] {
        return Text(ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, vql_Script_scrScript,
                           ZVRValue(112), play.Global("LOC_add")));
    };
    struct Case {
        int px, py;  // relative to the card
        double price;
        bool illicit;
        double language;
        const char* shown;  // the text's element, "sale" or "sale ja" with the price's half after it
        int half;
    };
    const Case cases[] = {
        {60, 190, 5, false, 0, "sale", 2}, {60, 190, 7, false, 1, "sale ja", 3},
        {60, 190, 1, false, 0, "sale", 0}, {60, 190, 5, true, 0, "7", 0},
        {60, 190, 5, true, 1, "7", 0},     {35, 170, 5, false, 0, "1", 0},
        {76, 170, 5, false, 0, "23", 0},   {300, 100, 5, false, 0, "23", 0},
    };
    for (const Case& c : cases) {
        play.SetVar(card, "price", ZVRValue(c.price));
        play.SetVar(card, "illicit", ZVRValue(c.illicit));
        play.SetGlobal("language", ZVRValue(c.language));
        play.MoveMouseInRoom(16 + c.px, 16 + c.py);
        play.Step();
        RunScript(vql_Script_newscript_asset, card, {ZVString("equipment")});
        std::string half = std::to_string(c.half), expected;
        if (std::string(c.shown) == "sale") {
            expected = text(6) + " (+" + half + " " + coins() + ")";
        } else if (std::string(c.shown) == "sale ja") {
            expected = text(6) + " (" + coins() + " +" + half + ")";
        } else {
            expected = text(std::stoi(c.shown));
        }
        EXPECT_EQ(Text(play.Var(card, "shown")), expected) << c.px << "," << c.py << " price " << c.price;
    }
}

// An open weapon card rebuilds its tag line every frame from its type, hands and stat, led by the
// illicit word outside French; an item card keeps the line of its text record.
TEST_F(CardActionsTest, AnOpenWeaponCardShowsItsTagWords) {
    auto tag = [&](int element) { return Record("weapontag", element); };
    std::string illicitWord = Text(ZVCall(g_GlobalObjects.global, g_GlobalObjects.global,
                                          vql_Script_scrScript, ZVRValue(62), play.Global("LOC_small")));
    struct Case {
        const char* type;
        double hands;
        const char* boost;
        bool illicit;
        double language;
        std::string tags;
    };
    const Case cases[] = {
        {"sharp", 1, "dex", false, 0, tag(0) + tag(1) + tag(2)},
        {"blunt", 2, "str", true, 0, illicitWord + tag(3) + tag(4) + tag(7)},
        {"blunt", 2, "str", true, 5, tag(3) + tag(4) + tag(7)},
        {"firearm", 0, "per", false, 0, tag(5) + tag(8)},
        {"laser", 1, "knw", false, 0, tag(1) + tag(9)},
    };
    for (const Case& c : cases) {
        play.SetVar(card, "weapon_type", ZVString(c.type));
        play.SetVar(card, "hands", ZVRValue(c.hands));
        play.SetVar(card, "my_boost", ZVString(c.boost));
        play.SetVar(card, "illicit", ZVRValue(c.illicit));
        play.SetGlobal("language", ZVRValue(c.language));
        RunScript(vql_Script_smallcard_draw, card);
        EXPECT_EQ(Text(play.Var(card, "item_tags")), c.tags) << c.type << ", language " << c.language;
    }
    play.SetGlobal("language", ZVRValue(0));
    play.SetVar(card, "what", ZVString("item"));
    play.SetVar(card, "item_tags", ZVString("kept"));
    RunScript(vql_Script_smallcard_draw, card);
    EXPECT_EQ(Text(play.Var(card, "item_tags")), "kept");
}

// The faith choices' line names their price from the run screen's faith band (3 and one more or
// less per band); a card drawn where no run screen stands prices them as the run screen starts,
// at band 0, and the strip is drawn all the same.
TEST_F(CardActionsTest, TheFaithPricesComeFromTheRunScreenIfOneStands) {
    auto line = [&](int px, int py) {
        play.MoveMouseInRoom(16 + px, 16 + py);
        play.Step();
        RunScript(vql_Script_newscript_asset, card, {ZVString("curse_ravevad")});
        return Text(play.Var(card, "shown"));
    };
    auto price = [&](int misc, int row, int cost) {
        std::string word = Text(ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, vql_Script_scrScript,
                                       ZVRValue(row), play.Global("LOC_cbt")));
        return Record("dec_misc", misc) + " / -" + std::to_string(cost) + " " + word;
    };
    CInstance* screen = play.Find(game_objects::o_newgod);
    play.SetVar(screen, "priest_check_faith", ZVRValue(1));
    EXPECT_EQ(line(210, 190), price(7, 252, 4)) << "strengthen";
    EXPECT_EQ(line(234, 190), price(8, 251, 2)) << "doubt";
    ZVRValue id(screen->InstanceId());
    ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    ASSERT_TRUE(play.Instances(game_objects::o_newgod).empty());
    EXPECT_EQ(line(210, 190), price(7, 252, 3)) << "strengthen, no run screen";
    EXPECT_EQ(line(234, 190), price(8, 251, 3)) << "doubt, no run screen";
}
