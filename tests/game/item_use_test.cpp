// Using items as the player meets it: an item card opened from its row and its "use" run, the
// item's effect, its log lines, and what becomes of its row: used up or kept.
#include <set>
#include <string>
#include <vector>

#include "game/equipment/equipment.h"
#include "game/itemcards/itemcards.h"
#include "game/tables/card_objects.gen.h"
#include "runner/object/instance_commands.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/run_room.h"

namespace item_use_tests {
using namespace card_objects;

class ItemUseTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        play.SetGlobal("maxitems", ZVRValue(100));
        play.SetGlobal("funds", ZVRValue(10));
        play.SetGlobal("cigarettes", ZVRValue(0));
        play.SetGlobal("status_nicotinerush", ZVRValue(1));  // no rush card in the way
    }
    double G(const char* name) const { return Number(play.Global(name)); }
    // The item `record` carried as a row (kept in `row`) and its card opened from the row.
    CInstance* Open(const char* record, int32_t object) {
        RunScript(vql_Script_newcard_item_fronname, screen, {ZVString(Record(record, 0))});
        play.Step();
        row = nullptr;
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            if (Text(play.Var(r, "spell_name")) == Record(record, 0) && Number(play.Var(r, "hidden")) == 0)
                row = r;
        if (row == nullptr) return nullptr;
        RunScript(vql_Script_itemsmall_show, row);
        return play.Find(object);
    }
    void Use(CInstance* card) const {
        RunScript(vql_Script_script_item_use, card, {play.Var(card, "numer")});
    }
    bool Carried(CInstance* instance) const {
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            if (r == instance) return true;
        return false;
    }

    CInstance* screen = nullptr;
    CInstance* row = nullptr;
};

// The nice ring used from its slot pays 2, empties the slot and leaves the count of carried items
// where it was (the hidden row counted back, then destroyed).
TEST_F(ItemUseTest, TheRingUsedFromItsSlot) {
    CInstance* ring = Open("trnsl_nicering", itm_004_nicering);
    ASSERT_NE(ring, nullptr);
    CInstance* ringRow = row;
    RunScript(vql_Script_script_item_equip, ring, {ZVRValue(4)});
    ASSERT_EQ(Text(play.Global("item_sml_name")), Record("trnsl_nicering", 0));
    const double items = G("items"), funds = G("funds");
    ZVRValue id = ZVRValue(screen->InstanceId());
    RunScript(vql_Script_scripted_item_ext, screen, {ZVRValue(itm_004_nicering), id, ZVString(""), id});
    CInstance* fromSlot = nullptr;
    for (CInstance* c : play.Instances(itm_004_nicering))
        if (c != ring) fromSlot = c;
    ASSERT_NE(fromSlot, nullptr);
    Use(fromSlot);
    play.Step();
    EXPECT_EQ(G("funds"), funds + 2);
    EXPECT_EQ(Text(play.Global("item_sml_name")), "Nothing");
    EXPECT_EQ(G("items"), items);
    EXPECT_FALSE(Carried(ringRow));
}

// Cigarettes give 11 to 13 (12 to 14 for portrait 157), foreign ones 13 to 15 (15 to 17).
TEST_F(ItemUseTest, CigarettesGiveTheirRange) {
    struct Case {
        const char* record;
        int32_t object;
        int portrait;
        std::set<double> range;
    };
    const Case cases[] = {{"trnsl_cigarettes", itm_009_cigarettes, 1, {11, 12, 13}},
                          {"trnsl_cigarettes", itm_009_cigarettes, 157, {12, 13, 14}},
                          {"trnsl_foreigncigarettes", itm_045_foreigncigarettes, 157, {15, 16, 17}}};
    for (const Case& c : cases) {
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        std::set<double> seen;
        for (int i = 0; i < 24; ++i) {
            play.SetGlobal("cigarettes", ZVRValue(0));
            CInstance* card = Open(c.record, c.object);
            ASSERT_NE(card, nullptr);
            CInstance* pack = row;
            Use(card);
            play.Step();
            seen.insert(G("cigarettes"));
            EXPECT_FALSE(Carried(pack)) << "the pack is used up";
        }
        EXPECT_EQ(seen, c.range) << c.record << " " << c.portrait;
    }
}

// The prescription costs 4: refused at 3 (the item stays), paid at 4.
TEST_F(ItemUseTest, ThePrescriptionIsPaidFor) {
    for (double funds : {3.0, 4.0}) {
        play.SetGlobal("funds", ZVRValue(funds));
        CInstance* card = Open("trnsl_prescription", itm_062_prescription);
        ASSERT_NE(card, nullptr);
        NewLogMessages log(play);
        CInstance* paper = row;
        Use(card);
        play.Step();
        if (funds == 3) {
            EXPECT_EQ(G("funds"), 3);
            EXPECT_EQ(log.Take(), std::vector<std::string>{Record("trnsl_prescription", 7)});
            EXPECT_TRUE(Carried(paper));
        } else {
            EXPECT_EQ(G("funds"), 0);
            EXPECT_EQ(G("status_prescriptionrioter"), 1);
            EXPECT_FALSE(Carried(paper));
        }
        EXPECT_EQ(play.Find(itm_062_prescription), nullptr) << "the card closes either way";
    }
}

// In an encounter: the handcuffs arrest a human at 12 health, not at 13; the flare gun takes 8
// from a plant and 2 from others. Outside one, they only say so and stay.
TEST_F(ItemUseTest, ItemsAgainstTheEnemy) {
    CInstance* cuffs = Open("trnsl_handcuffs", itm_124_handcuffs);
    ASSERT_NE(cuffs, nullptr);
    NewLogMessages log(play);
    Use(cuffs);
    EXPECT_EQ(log.Take(), std::vector<std::string>{Record("combat_moveenemy", 0)});
    EXPECT_TRUE(Carried(row));
    EXPECT_NE(play.Find(itm_124_handcuffs), nullptr) << "the card stays open";

    CInstance* encounter = Fight(nenm_001_ribcagewoman);
    ASSERT_NE(encounter, nullptr);
    struct Case {
        const char* record;
        int32_t object;
        const char* type;
        double health, after;
        bool usedUp;
    };
    const Case cases[] = {
        {"trnsl_handcuffs", itm_124_handcuffs, "human", 12, 0, true},
        {"trnsl_handcuffs", itm_124_handcuffs, "human", 13, 13, false},
        {"trnsl_handcuffs", itm_124_handcuffs, "ghost", 5, 5, false},
        {"trnsl_flaregun", itm_017_flaregun, "plant", 20, 12, true},
        {"trnsl_flaregun", itm_017_flaregun, "eldritch", 20, 12, true},
        {"trnsl_flaregun", itm_017_flaregun, "human", 20, 18, true},
    };
    for (const Case& c : cases) {
        play.SetVar(encounter, "enemy_type", ZVString(c.type));
        play.SetVar(encounter, "enemy_health", ZVRValue(c.health));
        CInstance* card = Open(c.record, c.object);
        ASSERT_NE(card, nullptr) << c.record;
        CInstance* item = row;
        Use(card);
        play.Step();
        EXPECT_EQ(Number(play.Var(encounter, "enemy_health")), c.after)
            << c.record << " " << c.type << " " << c.health;
        EXPECT_EQ(Carried(item), !c.usedUp) << c.record << " " << c.type << " " << c.health;
    }
}

// An item the button has no entry for (the steel pipe), and a call without a number, only
// acknowledge the press: the card stays open and nothing changes.
TEST_F(ItemUseTest, NoEntryOnlyAcknowledges) {
    CInstance* card = CreateInstance(play, 16, 16, itm_003_steelpipe);
    ASSERT_NE(card, nullptr);
    const double funds = G("funds"), items = G("items");
    RunScript(vql_Script_script_item_use, card, {ZVRValue(3)});
    RunScript(vql_Script_script_item_use, card);
    RunScript(vql_Script_script_item_use, card, {ZVString("4")});
    play.Step();
    EXPECT_NE(play.Find(itm_003_steelpipe), nullptr);
    EXPECT_EQ(G("funds"), funds);
    EXPECT_EQ(G("items"), items);
}
// The ring's own Draw sells it for half its price: from the hand its row goes and the slot keeps
// what it holds; from its slot the hidden row goes, the slot empties and the count stays.
TEST_F(ItemUseTest, TheRingSellsItselfAndItsSlot) {
    auto sell = [&](CInstance* card) {
        play.SetVar(card, "price", ZVRValue(3));
        DrawInEvent draw(play, [&](CInstance*) {
            if (play.Instances(itm_004_nicering).empty()) return;
            play.SetVar(card, "thing_pressed", ZVString("sell"));
            vql_Object_itm_004_nicering_Draw_0(card, card);
        });
        play.Step();
    };
    CInstance* ring = Open("trnsl_nicering", itm_004_nicering);
    ASSERT_NE(ring, nullptr);
    CInstance* sold = row;
    double funds = G("funds");
    sell(ring);
    EXPECT_EQ(G("funds"), funds + 1);
    EXPECT_FALSE(Carried(sold));
    EXPECT_EQ(Text(play.Global("item_sml_name")), "Nothing");

    ring = Open("trnsl_nicering", itm_004_nicering);
    ASSERT_NE(ring, nullptr);
    CInstance* worn = row;
    RunScript(vql_Script_script_item_equip, ring, {ZVRValue(4)});
    ASSERT_EQ(Text(play.Global("item_sml_name")), Record("trnsl_nicering", 0));
    Command_Destroy(ring);
    play.Step();
    const double items = G("items");
    funds = G("funds");
    ZVRValue id = ZVRValue(screen->InstanceId());
    RunScript(vql_Script_scripted_item_ext, screen, {ZVRValue(itm_004_nicering), id, ZVString(""), id});
    CInstance* fromSlot = play.Find(itm_004_nicering);
    ASSERT_NE(fromSlot, nullptr);
    sell(fromSlot);
    EXPECT_EQ(G("funds"), funds + 1);
    EXPECT_FALSE(Carried(worn));
    EXPECT_EQ(Text(play.Global("item_sml_name")), "Nothing");
    EXPECT_EQ(G("items"), items);
}
}  // namespace item_use_tests
