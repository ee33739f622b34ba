// The run's smaller tables as a run meets them: the mysteries the board offers (the pool by unlocks,
// town and investigator; the keys' pictures; the neighbour's flag) and the cassette tables the
// run-state object builds with the run.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"
#include "game/texts/texts.h"
#include "runner/data/ds_sequences.h"
#include "tests/game/new_run.h"

namespace {

// Checks the tables a run is built from by running the game's own scripts and reading back the
// lists they leave on the run-state object. A test first sets the globals and achievement cells
// the script reads, then runs it with that object as self, and last compares the lists through
// Entries or Numbers. The random tables are seeded just before they are built. Globals and
// achievement cells last from one case to the next, so the cases set them again or put them back.
class RunTablesTest : public NewRunTest {
protected:
    void SetUp() override {
        NewRunTest::SetUp();
        ClearStart();
        run = play.Find(game_objects::overload);
        ASSERT_NE(run, nullptr);
    }
    // The instance variable holds only a list's id, which the registry turns into the list. An id
    // that finds no list gives an empty result, the same as an empty list, so callers that need
    // contents must check for them.
    std::vector<ZVRValue> Entries(const char* list) {
        std::vector<ZVRValue> entries;
        CDS_List* l = g_DataStructures.lists.Get(int32_t(Number(play.Var(run, list))));
        for (int32_t i = 0; l != nullptr && i < l->Size(); ++i) entries.push_back(ZVRValue(*l->GetValue(i)));
        return entries;
    }
    std::vector<int> Numbers(const char* list) {
        std::vector<int> numbers;
        for (const ZVRValue& entry : Entries(list)) numbers.push_back(int(Number(entry)));
        return numbers;
    }
    CInstance* run = nullptr;
};

// The pool: the thirteen always there, and each further mystery under its own condition; the first
// five are offered, each of mysteries 0 to 11 with its key's picture, and the neighbour's flag is up
// only when mystery 11 is among them.
TEST_F(RunTablesTest, TheMysteryPoolByUnlocksTownAndInvestigator) {
    // Of the numbers 0 to 21 missing here, the cases below add 7, 10, 11, 12, 13, 15, 20 and 21;
    // 16 is expected in no case.
    const std::set<int> base = {0, 1, 2, 3, 4, 5, 6, 8, 9, 14, 17, 18, 19};
    // Indexed by mystery number. The pictures skip numbers (4 has 212, 5 has 214; 8 has 217, 9 has
    // 222), so they cannot be had by adding an offset.
    const int keyPictures[12] = {208, 209, 210, 211, 212, 214, 215, 216, 217, 222, 223, 224};
    struct Case {
        const char* name;
        bool neighbourTown, hospitalTown, earned67, earned111, marker5, marker1;
        double backstory, portrait, challenge;
        std::set<int> extra;
    };
    // Neighbouring rows differ in few inputs, to show which one matters. Mystery 15 comes with the
    // unlock even without the street and goes under challenge 1, while 7 and 10 stay under the
    // challenge but need the street.
    const Case cases[] = {
        {"nothing unlocked", false, false, false, false, false, false, 0, 307, 0, {}},
        {"the neighbour's street", true, false, false, false, false, false, 0, 307, 0, {11}},
        {"the neighbour, backstory 3", true, false, false, false, false, false, 3, 307, 0, {}},
        {"the neighbour, portrait 150", true, false, false, false, false, false, 0, 150, 0, {}},
        {"the hospital unlocked", false, true, true, false, false, false, 0, 307, 0, {7, 10, 15}},
        {"the unlock without the street", false, false, true, false, false, false, 0, 307, 0, {15}},
        {"the unlock under challenge 1", false, true, true, false, false, false, 0, 307, 1, {7, 10}},
        {"the seaside group", false, false, false, true, true, false, 0, 307, 0, {12, 13, 20}},
        {"the group without its marker", false, false, false, true, false, false, 0, 307, 0, {}},
        {"the teacher's marker", false, false, false, false, false, true, 0, 307, 0, {21}},
    };
    play.SetGlobal("goddebug_mystery", ZVRValue(0));
    for (const Case& c : cases) {
        // Starting from an empty array drops the previous case's cells; the loop then gives rows 0
        // to 9 a zero before the two rows under test are set.
        play.SetGlobal("townaction", ZVArray({}));
        for (int a = 0; a <= 9; ++a) ZVGlobal(g_VAR_townaction)[a][0] = 0;
        ZVGlobal(g_VAR_townaction)[9][0] = c.neighbourTown ? 1 : 0;
        ZVGlobal(g_VAR_townaction)[3][0] = c.hospitalTown ? 1 : 0;
        play.SetGlobal("tebrakol", ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        if (c.marker5) ZVGlobal(g_VAR_tebrakol)[5] = ZVRValue(true);
        if (c.marker1) ZVGlobal(g_VAR_tebrakol)[1] = edition_markers::kMysteryGroup;
        // Both outcomes act, since an achievement earned for one case would otherwise still be
        // there in the next.
        c.earned67 ? Earn(6, 7) : Forget(6, 7);
        c.earned111 ? Earn(11, 1) : Forget(11, 1);
        play.SetGlobal("backstory", ZVRValue(c.backstory));
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        play.SetGlobal("challenge", ZVRValue(c.challenge));
        // The seed may change the order of the pool and so the five offered, but never which
        // mysteries are in it.
        for (uint32_t seed : {1u, 2u, 3u}) {
            // Cleared for each seed, so that a picture left by the last one cannot pass for this
            // one's.
            play.SetGlobal("mystery_key", ZVArray({-1, -1, -1, -1, -1}));
            play.Seed(seed);
            RunScript(vql_Script_roguelite_mysteries, run);
            std::vector<int> pool = Numbers("mysteries");
            std::set<int> expected = base;
            expected.insert(c.extra.begin(), c.extra.end());
            EXPECT_EQ(std::set<int>(pool.begin(), pool.end()), expected) << c.name;
            // The set above hides duplicates, so the length is compared as well: 13 base mysteries
            // and the hospital's 3 must make exactly 16 entries.
            EXPECT_EQ(pool.size(), expected.size()) << c.name << ": no mystery twice";
            bool neighbour = false;
            for (int n = 0; n < 5; ++n) {
                int key = int(Number(play.Global("mystery_key")[n]));
                // For example, mystery 9 in a slot needs picture 222, and mystery 14 needs -1.
                EXPECT_EQ(key, pool[n] <= 11 ? keyPictures[pool[n]] : -1) << c.name << " slot " << n;
                neighbour = neighbour || pool[n] == 11;
            }
            EXPECT_EQ(Number(play.Global("mystery_neighbor")), neighbour ? 1 : 0) << c.name;
            EXPECT_EQ(Number(play.Var(run, "n")), 5);
        }
    }
    // The last case has already cleared both cells; this keeps them clear whichever case ends the
    // table.
    Forget(6, 7);
    Forget(11, 1);
    // The developer's forced mysteries: an empty pool, the keys as they were.
    play.SetGlobal("goddebug_mystery", ZVRValue(1));
    play.SetGlobal("mystery_key", ZVArray({-1, -1, -1, -1, -1}));
    // Raised beforehand so that the 0 expected below shows the script lowering it.
    play.SetGlobal("mystery_neighbor", ZVRValue(1));
    RunScript(vql_Script_roguelite_mysteries, run);
    EXPECT_TRUE(Numbers("mysteries").empty());
    EXPECT_EQ(Number(play.Global("mystery_key")[0]), -1);
    EXPECT_EQ(Number(play.Global("mystery_neighbor")), 0);
    play.SetGlobal("goddebug_mystery", ZVRValue(0));
}

// The cassette tables come with the run: each list a shuffle of its values, the two tapes' names,
// progress at 0; the same seed gives the same tables, and the three cassettes differ in picture and
// length.
TEST_F(RunTablesTest, TheCassetteTablesComeWithTheRun) {
    play.SetGlobal("difficulty", ZVRValue(1));
    play.SetGlobal("mechanics_threat", ZVRValue(true));
    play.SetGlobal("justmods", ZVRValue(false));
    play.SetGlobal("map_threat", ZVArray({}));
    play.SetGlobal("tebrakol", ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    auto Sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Seeds right before the build and returns the four lists in their built order, 20 texts in
    // all (6 + 6 + 6 + 2), so comparing two results compares the shuffles too. The 3s in
    // "completed" make the later check for 0 prove a reset.
    auto Tables = [&](uint32_t seed) {
        play.Seed(seed);
        play.SetVar(run, "completed", ZVArray({3, 3, 3, 3, 3, 3}));
        BuildRun();
        std::vector<std::string> all;
        for (const char* list : {"deck_cassettelook", "deck_cassettelength"})
            for (int n : Numbers(list)) all.push_back(std::to_string(n));
        for (const char* list : {"deck_cassettebonus", "deck_cassette"})
            for (const ZVRValue& entry : Entries(list)) all.push_back(Text(entry));
        return all;
    };
    std::vector<std::string> first = Tables(5);
    // Reads the lists the call above left on the run-state object, sorted because only their
    // contents are fixed.
    EXPECT_EQ(Sorted(Numbers("deck_cassettelook")), (std::vector<int>{16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(Sorted(Numbers("deck_cassettelength")), (std::vector<int>{7, 8, 9, 10, 12, 15}));
    std::vector<std::string> bonus;
    for (const ZVRValue& entry : Entries("deck_cassettebonus")) bonus.push_back(Text(entry));
    std::sort(bonus.begin(), bonus.end());
    EXPECT_EQ(bonus, (std::vector<std::string>{"charisma", "knowledge", "knowledge", "knowledge", "knowledge",
                                               "luck"}));
    std::vector<std::string> names;
    for (const ZVRValue& entry : Entries("deck_cassette")) names.push_back(Text(entry));
    std::sort(names.begin(), names.end());
    CInstance* holder = play.Find(game_objects::_transl);
    std::vector<std::string> expected = {Text(play.Var(holder, "trnsl_cassettea")[0]),
                                         Text(play.Var(holder, "trnsl_cassetteb")[0])};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(Number(play.Var(run, "completed")[slot]), 0) << slot;
    EXPECT_EQ(Tables(5), first);
    bool differs = false;
    // One differing seed is enough, so a chance match with seed 5 does not fail the test; the loop
    // stops at the first difference.
    for (uint32_t seed = 6; seed < 10 && !differs; ++seed) differs = Tables(seed) != first;
    EXPECT_TRUE(differs);
}

}  // namespace

namespace {

// The investigator's perks on the offer list: in the shared mode the five first investigators'
// sets and the unlocked ones, in the exclusive mode the investigator's own set; a continued run
// takes the exclusive mode, its investigator from the saved name and only the perks not taken.
TEST_F(RunTablesTest, TheInvestigatorsPerksJoinTheOffers) {
    using namespace card_objects;
    const std::vector<int> vedid = {upg_017_deduction, upg_018_fasthands, upg_019_reportersbag,
                                    upg_020_improvise};
    auto Offers = [&] {
        RunScript(vql_Script_roguelite_upgrade, run);
        return Numbers("available_upgrades");
    };
    // True only if each perk is offered exactly once. One perk that fails makes the whole answer
    // false, so the checks that expect false pass a single perk.
    auto Holds = [](const std::vector<int>& offers, const std::vector<int>& perks) {
        for (int perk : perks)
            if (std::count(offers.begin(), offers.end(), perk) != 1) return false;
        return true;
    };
    play.SetGlobal("start_bonus", ZVRValue(0));
    play.SetGlobal("game_loaded", ZVRValue(false));
    play.SetGlobal("contentperks", ZVRValue(false));
    std::vector<int> shared = Offers();
    EXPECT_EQ(shared.size(), 25u);
    EXPECT_TRUE(Holds(shared, vedid));
    EXPECT_FALSE(Holds(shared, {upg_021_fastlearner}));
    for (auto [row, column] : {std::pair{6, 2}, std::pair{8, 1}, std::pair{10, 3}, std::pair{2, 8}})
        Earn(row, column);
    shared = Offers();
    // The four achievement cells together bring 14 more offers, 39 against 25.
    EXPECT_EQ(shared.size(), 39u);
    EXPECT_TRUE(
        Holds(shared, {upg_021_fastlearner, upg_028_looting, upg_038_defthandling, upg_050_onyourown}));
    EXPECT_FALSE(Holds(shared, {upg_039_doomeffigy})) << "the cursed investigator's set is never shared";
    for (auto [row, column] : {std::pair{6, 2}, std::pair{8, 1}, std::pair{10, 3}, std::pair{2, 8}})
        Forget(row, column);

    play.SetGlobal("contentperks", ZVRValue(true));
    struct Case {
        double portrait;
        size_t own;
    };
    // Five offers come whatever the investigator, and the own set adds to them: portrait 152 gets
    // 5 + 4 = 9, portrait 150 only the 5.
    for (const Case& c : {Case{152, 4}, Case{311, 4}, Case{151, 5}, Case{245, 2}, Case{150, 0}}) {
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        std::vector<int> offers = Offers();
        EXPECT_EQ(offers.size(), 5 + c.own) << c.portrait;
        if (c.portrait == 152) {
            EXPECT_TRUE(Holds(offers, vedid));
        }
    }

    // A continued run of the photographer who had taken his fast hands.
    EmptySavedRun();
    // The saved name is fetched from the game's texts, not written out here, so it matches what
    // the script compares in the current language.
    ZVGlobal(g_VAR_continue_data)[2][3] =
        RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(51), play.Global("LOC_cha")});
    // Marks upg_018_fasthands as taken, which leaves three of his four perks to offer.
    ZVGlobal(g_VAR_continue_data)[11][18] = 1;
    play.SetGlobal("game_loaded", ZVRValue(true));
    // The mode and the portrait are set wrong on purpose: the script has to replace them with 1
    // and 152 from the saved run.
    play.SetGlobal("contentperks", ZVRValue(false));
    play.SetGlobal("char_portrait", ZVRValue(307));
    std::vector<int> offers = Offers();
    EXPECT_EQ(Number(play.Global("char_portrait")), 152);
    EXPECT_EQ(Number(play.Global("contentperks")), 1);
    EXPECT_EQ(offers.size(), 5u + 3u);
    EXPECT_TRUE(Holds(offers, {upg_017_deduction, upg_019_reportersbag, upg_020_improvise}));
    EXPECT_FALSE(Holds(offers, {upg_018_fasthands}));
    EXPECT_NE(play.Console().find("[LOAD]: VEDID free perks loaded"), std::string::npos);
    play.SetGlobal("game_loaded", ZVRValue(false));
}

}  // namespace
