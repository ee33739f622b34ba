// The home storage as the player meets it: a given name goes to the first of nine entries, a new
// row over the hand's limit to the first of eleven; the storage page draws every entry (the
// eleventh too), a long name cut with "(…)", and a press on a row takes its item out or, with a
// full hand, says so; names of any length and with any characters pass through unharmed.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/equipment/equipment.h"
#include "game/tables/card_objects.gen.h"
#include "runner/object/instance_commands.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_room.h"

namespace home_storage_tests {

class HomeStorageTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        Fill(0);
    }
    // Entries 0 to `taken` - 1 hold "Stored <k>" or the text `named` gives them, the others are
    // free.
    void Fill(int taken, const std::map<int, std::string>& named = {}) {
        ZVRValue cells = ZVArray({});
        for (int i = 0; i < 11; ++i) {
            std::string entry = i < taken ? "Stored " + std::to_string(i) : "";
            if (named.count(i) != 0) entry = named.at(i);
            ZVRValue text = ZVString(entry);
            ZVVQL_array_set(&cells, i, &text);
        }
        play.SetGlobal("storage", cells);
    }
    // The storage view the mystery maps open (its Draw draws the storage page every frame).
    CInstance* OpenPage() { return CreateInstance(play, 0, 0, kStorageView); }
    void ClosePage() {
        for (CInstance* view : play.Instances(kStorageView)) Command_Destroy(view);
    }
    static constexpr int32_t kStorageView = 232;  // o_card_storage
    std::string Entry(int k) const { return Text(play.GlobalAt("storage", k)); }
    double G(const char* name) const { return Number(play.Global(name)); }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            names.push_back(Text(play.Var(r, "spell_name")));
        return names;
    }

    CInstance* screen = nullptr;
};

// With entries 0 to 8 taken a given name is not stored, while a new row over the hand's limit goes
// to entry 9, its line logged and the row gone five steps after it came.
TEST_F(HomeStorageTest, AGivenNameAndARowOverTheLimit) {
    Fill(9);
    RunScript(vql_Script_script_storage_item, screen, {ZVString("diary")});
    for (int k = 9; k < 11; ++k) EXPECT_EQ(Entry(k), "") << k;

    play.SetGlobal("maxitems", ZVRValue(G("items")));
    NewLogMessages log(play);
    const std::string camera = Record("trnsl_camera", 0);
    RunScript(vql_Script_newcard_item_fronname, screen, {ZVString(camera)});
    play.Step(7);
    EXPECT_EQ(Entry(9), camera);
    EXPECT_EQ(Entry(10), "");
    std::vector<std::string> lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), Record("trnsl_storage", 2)), lines.end());
    for (const std::string& name : RowNames()) EXPECT_NE(name, camera) << "the row left the hand";

    RunScript(vql_Script_script_storage_delete, screen, {ZVString("Stored 2")});
    EXPECT_EQ(Entry(2), "");
}

// The storage page: every entry drawn on its row, the eleventh too; a name of 21 characters cut to
// 17 and "(…)", one of 20 whole; a press on a row with a full hand logs the hand-full line and
// keeps the item, with room in the hand the item comes out as a new row and the entry is free.
TEST_F(HomeStorageTest, ThePageDrawsAndTakesOut) {
    const std::string twentyOne = "ABCDEFGHIJKLMNOPQRSTU", twenty = "ABCDEFGHIJKLMNOPQRST";
    Fill(11, {{3, twentyOne}, {4, twenty}, {10, Record("trnsl_camera", 0)}});

    CInstance* page = OpenPage();
    DrawnCalls drawn({"draw_text"});
    play.Step(2);
    EXPECT_EQ(drawn.TextAt(414, 64 + 19 * 3), "ABCDEFGHIJKLMNOPQ(…)");
    EXPECT_EQ(drawn.TextAt(414, 64 + 19 * 4), twenty);
    EXPECT_EQ(drawn.TextAt(414, 64 + 19 * 10), Record("trnsl_camera", 0)) << "the eleventh entry is shown";
    ASSERT_NE(page, nullptr);

    play.SetGlobal("maxitems", ZVRValue(G("items")));
    NewLogMessages log(play);
    play.SetVar(page, "thing_pressed", ZVString("slot11"));
    play.Step();
    EXPECT_EQ(log.Take(), std::vector<std::string>{Record("storage", 1)}) << "the hand is full";
    EXPECT_EQ(Text(play.Var(page, "thing_pressed")), "");
    EXPECT_EQ(Entry(10), Record("trnsl_camera", 0));

    play.SetGlobal("maxitems", ZVRValue(G("items") + 1));
    const double items = G("items");
    play.SetVar(page, "thing_pressed", ZVString("slot11"));
    play.Step();
    EXPECT_EQ(Entry(10), "") << "the eleventh entry is read like the others";
    EXPECT_EQ(G("items"), items + 1);
    std::vector<std::string> names = RowNames();
    EXPECT_NE(std::find(names.begin(), names.end(), Record("trnsl_camera", 0)), names.end());
}

// A press on an empty row keeps its id and does nothing.
TEST_F(HomeStorageTest, AnEmptyRowKeepsThePress) {
    CInstance* page = OpenPage();
    play.Step();
    ASSERT_NE(page, nullptr);
    const double items = G("items");
    play.SetVar(page, "thing_pressed", ZVString("slot2"));
    play.Step(2);
    EXPECT_EQ(Text(play.Var(page, "thing_pressed")), "slot2");
    EXPECT_EQ(G("items"), items);
}

// Names that no item has, very long or holding "#", a quote, CR or LF, go in, are drawn, come out
// as rows whose name is the stored text, and are drawn in the list; equipping under such a name
// and the slot test keep it as it is.
TEST_F(HomeStorageTest, HostileNamesPassThrough) {
    const std::string names[] = {std::string(10000, 'x'), "a#b", "say \"hi\"", "cr\rhere", "lf\nhere", "#"};
    for (const std::string& name : names) {
        Fill(0);
        RunScript(vql_Script_script_storage_item, screen, {ZVString(name)});
        EXPECT_EQ(Entry(0), name);
        CInstance* page = OpenPage();
        play.Step();
        ASSERT_NE(page, nullptr);
        play.SetVar(page, "thing_pressed", ZVString("slot1"));
        play.Step(3);
        EXPECT_EQ(Entry(0), "") << name.substr(0, 20);
        std::vector<std::string> rows = RowNames();
        EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end()) << name.substr(0, 20);
        ClosePage();
        for (CInstance* r : play.Instances(game_objects::o_item_small))
            Command_Destroy(r);  // room in the hand
        play.Step();
    }
    RunScript(vql_Script_scripted_item_ext, screen,
              {ZVRValue(card_objects::itm_005_kendohelmet), ZVString(""), ZVString(""), ZVString("")});
    CInstance* card = play.Find(card_objects::itm_005_kendohelmet);
    ASSERT_NE(card, nullptr);
    play.SetVar(card, "item_name", ZVString(names[0] + "#\"\r\n"));
    RunScript(vql_Script_script_item_equip, card, {ZVRValue(5)});
    EXPECT_EQ(Text(play.Global("item_acc_name")), names[0] + "#\"\r\n");
    EXPECT_TRUE(ZVBool(RunScript(vql_Script_acc_check, screen, {ZVString(names[0] + "#\"\r\n")})));
    play.Step(2);
}

// A stored name is the text of the language it was stored in: when the item's text changes (a
// language change mid-run), the stored name no longer names it, and taking it out still works.
TEST_F(HomeStorageTest, ALanguageChangeLeavesStoredNamesBehind) {
    const std::string old = Record("trnsl_camera", 0);
    RunScript(vql_Script_script_storage_item, screen, {ZVString(old)});
    CInstance* transl = play.Find(game_objects::_transl);
    ZVRValue record = play.Var(transl, "trnsl_camera"), renamed = ZVString("jp " + old);
    ZVVQL_array_set(&record, 0, &renamed);
    play.SetVar(transl, "trnsl_camera", record);
    EXPECT_NE(Entry(0), Record("trnsl_camera", 0));
    CInstance* page = OpenPage();
    play.Step();
    ASSERT_NE(page, nullptr);
    play.SetGlobal("maxitems", ZVRValue(G("items") + 1));
    play.SetVar(page, "thing_pressed", ZVString("slot1"));
    play.Step(3);
    std::vector<std::string> rows = RowNames();
    EXPECT_NE(std::find(rows.begin(), rows.end(), old), rows.end());
}
}  // namespace home_storage_tests
