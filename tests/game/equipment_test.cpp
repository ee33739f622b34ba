// Equipping items as the player meets it: an item card opened from its row, its "equip" pressed,
// the slot taking the item's values and recording every change to a character value, and the
// slot's clearing taking the recorded changes back; the swap refused in an encounter without fast
// hands; an item the button does not know.
#include <map>
#include <string>
#include <vector>

#include "game/equipment/equipment.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_room.h"

namespace equipment_tests {
using namespace card_objects;

const char* const kStats[] = {"strength", "dexterity",  "perception", "knowledge", "charisma",
                              "luck",     "gary_faith", "sanity",     "body",      "doom"};

class EquipmentTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        play.SetGlobal("maxitems", ZVRValue(100));
        for (const char* stat : kStats) play.SetGlobal(stat, ZVRValue(10));
        for (const char* cap : {"sanity_max", "body_max"}) play.SetGlobal(cap, ZVRValue(100));
        play.SetGlobal("upgrade_fasthands", ZVRValue(0));
        play.SetGlobal("status_ontherun", ZVRValue(0));
    }
    double G(const char* name) const { return Number(play.Global(name)); }
    std::map<std::string, double> Stats() const {
        std::map<std::string, double> now;
        for (const char* stat : kStats) now[stat] = G(stat);
        return now;
    }
    // The item `record` carried as a row (kept in `row`) and its card opened from the row, as a
    // press on the row opens it.
    CInstance* Open(const char* record, int32_t object) {
        RunScript(vql_Script_newcard_item_fronname, screen, {ZVString(Record(record, 0))});
        play.Step();
        row = nullptr;
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            if (Text(play.Var(r, "spell_name")) == Record(record, 0)) row = r;
        if (row == nullptr) return nullptr;
        RunScript(vql_Script_itemsmall_show, row);
        return play.Find(object);
    }
    // The card of the item in a slot, opened from the run screen's slot button.
    CInstance* OpenFromSlot(int32_t object, const char* marker) {
        ZVRValue id = ZVRValue(screen->InstanceId());
        RunScript(vql_Script_scripted_item_ext, screen,
                  {ZVRValue(object), std::string(marker) == "item_taken" ? id : ZVString(""),
                   std::string(marker) == "item_taken_acc" ? id : ZVString(""),
                   std::string(marker) == "item_taken_sml" ? id : ZVString("")});
        return play.Find(object);
    }
    void Equip(CInstance* card) const {
        RunScript(vql_Script_script_item_equip, card, {play.Var(card, "numer")});
    }
    bool Alive(CInstance* instance) const {
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            if (r == instance) return true;
        return false;
    }

    CInstance* screen = nullptr;
    CInstance* row = nullptr;
};

// The monkey wrench through the card's own button: the weapon slot takes its name and numbers,
// its damage type stays the bare slot's "blunt", a point of strength goes into the slot's record,
// and its row leaves the hand. Discarding it from its slot gives the point back.
class EquipButtonTest : public EquipmentTest {};

TEST_F(EquipButtonTest, TheWeaponSlotRecordsAndGivesBack) {
    CInstance* card = Open("trnsl_monkeywrench", itm_121_monkeywrench);
    ASSERT_NE(card, nullptr);
    const double items = G("items");
    ASSERT_TRUE(PressButton("equip"));
    play.Step();
    EXPECT_EQ(Text(play.Global("item_eq_name")), Record("trnsl_monkeywrench", 0));
    EXPECT_EQ(Text(play.Global("item_eq_type")), "blunt");
    EXPECT_EQ(Text(play.GlobalAt("item_eq_attack", 1)), "BASH");
    EXPECT_EQ(G("item_eq_damage"), Number(Cell(121, 3)));
    EXPECT_EQ(G("item_eq_strength"), -1);
    EXPECT_EQ(G("strength"), 9);
    EXPECT_EQ(G("items"), items - 1) << "the row leaves the hand";
    EXPECT_EQ(Number(play.Var(row, "hidden")), 1);

    CInstance* fromSlot = OpenFromSlot(itm_121_monkeywrench, "item_taken");
    ASSERT_NE(fromSlot, nullptr);
    RunScript(vql_Script_small_card_discard, fromSlot);
    EXPECT_EQ(G("strength"), 10) << "the recorded point comes back";
    EXPECT_EQ(G("item_eq_strength"), 0);
    EXPECT_EQ(Text(play.Global("item_eq_name")), "No Weapon");
    EXPECT_EQ(Text(play.GlobalAt("item_eq_attack", 2)), "KICK");
    EXPECT_FALSE(Alive(row)) << "the hidden row goes with the discard";
    EXPECT_EQ(G("items"), items - 1);
}

// A firearm marks the slot with its firearm damage; the next weapon clears the mark and gives the
// first weapon's row back to the hand.
TEST_F(EquipmentTest, AFirearmAndTheWeaponAfterIt) {
    CInstance* rifle = Open("trnsl_policerevolver", itm_016_msixty);
    ASSERT_NE(rifle, nullptr);
    CInstance* rifleRow = row;
    Equip(rifle);
    EXPECT_EQ(Number(play.Var(rifleRow, "hidden")), 1) << "the rifle's row leaves the hand";
    EXPECT_EQ(Number(play.GlobalAt("item_eq_firearm", 0)), 1);
    EXPECT_EQ(Number(play.GlobalAt("item_eq_firearm", 1)), Number(play.Var(rifle, "my_firearmdamage")));
    const double items = G("items");
    CInstance* candle = Open("trnsl_smallcandle", itm_010_smallcandle);
    ASSERT_NE(candle, nullptr);
    Equip(candle);
    EXPECT_EQ(Number(play.GlobalAt("item_eq_firearm", 0)), 0);
    EXPECT_EQ(Number(play.GlobalAt("item_eq_firearm", 1)), 0);
    EXPECT_EQ(Text(play.Global("item_eq_name")), Record("trnsl_smallcandle", 0));
    EXPECT_EQ(Number(play.Var(rifleRow, "hidden")), 0) << "the rifle's row is back";
    EXPECT_EQ(Number(play.Var(rifleRow, "y")), 0);
    EXPECT_EQ(G("items"), items + 1) << "the new row counted when it came, the old one back uncounted";
}

// Equipping plays the item's own sound where it has one: the bats' is a sound of their own, which
// the game finds.
TEST_F(EquipmentTest, TheBatsEquipWithTheirOwnSound) {
    for (auto [record, object] : {std::pair{"trnsl_baseballbat", itm_044_baseballbat},
                                  std::pair{"trnsl_woodenbat", itm_060_woodenbat}}) {
        CInstance* bat = Open(record, object);
        ASSERT_NE(bat, nullptr) << record;
        EXPECT_EQ(Number(play.Var(bat, "item_sound")), 103) << record;
        const size_t before = play.Console().size();
        Equip(bat);
        EXPECT_EQ(Text(play.Global("item_eq_name")), Record(record, 0));
        EXPECT_EQ(play.Console().find("No sound found", before), std::string::npos)
            << play.Console().substr(before);
        EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    }
}

// In an encounter the swap needs fast hands, except for the few weapons made to be grabbed.
TEST_F(EquipmentTest, TheSwapInAnEncounter) {
    ASSERT_NE(Fight(nenm_001_ribcagewoman), nullptr);
    CInstance* knife = Open("trnsl_steakknife", itm_001_steakknife);
    ASSERT_NE(knife, nullptr);
    NewLogMessages log(play);
    Equip(knife);
    EXPECT_EQ(Text(play.Global("item_eq_name")), "No Weapon") << "refused without fast hands";
    EXPECT_EQ(log.Take(), std::vector<std::string>{Record("combat_swap", 0)});
    EXPECT_FALSE(ZVBool(play.Var(knife, "swapp")));

    CInstance* stick = Open("trnsl_branch", itm_063_woodenstick);
    ASSERT_NE(stick, nullptr);
    Equip(stick);
    EXPECT_EQ(Text(play.Global("item_eq_name")), Record("trnsl_branch", 0)) << "the stick needs no swap";

    play.SetGlobal("upgrade_fasthands", ZVRValue(1));
    knife = Open("trnsl_steakknife", itm_001_steakknife);
    ASSERT_NE(knife, nullptr);
    Equip(knife);
    EXPECT_EQ(Text(play.Global("item_eq_name")), Record("trnsl_steakknife", 0)) << "fast hands swap";
    EXPECT_EQ(Text(play.GlobalAt("item_eq_attack", 1)), "STAB");
}

// What an item's equipping changes and records, and that the slot's clearing takes every recorded
// change back; equipping twice records once. The human suit's "equip" changes nothing.
TEST_F(EquipmentTest, RecordedChangesComeBackWhenTheSlotClears) {
    struct Case {
        const char* record;
        int32_t object;
        int times;
        std::map<std::string, double> changes;  // after equipping, from 10 each
        const char* name;                       // the slot's name global
    };
    const Case cases[] = {
        {"trnsl_gruesometotem", itm_098_gruesometotem, 1, {{"doom", -10}}, "item_sml_name"},
        {"trnsl_ancientring", itm_085_ancientring, 1, {{"strength", 1}, {"doom", 5}}, "item_sml_name"},
        {"trnsl_spiralhood",
         itm_131_spiralhood,
         2,
         {{"strength", 2}, {"dexterity", 2}, {"perception", -2}},
         "item_sml_name"},
        {"trnsl_happicoat", itm_058_happicoat, 2, {{"luck", 1}}, "item_sml_name"},
        {"trnsl_aikosplush", itm_147_aikosplush, 1, {{"perception", -2}, {"luck", -2}}, "item_sml_name"},
        {"trnsl_rosary", itm_136_rosary, 1, {{"gary_faith", 3}, {"sanity", 1}}, "item_sml_name"},
        {"trnsl_camera", itm_002_camera, 2, {{"knowledge", 1}}, "item_acc_name"},
        {"trnsl_armsling", itm_135_armsling, 1, {{"body", 4}}, "item_acc_name"},
    };
    for (const Case& c : cases) {
        for (const char* stat : kStats) play.SetGlobal(stat, ZVRValue(10));
        const std::map<std::string, double> before = Stats();
        CInstance* card = Open(c.record, c.object);
        ASSERT_NE(card, nullptr) << c.record;
        for (int t = 0; t < c.times; ++t) Equip(card);
        EXPECT_EQ(Text(play.Global(c.name)), Record(c.record, 0)) << c.record;
        std::map<std::string, double> expected = before;
        for (const auto& [stat, change] : c.changes) expected[stat] += change;
        EXPECT_EQ(Stats(), expected) << c.record;
        RunScript(
            std::string(c.name) == "item_sml_name" ? vql_Script_item_script_sml : vql_Script_item_script_acc,
            card);
        EXPECT_EQ(Stats(), before) << c.record << ": the clearing takes it all back";
        EXPECT_EQ(Text(play.Global(c.name)), "Nothing") << c.record;
    }

    const double items = G("items");
    CInstance* suit = Open("trnsl_humansuit", itm_014_humansuit);
    ASSERT_NE(suit, nullptr);
    const std::string weapon = Text(play.Global("item_eq_name")),
                      accessory = Text(play.Global("item_acc_name")),
                      small = Text(play.Global("item_sml_name"));
    Equip(suit);
    EXPECT_EQ(Text(play.Global("item_eq_name")), weapon);
    EXPECT_EQ(Text(play.Global("item_acc_name")), accessory);
    EXPECT_EQ(Text(play.Global("item_sml_name")), small);
    EXPECT_EQ(G("items"), items + 1) << "the suit's row stays in the hand";
    EXPECT_EQ(Number(play.Var(row, "hidden")), 0);
}

// The crestfallen mask's removal costs a face, once, and not when it leaves from its slot view.
TEST_F(EquipmentTest, TheMasksRemovalPenalty) {
    play.SetGlobal("status_faceless", ZVRValue(0));
    CInstance* mask = Open("trnsl_crestfallenmask", itm_090_crestfallenmask);
    ASSERT_NE(mask, nullptr);
    Equip(mask);
    EXPECT_EQ(G("item_sml_special"), 1);
    play.SetGlobal("item_taken_sml", ZVRValue(screen->InstanceId()));
    RunScript(vql_Script_item_script_sml, mask);
    EXPECT_EQ(G("item_sml_special"), 1) << "from the slot view: no penalty yet";
    const size_t rows = play.Instances(game_objects::o_status_small).size();
    play.SetGlobal("item_taken_sml", ZVString(""));
    RunScript(vql_Script_item_script_sml, mask);
    EXPECT_EQ(G("item_sml_special"), 0);
    EXPECT_EQ(play.Instances(game_objects::o_status_small).size(), rows + 1) << "the injury's row";
}

// The slot tests compare the slot's name with the shown name as given.
TEST_F(EquipmentTest, TheSlotTests) {
    play.SetGlobal("item_acc_name", ZVString(Record("trnsl_camera", 0)));
    play.SetGlobal("item_eq_name", ZVString("No Weapon"));
    EXPECT_TRUE(ZVBool(RunScript(vql_Script_acc_check, screen, {ZVString(Record("trnsl_camera", 0))})));
    EXPECT_FALSE(
        ZVBool(RunScript(vql_Script_acc_check, screen, {ZVString(Record("trnsl_camera", 0) + " ")})));
    EXPECT_FALSE(ZVBool(RunScript(vql_Script_acc_check, screen)));
    EXPECT_TRUE(ZVBool(RunScript(vql_Script_eq_check, screen, {ZVString("No Weapon")})));
    EXPECT_FALSE(ZVBool(RunScript(vql_Script_eq_check, screen)));
}
}  // namespace equipment_tests

namespace equipment_drawn_tests {
using namespace card_objects;

// The fight drawn frame by frame, as a player sees it.
class DrawnFightTest : public equipment_tests::EquipmentTest {
protected:
    void SetUp() override {
        drawFrames = true;
        EquipmentTest::SetUp();
    }
};

// A landed hit with a blade draws the slash over the fight from the data's own picture until its
// animation ends; no frame of it stops the game. Each blade slashes with one of its two attacks.
TEST_F(DrawnFightTest, ABladesHitDrawsTheSlash) {
    CInstance* enemy = Fight(nenm_001_ribcagewoman);
    ASSERT_NE(enemy, nullptr);
    play.SetGlobal("upgrade_fasthands", ZVRValue(1));
    CInstance* katana = Open("trnsl_katana", itm_032_katana);
    ASSERT_NE(katana, nullptr);
    Equip(katana);
    ASSERT_EQ(Text(play.Global("item_eq_name")), Record("trnsl_katana", 0));
    ASSERT_EQ(Text(play.GlobalAt("item_eq_attack", 1)), "SLASH");
    play.SetVar(enemy, "modifier_attack", ZVRValue(1000));  // the hit lands
    play.SetVar(enemy, "enemy_health", ZVRValue(500));      // and the fight goes on
    RunScript(vql_Script_combat_action, enemy, {ZVString("ATK")});
    ASSERT_EQ(Number(play.Var(enemy, "rolled")), 1);
    ASSERT_EQ(play.Instances(game_objects::oeff_combatslash).size(), 1u);
    for (int frame = 0; frame < 30 && !play.GameEnded(); ++frame) play.Step();
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_TRUE(play.Instances(game_objects::oeff_combatslash).empty()) << "the slash played out";
}
}  // namespace equipment_drawn_tests
