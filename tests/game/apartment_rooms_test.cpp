// The apartment's rooms as a player meets them from the hub of a started run: the bath's message
// and heals (backstory 6's note with each heal), the bottle slot; the wardrobe's slots by
// investigator, the extras and achievement guards (a save's junk cells keep them locked), the
// choice and the "jacko" money; the television's keypad; the peephole's way back.
#include <algorithm>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/apartment/apartment.h"
#include "tests/game/run_fixture.h"

namespace apartment_rooms_tests {

constexpr uint32_t kSeed = 11;

class ApartmentRoomsTest : public RunFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartRun(kSeed, 1, 4)); }

    double G(const char* name) const { return Number(play.Global(name)); }
    std::string Row(const char* grid, int row) {
        return Text(
            RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(row), play.Global(grid)}));
    }
    std::string Record(const char* record, int element) const {
        return Text(play.Var(play.Find(game_objects::_transl), record)[element]);
    }
    static bool Holds(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // From the open hub through the room's button; answers the room's card once it stands.
    CInstance* Enter(const char* button, int32_t room) {
        if (play.Find(game_objects::card_home) == nullptr && OpenApartment() == nullptr) return nullptr;
        if (!PressButton(button)) return nullptr;
        if (!WaitFor([&] { return play.Find(room) != nullptr; }, button)) return nullptr;
        return play.Find(room);
    }
    bool BackHome(const char* button = "back") {
        return PressButton(button) &&
               WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the apartment again");
    }
};

// The bath's message by the water and doom, read when it opens: clean water below 80 doom row 32,
// from 80 on row 33, oily water row 31 at any doom. Clean water heals 1 REASON and 1 STAMINA on
// entry; oily water heals nothing and offers only "warm", which gives no experience. Each bath
// counts for the chapter.
TEST_F(ApartmentRoomsTest, TheBathsMessageAndHealsByWaterAndDoom) {
    struct Case {
        int oily;
        int doom;
        int row;
    };
    const Case cases[] = {{0, 79, 32}, {0, 80, 33}, {1, 79, 31}, {1, 95, 31}};
    ASSERT_NE(OpenApartment(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "oily " << c.oily << ", doom " << c.doom);
        play.SetGlobal("townstatus_oilywater", ZVRValue(c.oily));
        play.SetGlobal("doom", ZVRValue(c.doom));
        play.SetGlobal("sanity", ZVRValue(1));
        play.SetGlobal("body", ZVRValue(1));
        play.SetGlobal("experience", ZVRValue(0));
        ZVGlobal(g_VAR_house)[0] = 0;
        CInstance* bath = Enter("bath", game_objects::card_housebath);
        ASSERT_NE(bath, nullptr);
        EXPECT_EQ(Text(play.Var(bath, "text")), Row("LOC_home", c.row));
        EXPECT_EQ(G("sanity"), c.oily ? 1 : 2);
        EXPECT_EQ(G("body"), c.oily ? 1 : 2);
        EXPECT_EQ(Number(play.GlobalAt("house", 0)), 1);
        play.Step();
        EXPECT_EQ(Button("cold").has_value(), c.oily == 0);
        EXPECT_EQ(Button("hot").has_value(), c.oily == 0);
        EXPECT_EQ(Button("bottle").has_value(), c.oily == 0);
        ASSERT_TRUE(BackHome("warm"));
        EXPECT_EQ(G("experience"), c.oily ? 0 : 5);
        EXPECT_EQ(G("sanity"), c.oily ? 1 : 2) << "warm heals nothing";
    }
    // A second bath in the same chapter is refused by the hub.
    NewLogMessages log(play);
    ASSERT_TRUE(PressButton("bath"));
    play.Step(3);
    EXPECT_EQ(play.Find(game_objects::card_housebath), nullptr);
    EXPECT_TRUE(Holds(log.Take(), Record("home", 14)));
}

// "cold" and "hot" heal one more of their figure with their log line; under backstory 6 every heal
// of the bath, the two on entry and the one of the choice, also writes the backstory's note.
TEST_F(ApartmentRoomsTest, ColdAndHotHealWithTheBackstorysNote) {
    struct Case {
        const char* choice;
        int backstory;
        int sanity, body;  // after the choice, from 1 and 1
        int line;          // trnsl_add_other's element
    };
    const Case cases[] = {
        {"cold", 0, 3, 2, 8}, {"hot", 0, 2, 3, 9}, {"cold", 6, 3, 2, 8}, {"hot", 6, 2, 3, 9}};
    ASSERT_NE(OpenApartment(), nullptr);
    const std::string note = Row("LOC_cha", 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << ", backstory " << c.backstory);
        play.SetGlobal("townstatus_oilywater", ZVRValue(0));
        play.SetGlobal("backstory", ZVRValue(c.backstory));
        play.SetGlobal("sanity", ZVRValue(1));
        play.SetGlobal("body", ZVRValue(1));
        ZVGlobal(g_VAR_house)[0] = 0;
        NewLogMessages log(play);
        ASSERT_NE(Enter("bath", game_objects::card_housebath), nullptr);
        ASSERT_TRUE(BackHome(c.choice));
        play.Step(2);
        EXPECT_EQ(G("sanity"), c.sanity);
        EXPECT_EQ(G("body"), c.body);
        const std::vector<std::string> lines = log.Take();
        EXPECT_TRUE(Holds(lines, Record("trnsl_add_other", c.line)));
        EXPECT_EQ(Count(lines, note), c.backstory == 6 ? 3 : 0);
    }
}

// The bottle slot: with no empty bottle only the curtain plays and the slot stays; with two empty
// bottles exactly one becomes a bottle of water, and the slot is no longer offered.
TEST_F(ApartmentRoomsTest, TheBottleSlotFillsOneBottleAVisit) {
    play.SetGlobal("townstatus_oilywater", ZVRValue(0));
    ASSERT_NE(OpenApartment(), nullptr);
    const std::string empty = Record("trnsl_emptybottle", 0);
    const std::string water = Record("trnsl_bottlewater", 0);
    auto held = [&](const std::string& name) {
        int n = 0;
        for (CInstance* card : play.Instances(game_objects::o_item_small))
            n += Text(play.Var(card, "spell_name")) == name ? 1 : 0;
        return n;
    };
    ASSERT_EQ(held(empty), 0);
    CInstance* bath = Enter("bath", game_objects::card_housebath);
    ASSERT_NE(bath, nullptr);
    ASSERT_TRUE(PressButton("bottle"));
    play.Step(2);
    EXPECT_EQ(held(water), 0);
    EXPECT_TRUE(Button("bottle").has_value()) << "no bottle filled: the slot stays";

    for (int k = 0; k < 2; ++k) RunScript(vql_Script_newcard_item_fronname, bath, {ZVString(empty)});
    play.Step(3);
    ASSERT_EQ(held(empty), 2);
    ASSERT_TRUE(PressButton("bottle"));
    play.Step(6);
    EXPECT_EQ(held(empty), 1);
    EXPECT_EQ(held(water), 1);
    EXPECT_FALSE(Button("bottle").has_value());
    EXPECT_EQ(play.Find(game_objects::card_housebath), bath) << "the bath stays open";
}

// The wardrobe's slots by investigator's portrait: the rows open the slots they list (slot 7 of
// portrait 154 only with the extras flag: timeline 1 or debug, not timeline 99), 150 only slot 1,
// 316's base frame by doom (113 at 48, 116 at 49), 160 with no row keeps slots 1 to 6.
TEST_F(ApartmentRoomsTest, TheWardrobesSlotsByPortrait) {
    struct Case {
        int portrait;
        int timeline, debug, doom;
        std::vector<int> open;
        int base;  // -1: not checked
    };
    const Case cases[] = {
        {154, 0, 0, 10, {1, 2, 3}, 77},
        {154, 1, 0, 10, {1, 2, 3, 7}, 77},
        {154, 0, 1, 10, {1, 2, 3, 7}, 77},
        {154, 99, 0, 10, {1, 2, 3}, 77},
        {150, 0, 0, 10, {1}, 93},
        {316, 0, 0, 48, {1, 2, 3}, 113},
        {316, 0, 0, 49, {1, 2, 3}, 116},
        {316, 1, 0, 49, {1, 2, 3, 4}, 116},
        {160, 0, 0, 10, {1, 2, 3, 4, 5, 6}, -1},
        {151, 0, 0, 10, {1, 2, 3}, 69},
    };
    ASSERT_NE(OpenApartment(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "portrait " << c.portrait << ", timeline " << c.timeline
                                        << ", debug " << c.debug << ", doom " << c.doom);
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        play.SetGlobal("timeline", ZVRValue(c.timeline));
        play.SetGlobal("debug", ZVRValue(c.debug));
        play.SetGlobal("doom", ZVRValue(c.doom));
        play.SetGlobal("cloth", ZVRValue(0));
        CInstance* wardrobe = Enter("clothes", game_objects::card_clothes);
        ASSERT_NE(wardrobe, nullptr);
        play.Step();
        static const char* const kIds[9] = {"ciuchone", "ciuchtwo", "ciuchtre", "ciuchfou", "ciuchfiv",
                                            "ciuchsix", "ciuchsev", "ciucheig", "ciuchnin"};
        for (int k = 1; k <= 9; ++k) {
            const bool open = std::find(c.open.begin(), c.open.end(), k) != c.open.end();
            EXPECT_EQ(play.Var(wardrobe, "cloth")[k] == ZVRValue(true), open) << "slot " << k;
            EXPECT_EQ(Button(kIds[k - 1]).has_value(), open) << "slot " << k << "'s button";
        }
        if (c.base >= 0) {
            EXPECT_EQ(Number(play.Var(wardrobe, "image")[0]), c.base);
        }
        ASSERT_TRUE(BackHome());
    }
}

// Achievement slots open only with the cell's own unlock code: cells of a save that hold "yes",
// another cell's code, a number or junk bytes leave them locked; the right code opens one.
class WardrobeSavedTest : public ApartmentRoomsTest {
protected:
    void SetUp() override {
        PlayHarness::WriteSave(play.SaveFolder(), {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}},
                                                   {"achievement",
                                                    {{"5,6", "yes"},
                                                     {"4,5", unlock_codes::Achievement(4, 6).c_str()},
                                                     {"2,6", "12345\x01\xff"},
                                                     {"4,6", "-1"},
                                                     {"4,4", unlock_codes::Achievement(4, 4).c_str()},
                                                     {"4,2", ""}}}});
        ApartmentRoomsTest::SetUp();
    }
};

TEST_F(WardrobeSavedTest, JunkAchievementCellsLeaveTheSlotsLocked) {
    struct Case {
        int portrait;
        std::vector<int> open;
    };
    // 311: slots 2 (5, 6) and 5 (4, 5) guarded; 152: 2 (2, 6) and 5 (4, 6); 307: 4 (4, 4) and 5 (4, 2).
    const Case cases[] = {{311, {1, 3, 4, 6}}, {152, {1, 3, 4, 6}}, {307, {1, 2, 3, 4, 6}}};
    ASSERT_NE(OpenApartment(), nullptr);
    play.SetGlobal("timeline", ZVRValue(0));
    play.SetGlobal("debug", ZVRValue(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "portrait " << c.portrait);
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        CInstance* wardrobe = Enter("clothes", game_objects::card_clothes);
        ASSERT_NE(wardrobe, nullptr);
        for (int k = 1; k <= 9; ++k) {
            const bool open = std::find(c.open.begin(), c.open.end(), k) != c.open.end();
            EXPECT_EQ(play.Var(wardrobe, "cloth")[k] == ZVRValue(true), open) << "slot " << k;
        }
        ASSERT_TRUE(BackHome());
    }
}

// A choice puts the outfit on at once (slot 3: code 15, its preview worn); the wardrobe opened
// again shows it worn. "jacko" gives 1 money once a run: the spot is gone on the next visit.
TEST_F(ApartmentRoomsTest, TheChoiceLastsAndJackoPaysOnce) {
    play.SetGlobal("char_portrait", ZVRValue(154));
    play.SetGlobal("cloth", ZVRValue(0));
    CInstance* wardrobe = Enter("clothes", game_objects::card_clothes);
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(Number(play.Var(wardrobe, "subimag")), 78) << "slot 1 worn";
    ASSERT_TRUE(PressButton("ciuchtre"));
    play.Step();
    EXPECT_EQ(G("cloth"), 15);
    EXPECT_EQ(Number(play.Var(wardrobe, "subimag")), 80);

    const double funds = G("funds");
    NewLogMessages log(play);
    ASSERT_TRUE(PressButton("jacko"));
    play.Step(2);
    EXPECT_EQ(G("funds"), funds + 1);
    EXPECT_TRUE(Holds(log.Take(), Record("home", 16)));
    EXPECT_FALSE(Button("jacko").has_value());
    ASSERT_TRUE(BackHome());

    wardrobe = Enter("clothes", game_objects::card_clothes);
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(Number(play.Var(wardrobe, "subimag")), 80) << "slot 3 still worn";
    play.Step(2);
    EXPECT_FALSE(Button("jacko").has_value());
    EXPECT_EQ(G("funds"), funds + 1);
}

// The television's keypad: "83014" unlocks achievement (3, 4) once (a second dialling, on a later
// visit, finds the cell filled); a wrong digit first makes the number unreachable; "6135590"
// switches the portrait setting and clears the dialled digits.
TEST_F(ApartmentRoomsTest, TheKeypadsNumbers) {
    play.SetGlobal("townstatus_mast", ZVRValue(0));
    const std::string unlocked = Record("trnsl_add_library", 11);
    auto dial = [&](const std::string& digits) {
        for (char d : digits)
            if (!PressButton(std::string(1, d))) return false;
        play.Step();
        return true;
    };
    ZVGlobal(g_VAR_achiev)[3][4] = ZVString("");

    NewLogMessages log(play);
    std::vector<std::string> lines;
    CInstance* tv = Enter("tv", game_objects::card_rumors);
    ASSERT_NE(tv, nullptr);
    ASSERT_TRUE(dial("183014"));
    EXPECT_EQ(Text(play.GlobalAt("achiev", 3, 4)), "") << "a wrong first digit";
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(BackHome());
        tv = Enter("tv", game_objects::card_rumors);
        ASSERT_NE(tv, nullptr);
        ASSERT_TRUE(dial("83014"));
        EXPECT_EQ(Text(play.GlobalAt("achiev", 3, 4)), "yes") << "visit " << visit;
        for (const std::string& line : log.Take()) lines.push_back(line);
    }
    EXPECT_EQ(Count(lines, unlocked), 1) << "unlocked once";

    ASSERT_TRUE(BackHome());
    tv = Enter("tv", game_objects::card_rumors);
    ASSERT_NE(tv, nullptr);
    ASSERT_TRUE(dial("6135590"));
    EXPECT_EQ(Number(play.GlobalAt("character", 0)), 9);
    EXPECT_EQ(Text(play.Var(tv, "call")), "");
}

// With the mast standing the set shows channel 99 and lays out no keypad.
TEST_F(ApartmentRoomsTest, TheMastsChannelHasNoKeypad) {
    play.SetGlobal("townstatus_mast", ZVRValue(1));
    CInstance* tv = Enter("tv", game_objects::card_rumors);
    ASSERT_NE(tv, nullptr);
    play.Step(2);
    EXPECT_EQ(Number(play.Var(tv, "channel")), 99);
    EXPECT_FALSE(Button("5").has_value());
    EXPECT_TRUE(Button("turn").has_value());
}

// The peephole: a look in mystery 12 advances its timer; a click anywhere goes back to the hub.
TEST_F(ApartmentRoomsTest, APeepholeLookCountsInMysteryTwelve) {
    ASSERT_NE(OpenApartment(), nullptr);
    play.SetGlobal("mystery_location", ZVString("mystery 12"));
    play.SetGlobal("mystery_timer", ZVRValue(4));
    ASSERT_NE(Enter("peep", game_objects::card_peephole), nullptr);
    EXPECT_EQ(G("mystery_timer"), 5);
    play.Step(3);
    PressAt(256, 144);
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the apartment again"));
    EXPECT_EQ(play.Find(game_objects::card_peephole), nullptr);
}

}  // namespace apartment_rooms_tests
