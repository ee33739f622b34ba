// The options of an open item card as the player meets them: selling, storing (refused for an
// equipped item and when the storage is full), discarding from the list and from the equipment
// slot, and the books counted toward their achievement.
#include <cmath>
#include <set>

#include "game/achievements/achievements.h"
#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "tests/game/combat_game.h"
#include "tests/game/run_room.h"

class CardOptionsTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        screen = play.Find(game_objects::o_newgod);
        for (const char* global : {"item_eq_damage", "item_eq_time", "item_eq_basechance",
                                   "upgrade_yakuzacard", "funds", "achiev_books"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("maxitems", ZVRValue(100));
        play.SetGlobal("storage", Storage(0));
        CInstance* runState = play.Find(game_objects::overload);
        play.SetVar(runState, "additional_quest_type", ZVString("none"));
        play.SetVar(runState, "additional_quest_progress", ZVRValue(0));
        seen = LogMessages(play).size();
    }
    // Home storage with its first `taken` cells holding items.
    static ZVRValue Storage(int taken) {
        ZVRValue cells = ZVArray({});
        for (int i = 0; i < 11; ++i) {
            ZVRValue text = ZVString(i < taken ? "Stored " + std::to_string(i) : "");
            ZVVQL_array_set(&cells, i, &text);
        }
        return cells;
    }
    // The item `record` carried as a row, its card opened from the row as a press opens it.
    CInstance* OpenFromRow(const char* record) {
        std::string name = Record(record, 0);
        RunScript(vql_Script_newcard_item_fronname, screen, {ZVString(name)});
        play.Step();
        row = nullptr;
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            if (Text(play.Var(r, "spell_name")) == name) row = r;
        RunScript(vql_Script_itemsmall_show, row);
        return OpenCard();
    }
    CInstance* OpenCard() const {
        for (int32_t object : {536, 537, 547, 553, 566})
            if (CInstance* card = play.Find(object)) return card;
        return nullptr;
    }
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = LogMessages(play);
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    bool RowAlive() const {
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            if (r == row) return true;
        return false;
    }
    double Global(const char* name) const { return Number(play.Global(name)); }

    CInstance* screen = nullptr;
    CInstance* row = nullptr;
    size_t seen = 0;
};

// Selling pays half the price, rounded down, and the row and the card go.
TEST_F(CardOptionsTest, SellingPaysHalfThePrice) {
    for (double price : {5.0, 0.0, 7.0}) {
        CInstance* card = OpenFromRow("trnsl_steakknife");
        ASSERT_NE(card, nullptr);
        play.SetVar(card, "price", ZVRValue(price));
        double funds = Global("funds"), items = Global("items");
        RunScript(vql_Script_small_card_sell, card);
        EXPECT_EQ(Global("funds") - funds, std::floor(price / 2)) << price;
        EXPECT_FALSE(RowAlive());
        EXPECT_EQ(Global("items"), items - 1);
        EXPECT_EQ(OpenCard(), nullptr);
    }
}

// Storing moves the item home and closes the card a step later; an equipped item and a full
// storage are refused with the refusal line, and the item stays.
TEST_F(CardOptionsTest, StoringAndItsRefusals) {
    std::string stored = Record("trnsl_asset", 24), refused = Record("trnsl_asset", 25);
    CInstance* card = OpenFromRow("trnsl_camera");
    NewMessages();
    RunScript(vql_Script_small_card_storage, card);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{stored});
    EXPECT_EQ(Text(play.GlobalAt("storage", 0)), Record("trnsl_camera", 0));
    EXPECT_FALSE(RowAlive());
    play.Step();
    EXPECT_EQ(OpenCard(), nullptr) << "the card closes a step later";

    play.SetGlobal("storage", Storage(11));
    card = OpenFromRow("trnsl_camera");
    NewMessages();
    RunScript(vql_Script_small_card_storage, card);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{refused}) << "a full storage refuses";
    EXPECT_TRUE(RowAlive()) << "and keeps the item";
    EXPECT_EQ(Text(play.GlobalAt("storage", 10)), "Stored 10");
    play.Step();
    EXPECT_NE(OpenCard(), nullptr);

    play.SetGlobal("storage", Storage(0));
    play.SetGlobal("item_taken_acc", ZVRValue(screen->InstanceId()));  // opened from the accessory slot
    NewMessages();
    RunScript(vql_Script_small_card_storage, card);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{refused}) << "an equipped item is refused";
    EXPECT_EQ(Text(play.GlobalAt("storage", 0)), "");
    EXPECT_TRUE(RowAlive());
}

// Discarding the equipped weapon from its slot: the hidden row goes, the count of carried items
// stays, and the weapon slot is bare again. The third discarded book unlocks its achievement.
TEST_F(CardOptionsTest, DiscardingFromTheSlotAndTheThirdBook) {
    CInstance* card = OpenFromRow("trnsl_steakknife");
    play.SetGlobal("item_eq_name", ZVString(Record("trnsl_steakknife", 0)));
    play.SetGlobal("item_hidden", ZVRValue(row->InstanceId()));
    play.SetGlobal("item_taken", ZVRValue(screen->InstanceId()));
    play.SetGlobal("items", ZVRValue(Global("items") - 1));  // equipping took the row out of the count
    double items = Global("items");
    RunScript(vql_Script_small_card_discard, card);
    EXPECT_FALSE(RowAlive());
    EXPECT_EQ(Global("items"), items);
    EXPECT_EQ(Text(play.Global("item_eq_name")), "No Weapon");

    for (int book = 1; book <= 3; ++book) {
        CInstance* notes = OpenFromRow("trnsl_librarynotes");
        ASSERT_NE(notes, nullptr);
        RunScript(vql_Script_small_card_discard, notes);
        EXPECT_EQ(Global("achiev_books"), book);
        EXPECT_EQ(Text(play.GlobalAt("achiev", 2, 7)) != "", book == 3) << "after book " << book;
    }
}

// A throw in combat hits the enemy for the item's weight and the throw bonuses, and a second enemy
// once the first is down; the equipped weapon thrown from its slot leaves the count of carried
// items as it was.
TEST_F(CardOptionsTest, ThrowingAtTheEnemy) {
    CInstance* combat = MakeEncounter(play, 1);
    ASSERT_NE(combat, nullptr);
    play.SetVar(combat, "enemy_health", ZVRValue(20));
    play.SetVar(combat, "s_enemy_health", ZVRValue(10));
    play.SetGlobal("upgrade_improvise", ZVRValue(1));
    play.SetGlobal("item_sml_name", ZVString(Record("trnsl_cursedcartridge", 0)));
    play.SetGlobal("item_acc_name", ZVString("Nothing"));
    play.SetGlobal("item_eq_name", ZVString("No Weapon"));
    CInstance* card = OpenFromRow("trnsl_steakknife");
    play.SetVar(card, "item_weight", ZVRValue(3));
    double items = Global("items");
    NewMessages();
    RunScript(vql_Script_small_card_throw, card);
    EXPECT_EQ(Number(play.Var(combat, "enemy_health")), 13);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{Record("trnsl_asset", 26) + " (-7)"});
    EXPECT_FALSE(RowAlive());
    EXPECT_EQ(Global("items"), items - 1);

    play.SetVar(combat, "enemy_health", ZVRValue(0));
    play.SetGlobal("upgrade_improvise", ZVRValue(0));
    play.SetGlobal("item_sml_name", ZVString("Nothing"));
    card = OpenFromRow("trnsl_steakknife");
    play.SetVar(card, "item_weight", ZVRValue(5));
    // Equipped: the card opened from the weapon slot, its row hidden and out of the count.
    play.SetGlobal("item_eq_name", ZVString(Record("trnsl_steakknife", 0)));
    play.SetGlobal("item_hidden", ZVRValue(row->InstanceId()));
    play.SetGlobal("item_taken", ZVRValue(screen->InstanceId()));
    play.SetGlobal("items", ZVRValue(Global("items") - 1));
    items = Global("items");
    RunScript(vql_Script_small_card_throw, card);
    EXPECT_EQ(Number(play.Var(combat, "s_enemy_health")), 5);
    EXPECT_EQ(Global("items"), items);
    EXPECT_EQ(Text(play.Global("item_eq_name")), "No Weapon");
    ZVRValue id(combat->InstanceId());
    ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
}

// Letting an ally go: ally 6 doubles the funds; while paranoid no gift comes, a point of reason
// comes back and the achievement unlocks; the ally's row goes either way.
TEST_F(CardOptionsTest, LettingAnAllyGo) {
    CInstance* transl = play.Find(game_objects::_transl);
    ZVRValue events = ZVArray({});
    for (int i = 0; i < 8; ++i) {
        ZVRValue text = ZVString("e00 " + std::to_string(i));
        ZVVQL_array_set(&events, i, &text);
    }
    play.SetVar(transl, "e00_text", events);
    play.SetGlobal("upgrade_partinggift", ZVRValue(0));
    play.SetGlobal("ally",
                   ZVArray({ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0)}));
    auto allyCard = [&](const std::string& name) {
        CInstance* allyRow = CreateInstance(play, 57, 0, 221);
        play.SetVar(allyRow, "spell_name", ZVString(name));
        play.SetGlobal("item_taken", ZVRValue(allyRow->InstanceId()));
        CInstance* card = CreateInstance(play, 16, 16, game_objects::o_item);
        play.SetVar(card, "spell_name", ZVString(name));
        return std::make_pair(allyRow, card);
    };
    std::string yoichi = Record("ally06", 0);
    play.SetGlobal("status_paranoia", ZVRValue(0));
    play.SetGlobal("funds", ZVRValue(12));
    auto [allyRow, card] = allyCard(yoichi);
    NewMessages();
    RunScript(vql_Script_small_card_letgo, card);
    EXPECT_EQ(Global("funds"), 24);
    EXPECT_EQ(NewMessages(),
              (std::vector<std::string>{yoichi + " " + Record("ally00", 1), yoichi + " e00 7 (12 -> 24)"}));
    EXPECT_TRUE(play.Instances(221).empty());

    play.SetGlobal("status_paranoia", ZVRValue(1));
    for (const char* global : {"sanity", "body", "experience", "doom", "kturufu_reason"})
        play.SetGlobal(global, ZVRValue(5));
    for (const char* global : {"backstory", "upgrade_morbidinspiration", "chosen_god", "status_ontherun"})
        play.SetGlobal(global, ZVRValue(0));
    auto [paranoidRow, paranoidCard] = allyCard(yoichi);
    RunScript(vql_Script_small_card_letgo, paranoidCard);
    EXPECT_EQ(Global("funds"), 24) << "no gift while paranoid";
    EXPECT_EQ(NewMessages().front(), "e00 5 " + yoichi + " e00 6");
    EXPECT_EQ(Global("sanity"), 6) << "a point of reason back";
    EXPECT_NE(Text(play.GlobalAt("achiev", 2, 5)), "");
    EXPECT_TRUE(play.Instances(221).empty());
}

// Inspecting opens one of the two description lines in a message box, charged while the card says
// so; a second request while the box is open does nothing.
TEST_F(CardOptionsTest, InspectingOpensTheDescription) {
    CInstance* card = OpenFromRow("trnsl_steakknife");
    play.SetVar(card, "spell_description", ZVArray({ZVString("line one"), ZVString("line two")}));
    play.SetGlobal("sanity", ZVRValue(5));
    std::set<std::string> shown;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        play.Seed(seed);
        play.SetVar(card, "description_sanity", ZVRValue(seed % 2 == 0));
        double sanity = Global("sanity");
        RunScript(vql_Script_small_card_description, card);
        CInstance* box = play.Find(835);
        ASSERT_NE(box, nullptr);
        shown.insert(Text(play.Var(box, "my_text")));
        EXPECT_EQ(Global("sanity"), sanity - (seed % 2 == 0 ? 1 : 0));
        RunScript(vql_Script_small_card_description, card);
        EXPECT_EQ(play.Instances(835).size(), 1u);
        EXPECT_EQ(Global("sanity"), sanity - (seed % 2 == 0 ? 1 : 0)) << "the second request costs nothing";
        ZVRValue id(box->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"line one", "line two"}));

    // A weapon's numbers given to the card compare with the equipped weapon's.
    play.SetGlobal("item_eq_damage", ZVRValue(4));
    play.SetGlobal("item_eq_time", ZVRValue(80));
    play.SetGlobal("item_eq_basechance", ZVRValue(70));
    RunScript(vql_Script_small_card_weapon, card, {ZVRValue(4), ZVRValue(70), ZVRValue(60)});
    EXPECT_EQ(Text(play.Var(card, "damage_result")), "");
    EXPECT_EQ(Text(play.Var(card, "speed_result")), " (+)");
    EXPECT_EQ(Text(play.Var(card, "chance_result")), " (-)");
}

// The option dispatcher: a pressed option runs once; an illicit item's sale only clicks; an
// unknown option does nothing; treatment and surgery are paid for or refused; the faith choices
// cost reason by the run screen's faith check.
TEST_F(CardOptionsTest, TheDispatcherRunsThePressedOption) {
    for (const char* global : {"body", "experience", "doom", "kturufu_reason", "gary_faith"})
        play.SetGlobal(global, ZVRValue(5));
    for (const char* global : {"backstory", "upgrade_morbidinspiration", "chosen_god", "status_ontherun"})
        play.SetGlobal(global, ZVRValue(0));
    play.SetGlobal("sanity", ZVRValue(15));  // within the run's limit, which the run screen keeps
    auto press = [&](CInstance* card, const char* option) {
        play.SetVar(card, "thing_pressed", ZVString(option));
        RunScript(vql_Script_small_card_genericoptions, card);
    };
    // An illicit item only clicks: nothing is sold and the card stays.
    CInstance* card = OpenFromRow("trnsl_steakknife");
    play.SetVar(card, "illicit", ZVRValue(true));
    play.SetVar(card, "price", ZVRValue(6));
    press(card, "sell");
    EXPECT_EQ(Global("funds"), 0);
    EXPECT_TRUE(RowAlive());
    EXPECT_NE(OpenCard(), nullptr);
    EXPECT_EQ(Text(play.Var(card, "thing_pressed")), "");
    press(card, "equip");
    EXPECT_EQ(Text(play.Var(card, "thing_pressed")), "equip") << "not an option of the dispatcher";
    play.SetVar(card, "illicit", ZVRValue(false));
    press(card, "sell");
    EXPECT_EQ(Global("funds"), 3);
    EXPECT_FALSE(RowAlive());

    // Treatment and surgery: refused without the funds, paid with them (a treatment card given).
    CInstance* runState = play.Find(game_objects::overload);
    ZVRValue deck = ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_ds_list_create);
    ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_ds_list_add, deck, ZVRValue(536));
    play.SetVar(runState, "treatment_deck", deck);
    auto injury = [&] {
        RunScript(vql_Script_newcard_injury_fromname, screen, {ZVString("Injury")});
        CInstance* injuryRow = play.Find(game_objects::o_status_small);
        play.SetGlobal("item_taken", ZVRValue(injuryRow->InstanceId()));
        return CreateInstance(play, 16, 16, game_objects::o_item);
    };
    play.SetGlobal("funds", ZVRValue(1));
    CInstance* injuryCard = injury();
    NewMessages();
    press(injuryCard, "surgery");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{Record("trnsl_asset", 29)});
    EXPECT_EQ(Global("funds"), 1);
    play.SetGlobal("funds", ZVRValue(2));
    press(injuryCard, "surgery");
    EXPECT_EQ(Global("funds"), 0);
    EXPECT_TRUE(play.Instances(game_objects::o_item).empty());
    std::vector<std::string> told = NewMessages();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], Record("trnsl_asset", 30));

    // The faith choices.
    play.SetVar(screen, "priest_check_faith", ZVRValue(2));
    CInstance* curse = CreateInstance(play, 16, 16, game_objects::o_item);
    press(curse, "doubt");
    EXPECT_EQ(Global("gary_faith"), 2);
    EXPECT_EQ(Global("sanity"), 14);
    curse = CreateInstance(play, 16, 16, game_objects::o_item);
    play.SetVar(screen, "priest_check_faith", ZVRValue(0));
    press(curse, "strengthen");
    EXPECT_EQ(Global("gary_faith"), 5);
    EXPECT_EQ(Global("sanity"), 11);
}

// An open card animates its opening and its background step by step; a press outside its buttons
// runs no option.
TEST_F(CardOptionsTest, AnOpenCardAnimatesAndTakesPresses) {
    CInstance* card = OpenFromRow("trnsl_steakknife");
    play.MoveMouseInRoom(300, 330);
    play.Step(12);
    EXPECT_EQ(Number(play.Var(card, "fade")), 12);
    EXPECT_NEAR(Number(play.Var(card, "sinus")), 0.6, 1e-9);
    play.PressMouseInRoom(1, 300, 330);
    play.Step();
    play.ReleaseMouse(1);
    EXPECT_EQ(Text(play.Var(card, "thing_pressed")), "");
    EXPECT_EQ(Number(play.Var(card, "click")), 1) << "armed for the frame of the press";
    play.Step();
    EXPECT_EQ(Number(play.Var(card, "click")), 0) << "a press no button took expires";
    EXPECT_NE(OpenCard(), nullptr);
}

// The storage view of a mystery map: its back button gives back the mystery's turn that dealing
// the location's card costs, and the soundtrack returns.
TEST_F(CardOptionsTest, TheStorageViewGivesBackTheTurn) {
    play.SetGlobal("music_mystery", ZVRValue(5));
    play.SetGlobal("volume_ini", ZVRValue(0.8));
    play.SetGlobal("mystery_timer", ZVRValue(4));
    CInstance* view = CreateInstance(play, 0, 0, 232);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Text(play.Var(view, "back")), "die7");
    play.Step();
    EXPECT_EQ(Global("mystery_timer"), 4);
    play.SetVar(view, "thing_pressed", ZVString("back"));
    play.Step();
    EXPECT_EQ(Global("mystery_timer"), 3);
    EXPECT_EQ(Text(play.Var(view, "thing_pressed")), "");
    ZVRValue id(view->InstanceId());
    ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    EXPECT_TRUE(play.Instances(232).empty());
}
