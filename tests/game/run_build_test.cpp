// The run's rules and its decks as the run-state object builds them: money and limits by
// difficulty, the districts' threat, the event, enemy, old-god and typed card decks with their deal
// positions, the custom lists merged into them, the school's students, and the same run from the
// same seed.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/decks/decks.h"
#include "game/modloader/modloader.h"
#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"
#include "runner/data/ds_sequences.h"
#include "tests/game/new_run.h"

namespace {
// Runs the build script on the run-state instance and compares the lists, deal positions and
// globals it leaves with fixed expectations. A test sets its rules as globals first, then builds,
// then reads the run's lists by name, so a rule set after the build has no effect until the next
// one. Where the build shuffles, the tests sort or count, and they compare in order where order is
// part of the rule. Later tests run the scripts that use the built run: statuses, lead-in lines,
// endings and extra cards. The order of the words here is the order of the size tables further
// down.
const char* const kLocationWords[] = {"downtown", "school", "hospital", "seaside",
                                      "forest",   "manor",  "village",  "apartments"};
}  // namespace

// Holds the run-state instance and the custom lists a test has filled, and turns the script
// engine's handles and values into plain C++ vectors and strings. The same helpers serve before
// and after a build, because they look the list up by its variable again on each call and keep no
// handle.
class RunBuildTest : public NewRunTest {
protected:
    // Puts the rules on a known baseline: difficulty 1, threat rules on, custom-only off, no saved
    // threat, all ten build markers 0 and packs 2 to 4 locked. The expected sizes below, such as
    // 14 downtown cards, count on it, so a changed default here moves many numbers. The fatal
    // check on the instance keeps the test body from running with a null run.
    void SetUp() override {
        NewRunTest::SetUp();
        run = play.Find(game_objects::overload);
        ASSERT_NE(run, nullptr);
        play.SetGlobal("difficulty", ZVRValue(1));
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("justmods", ZVRValue(false));
        play.SetGlobal("start_bonus", ZVRValue(0));
        play.SetGlobal("map_threat", ZVArray({}));
        play.SetGlobal("tebrakol", ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        Packs(false);
    }
    // Empties the custom lists but does not destroy them, so the handles in the globals stay
    // valid. This comes before the base tear-down because it reads those globals. A list filled
    // twice is in the vector twice, and the second clearing finds it already empty.
    void TearDown() override {
        for (SZVVar* list : filled) g_DataStructures.lists.Get(int32_t(Number(ZVGlobal(*list))))->Clear();
        NewRunTest::TearDown();
    }
    // Packs 2 to 4 locked or unlocked; packs 0 and 1 on.
    void Packs(bool unlocked) {
        // Entry 0 is also the switch for the unlockable cards, as the typed-deck and shop tests
        // show by turning it off. With this helper the switch is on, and those cards stay out only
        // because their achievements are not earned.
        play.SetGlobal("additional_pack", ZVArray({true, true, unlocked, unlocked, unlocked, false, false}));
    }
    // Tests call this several times in a row and expect exact sizes each time, so a build has to
    // start its lists afresh and not add to the last build's.
    void Build() { RunScript(vql_Script_roguelite_main, run); }
    double RunNumber(const std::string& name) { return Number(play.Var(run, name.c_str())); }
    // Gives an empty vector both for an empty list and for a handle that is no number or names no
    // list. An expected size of 0 therefore does not prove that the list exists.
    std::vector<ZVRValue> Entries(const ZVRValue& handle) {
        std::vector<ZVRValue> entries;
        CDS_List* list = g_DataStructures.lists.Get(static_cast<int32_t>(Number(handle)));
        if (handle.Kind() != VALUE_NUMBER || list == nullptr) return entries;
        for (int32_t i = 0; i < list->Size(); ++i) entries.push_back(ZVRValue(*list->GetValue(i)));
        return entries;
    }
    int Size(const std::string& deck) {
        return static_cast<int>(Entries(play.Var(run, deck.c_str())).size());
    }
    // The entries of a run list as text (numbers as their object index).
    std::vector<std::string> Texts(const std::string& deck) {
        // Keeps the list's order. A base card of object index 85 comes out as "85" and a custom
        // card as its own name, so one comparison can cover decks that mix the two. Callers sort
        // the result when the build has shuffled the deck.
        std::vector<std::string> texts;
        for (const ZVRValue& entry : Entries(play.Var(run, deck.c_str())))
            texts.push_back(entry.Kind() == VALUE_STRING ? Text(entry) : std::to_string(int(Number(entry))));
        return texts;
    }
    // Fills a custom list (emptied again at tear-down).
    void Fill(SZVVar& list, std::initializer_list<const char*> names) {
        // Adds to what the list already holds and does not replace it. With no names it still
        // checks that the list exists and marks it for clearing. The fatal check leaves this
        // helper alone, not the test that called it.
        CDS_List* custom = g_DataStructures.lists.Get(int32_t(Number(ZVGlobal(list))));
        ASSERT_NE(custom, nullptr);
        for (const char* name : names) {
            ZVRValue entry = ZVString(name);
            custom->Add(&entry);
        }
        filled.push_back(&list);
    }
    // Sorted because the build deals the threat values out to the districts, so which district
    // gets which value depends on the draw while the set of values does not. Index 0 and the
    // districts from 8 up are not read here.
    std::vector<int> Threats() {
        std::vector<int> threats;
        for (int district = 1; district <= 7; ++district)
            threats.push_back(int(Number(ZVGlobal(g_VAR_map_threat)[district])));
        std::sort(threats.begin(), threats.end());
        return threats;
    }
    // Every list the build leaves, by name, in order, for comparing two builds.
    std::map<std::string, std::vector<std::string>> Everything() {
        // Gathers 39 entries: the 15 lists named here, and for each of the eight locations its
        // event deck, its enemy deck and its enemy spacing. Order is kept on purpose, since two
        // builds with the same cards in another order must count as different.
        std::map<std::string, std::vector<std::string>> all;
        std::vector<std::string> names = {"global_deck",
                                          "special_lockedapartment",
                                          "special_killerencounter",
                                          "lighthouse_deck",
                                          "otherworld_deck",
                                          "start_threat",
                                          "student_look",
                                          "student_skill",
                                          "student_realname",
                                          "student_spook",
                                          "spell_deck",
                                          "curses_deck",
                                          "nastyinjuries_deck",
                                          "cookbook_deck",
                                          "zhectast_deck"};
        for (const char* word : kLocationWords) {
            names.push_back(std::string(word) + "_deck");
            names.push_back(std::string(word) + "_deck_enemies");
            // The spacing is a drawn number and not a list, so it goes in as a list of one text.
            // That lets the seed test compare it in the same way as the decks.
            all[std::string("howoften_") + word + "_enemies"] = {
                std::to_string(RunNumber(std::string("howoften_") + word + "_enemies"))};
        }
        for (const std::string& name : names) all[name] = Texts(name);
        return all;
    }

    // Found again for each test in SetUp. The tests read it and pass it to scripts as the calling
    // instance, but never destroy it.
    CInstance* run = nullptr;
    // The variables, not the list handles, of the custom lists that TearDown has to empty.
    std::vector<SZVVar*> filled;
};

// Money, REASON and STAMINA by difficulty, the districts' starting threat, and the enemy spacing.
TEST_F(RunBuildTest, TheRulesFollowTheDifficulty) {
    // One row of rules and what the build makes of them. The single limit stands for four globals,
    // the current and the greatest value of both sanity and body, since a new run starts with both
    // full.
    struct Case {
        int difficulty;
        bool threat_rules;
        int paxdemo;
        int funds, limit;
        std::vector<int> threats;  // districts 1 to 7, sorted
        int howoften;
    };
    // The fourth and last rows are the plain examples: difficulty 1 gives 4 funds and limits of
    // 17, while the demo row matches difficulty 2 in everything but the enemy spacing, which goes
    // from 4 to 10. The row with the threat rules off has the money and limits of difficulty 3 but
    // seven calm districts.
    const Case cases[] = {
        {3, true, 0, 0, 13, {0, 0, 1, 1, 2, 3, 3}, 4},  {4, true, 0, 6, 21, {0, 0, 0, 0, 0, 0, 1}, 4},
        {0, true, 0, 5, 21, {0, 0, 0, 0, 0, 0, 0}, 4},  {1, true, 0, 4, 17, {0, 0, 0, 0, 1, 1, 2}, 4},
        {2, true, 0, 0, 13, {0, 0, 0, 1, 1, 2, 3}, 4},  {3, false, 0, 0, 13, {0, 0, 0, 0, 0, 0, 0}, 4},
        {2, true, 1, 0, 13, {0, 0, 0, 1, 1, 2, 3}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " threat rules " << c.threat_rules
                                        << " paxdemo " << c.paxdemo);
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        play.SetGlobal("mechanics_threat", ZVRValue(c.threat_rules));
        play.SetGlobal("paxdemo", ZVRValue(c.paxdemo));
        // Values that no row expects, so the check on the limits passes only if this build wrote
        // them. Without this a row could pass on what the row before it left behind, as
        // difficulties 2 and 3 both end at 13.
        play.SetGlobal("sanity", ZVRValue(2));
        play.SetGlobal("body", ZVRValue(3));
        // Threat put on places outside districts 1 to 7. The build must set them back to 0 itself,
        // because Threats() does not look at them.
        for (int district : {8, 9, 10, 99}) ZVGlobal(g_VAR_map_threat)[district] = 3;
        Build();
        EXPECT_EQ(Number(play.Global("funds")), c.funds);
        for (const char* limit : {"sanity_max", "sanity", "body_max", "body"})
            EXPECT_EQ(Number(play.Global(limit)), c.limit) << limit;
        EXPECT_EQ(Threats(), c.threats);
        for (int district : {8, 9, 10, 99})
            EXPECT_EQ(Number(ZVGlobal(g_VAR_map_threat)[district]), 0) << district;
        EXPECT_EQ(RunNumber("enemies_howoften"), c.howoften);
        // The start threat is dealt even with the threat rules off.
        EXPECT_EQ(Size("start_threat"), 7);
    }
    play.SetGlobal("paxdemo", ZVRValue(0));
    // A difficulty without rules keeps the money and limits and deals no threat: the districts
    // start calm.
    play.SetGlobal("difficulty", ZVRValue(7));
    // None of the difficulties above gives 11 funds, so finding 11 after the build shows that the
    // money was left alone and not set to a value that happens to match.
    play.SetGlobal("funds", ZVRValue(11));
    Build();
    EXPECT_EQ(Number(play.Global("funds")), 11);
    EXPECT_EQ(Size("start_threat"), 0);
    EXPECT_EQ(Threats(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    // The run-state object's step builds the run when the run is raised, once.
    play.SetGlobal("difficulty", ZVRValue(4));
    // Here the step, not Build(), runs the script. The 6 funds of difficulty 4 replace the 11 set
    // above, which proves that the build ran, and the flag back at 0 keeps the next step from
    // building again.
    play.SetGlobal("game_start", ZVRValue(1));
    play.Step();
    EXPECT_EQ(Number(play.Global("funds")), 6);
    EXPECT_EQ(Number(play.Global("game_start")), 0);
    EXPECT_EQ(Size("downtown_deck"), 14);
}

// The location decks with the content packs locked and unlocked, and the fixed decks.
TEST_F(RunBuildTest, TheDecksHoldTheirBaseCardsByPack) {
    // The two vectors hold deck sizes in the order of kLocationWords, so the first number is
    // downtown's and the last the apartments'. Reordering the words means reordering both.
    struct Case {
        bool unlocked;
        std::vector<int> events, enemies;
        int otherworld;
    };
    // Packs 2 to 4 enlarge the event deck of every location, downtown's from 14 to 16, but not
    // every enemy deck: the manor stays at 7 and the village at 5.
    const Case cases[] = {
        {false, {14, 18, 8, 10, 11, 11, 12, 9}, {7, 5, 4, 6, 7, 7, 5, 4}, 2},
        {true, {16, 19, 10, 12, 14, 12, 13, 10}, {8, 6, 5, 7, 8, 7, 5, 5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked ? "unlocked" : "locked");
        Packs(c.unlocked);
        Build();
        for (int k = 0; k < 8; ++k) {
            std::string word = kLocationWords[k];
            EXPECT_EQ(Size(word + "_deck"), c.events[k]) << word;
            // The greatest position is the index of the last card and not the size: 14 downtown
            // cards give 13. Dealing starts at position 0, so a custom card that joins a deck must
            // raise this number too or it would not be reached in that pass.
            EXPECT_EQ(RunNumber("maxcard_" + word), c.events[k] - 1) << word;
            EXPECT_EQ(RunNumber("currentcard_" + word), 0) << word;
            EXPECT_EQ(Size(word + "_deck_enemies"), c.enemies[k]) << word;
            EXPECT_EQ(RunNumber("maxcard_" + word + "_enemies"), c.enemies[k] - 1) << word;
            double howoften = RunNumber("howoften_" + word + "_enemies");
            // The spacing is drawn at each build, so the test can pin its range, 2 to 5, but not
            // its value.
            EXPECT_TRUE(howoften >= 2 && howoften <= 5) << word << " " << howoften;
        }
        EXPECT_EQ(Size("otherworld_deck"), c.otherworld);
        // Pinned as a number of its own and not as size less one: it is 1 whether the deck has two
        // cards or three. The lighthouse below is alike, with 8 cards and a last position of 6.
        EXPECT_EQ(RunNumber("maxcard_otherworld"), 1);
        EXPECT_EQ(Texts("otherworld_deck_enemies"),
                  std::vector<std::string>{std::to_string(card_objects::nenm_033_dimensionalhound)});
        EXPECT_EQ(RunNumber("maxcard_otherworld_enemies"), 0);
        double otherworld = RunNumber("howoften_otherworld_enemies");
        // The draw runs from 101 to 104 here, against 2 to 5 at the town's locations, so an
        // otherworld enemy is spaced far more widely.
        EXPECT_TRUE(otherworld >= 101 && otherworld <= 104) << otherworld;
        EXPECT_EQ(Size("lighthouse_deck"), 8);
        EXPECT_EQ(RunNumber("maxcard_lighthouse"), 6);
        EXPECT_EQ(Size("global_deck"), 5);
        EXPECT_EQ(RunNumber("maxcard_global"), 4);
        EXPECT_EQ(Size("special_morbidschool"), 1);
        EXPECT_EQ(Size("special_lockedapartment"), 8);
        EXPECT_EQ(Size("special_killerencounter"), 3);
        EXPECT_EQ(RunNumber("maxcard_special"), 0);
        const std::pair<const char*, int> gods[] = {{"atorasu", 2},  {"ithotu", 3},   {"athyola", 3},
                                                    {"goizu", 3},    {"ygothaeg", 3}, {"herald", 2},
                                                    {"zhectast", 4}, {"kturufu", 2}};
        for (auto [god, size] : gods) {
            EXPECT_EQ(Size(std::string(god) + "_deck"), size) << god;
            EXPECT_EQ(RunNumber(std::string("maxcard_") + god), size - 1) << god;
        }
    }
    // The school's deck holds its cards once each, the sculptures among them (also the manor's).
    std::vector<std::string> school = Texts("school_deck");
    std::sort(school.begin(), school.end());
    EXPECT_EQ(std::adjacent_find(school.begin(), school.end()), school.end());
    EXPECT_EQ(std::count(school.begin(), school.end(), std::to_string(card_objects::evt_085_sculptures)), 1);
    std::vector<std::string> manor = Texts("manor_deck");
    EXPECT_EQ(std::count(manor.begin(), manor.end(), std::to_string(card_objects::evt_085_sculptures)), 1);
}

// The trade-show demo gives three decks their demo cards, whatever the custom lists hold, and
// merges no custom location cards; the old gods' custom events still join.
TEST_F(RunBuildTest, TheDemoDealsItsOwnCards) {
    // The demo is combined with custom-only so that neither source can fill a location deck:
    // custom-only drops the base cards and the demo refuses the custom ones. Whatever is in the
    // school's deck after this must be the demo's own cards.
    play.SetGlobal("paxdemo", ZVRValue(1));
    play.SetGlobal("justmods", ZVRValue(true));
    Fill(g_VAR_school_fanlist, {"fan_school"});
    Fill(g_VAR_downtown_fanlist_enemy, {"fan_enemy"});
    Fill(g_VAR_zhectast_fanlist, {"fan_god"});
    Build();
    std::vector<std::string> school = Texts("school_deck");
    std::sort(school.begin(), school.end());
    std::vector<std::string> demo = {std::to_string(card_objects::evt_099_substituteteacher),
                                     std::to_string(card_objects::evt_104_gymdoll),
                                     std::to_string(card_objects::evt_082_anatomyclass)};
    std::sort(demo.begin(), demo.end());
    EXPECT_EQ(school, demo);
    EXPECT_EQ(Size("forest_deck"), 3);
    EXPECT_EQ(Size("village_deck"), 3);
    EXPECT_EQ(Size("downtown_deck_enemies"), 0)
        << "custom-only drops the base enemies, the demo the custom one";
    // An empty deck keeps the rule of size less one, so its last position is -1. Code that deals
    // from it has to expect a negative limit.
    EXPECT_EQ(RunNumber("maxcard_downtown_enemies"), -1);
    // An old god's deck follows another rule than the locations': custom-only drops its four base
    // cards, but the custom one joins even in the demo, which leaves a deck of one.
    EXPECT_EQ(Texts("zhectast_deck"), std::vector<std::string>{"fan_god"});
    EXPECT_EQ(Size("mask_deck"), 3);
    // The value 2 still shuts out base and custom cards, but unlike 1 it adds no demo cards, so
    // the school's deck ends empty although its custom list still holds a name.
    play.SetGlobal("paxdemo", ZVRValue(2));
    Build();
    EXPECT_EQ(Size("mask_deck"), 0);
    EXPECT_EQ(Size("school_deck"), 0) << "neither the base nor the demo cards";
}

// Custom lists: the location's own, the difficulty's and the investigator's, with and without the
// custom-only option.
TEST_F(RunBuildTest, CustomListsJoinTheDecks) {
    // The size tells which sources joined. The base deck has 14 cards here, so 17 is the base with
    // three custom cards, 15 the base with one, and 1 a custom card alone.
    struct Case {
        const char* what;
        bool custom_only;
        int difficulty, portrait;
        int downtown_size;
        std::vector<std::string> custom;  // the custom entries found in the downtown deck, sorted
    };
    // Filled with nothing so that the location's own list is empty in all the rows below, which
    // leaves the difficulty's and the investigator's lists as the sources of custom cards.
    Fill(g_VAR_downtown_fanlist, {});
    Fill(g_VAR_skeptic_downtown_fanlist, {"sk1", "sk2", "sk3"});
    Fill(g_VAR_harbringerofdoom_downtown_fanlist, {"hd1"});
    Fill(g_VAR_vezad_downtown_fanlist, {});
    Fill(g_VAR_vavuvo_downtown_fanlist, {"va1"});
    Fill(g_VAR_juri_downtown_fanlist, {"ju1"});
    const Case cases[] = {
        // The personal count is the last list's size, not the sum: vezad's empty list lets the base in.
        {"skeptic and empty vezad", true, 4, 307, 17, {"sk1", "sk2", "sk3"}},
        {"harbinger, no investigator list", true, 3, 245, 1, {"hd1"}},
        {"vavuvo by its first portrait", true, 1, 159, 1, {"va1"}},
        {"vavuvo by its second portrait", true, 1, 311, 1, {"va1"}},
        {"juri", false, 1, 316, 15, {"ju1"}},
        {"no list for 245", false, 1, 245, 14, {}},
        {"no list for 150", false, 1, 150, 14, {}},
        {"no list for 160", false, 1, 160, 14, {}},
        {"skeptic with the option off", false, 4, 160, 17, {"sk1", "sk2", "sk3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play.SetGlobal("justmods", ZVRValue(c.custom_only));
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        Build();
        EXPECT_EQ(Size("downtown_deck"), c.downtown_size);
        EXPECT_EQ(RunNumber("maxcard_downtown"), c.downtown_size - 1);
        std::vector<std::string> custom;
        // Custom cards are stored as names and base cards as object indexes, so the kind of the
        // value tells them apart without a list of the base cards.
        for (const ZVRValue& entry : Entries(play.Var(run, "downtown_deck")))
            if (entry.Kind() == VALUE_STRING) custom.push_back(Text(entry));
        std::sort(custom.begin(), custom.end());
        EXPECT_EQ(custom, c.custom);
    }
    // Custom-only with the location's own list and an enemy list: only those.
    Fill(g_VAR_downtown_fanlist, {"dt1", "dt2"});
    // The manor's enemy list goes by the name mansion, while its deck goes by manor. Anyone adding
    // a location test has to use the right word on each side.
    Fill(g_VAR_mansion_fanlist_enemy, {"en1"});
    Fill(g_VAR_zhectast_fanlist, {"zh1", "zh2"});
    // The difficulty and investigator lists filled above still hold their cards. Difficulty 1 with
    // portrait 245 takes none of them, as the row for 245 showed, so dt1 and dt2 are all that is
    // left.
    play.SetGlobal("justmods", ZVRValue(true));
    play.SetGlobal("char_portrait", ZVRValue(245));
    play.SetGlobal("difficulty", ZVRValue(1));
    Build();
    std::vector<std::string> downtown = Texts("downtown_deck");
    std::sort(downtown.begin(), downtown.end());
    EXPECT_EQ(downtown, (std::vector<std::string>{"dt1", "dt2"}));
    EXPECT_EQ(Texts("manor_deck_enemies"), std::vector<std::string>{"en1"});
    EXPECT_EQ(Size("seaside_deck_enemies"), 6) << "an empty custom enemy list lets the base enemies in";
    EXPECT_EQ(Size("zhectast_deck"), 2);
    EXPECT_EQ(RunNumber("maxcard_zhectast"), 1);
    EXPECT_EQ(Size("herald_deck"), 2);
}

// The typed decks: fixed cards, the cards the achievements unlock, the switch and the build marker.
TEST_F(RunBuildTest, TypedDecksLetInTheUnlockedCards) {
    // Returns how often the card is in the deck, not just whether it is, so a check against 1 also
    // fails if the card came in twice.
    auto has = [&](const char* deck, int32_t card) {
        std::vector<std::string> texts = Texts(deck);
        return std::count(texts.begin(), texts.end(), std::to_string(card));
    };
    // The rows and columns of the achievement cells behind the unlockable cards. The same table is
    // used to earn them and to forget them at the end, so a cell added here is also cleaned up.
    const std::pair<int, int> cells[] = {{1, 5}, {2, 5},  {3, 1},  {3, 4}, {3, 3}, {9, 2},  {9, 3},  {9, 6},
                                         {4, 8}, {11, 4}, {7, 0},  {6, 0}, {5, 7}, {11, 3}, {11, 5}, {4, 0},
                                         {3, 0}, {9, 1},  {10, 1}, {5, 8}, {7, 1}, {3, 2}};
    // Nothing earned, switch off.
    play.SetGlobal("additional_pack", ZVArray({false, true, false, false, false, false, false}));
    Build();
    const std::pair<const char*, int> plain[] = {
        {"allitems_deck", 5},   {"cookbook_deck", 11},      {"treatment_deck", 5},
        {"spell_deck", 19},     {"curses_deck", 15},        {"curses_mutation_deck", 5},
        {"searchroom_deck", 5}, {"nastyinjuries_deck", 16}, {"injuries_deck", 13},
        {"magicitem_deck", 10}, {"ring_deck", 3},           {"book_deck", 5},
        {"mask_deck", 6},       {"pooritem_deck", 4}};
    for (auto [deck, size] : plain) EXPECT_EQ(Size(deck), size) << deck;
    // Everything earned, switch off: only the two curses outside the switch come in.
    for (auto [row, column] : cells) Earn(row, column);
    Build();
    EXPECT_EQ(Size("spell_deck"), 19);
    EXPECT_EQ(has("curses_deck", card_objects::stat_063_flashbacks), 1);
    EXPECT_EQ(has("curses_deck", card_objects::stat_062_hallucination), 1);
    EXPECT_EQ(has("curses_deck", card_objects::stat_051_insomnia), 0);
    EXPECT_EQ(has("curses_deck", card_objects::stat_050_fungalgrowth), 0) << "build marker 6 is 0";
    // Switch on, build marker 6 set: every gate is open.
    play.SetGlobal("additional_pack", ZVArray({true, true, false, false, false, false, false}));
    // Opens the one gate that depends on neither the switch nor an achievement alone. The curses
    // then number 20, which fits the 15 of the plain build with flashbacks, hallucination and the
    // three cards checked below.
    ZVGlobal(g_VAR_tebrakol)[6] = 1;
    Build();
    const std::pair<const char*, int> full[] = {{"spell_deck", 31},          {"curses_deck", 20},
                                                {"curses_mutation_deck", 6}, {"searchroom_deck", 6},
                                                {"nastyinjuries_deck", 18},  {"injuries_deck", 15},
                                                {"magicitem_deck", 12},      {"book_deck", 6}};
    for (auto [deck, size] : full) EXPECT_EQ(Size(deck), size) << deck;
    for (int32_t card : {card_objects::stat_050_fungalgrowth, card_objects::stat_048_bloodfrenzy,
                         card_objects::stat_051_insomnia})
        EXPECT_EQ(has("curses_deck", card), 1) << card;
    // A cell holding "yes" or another cell's code unlocks nothing.
    ZVGlobal(g_VAR_achiev)[1][5] = ZVString("yes");
    ZVGlobal(g_VAR_achiev)[2][5] = ZVString(unlock_codes::Achievement(1, 5).c_str());
    Build();
    EXPECT_EQ(has("spell_deck", card_objects::spl_025_midasutoch), 0);
    EXPECT_EQ(has("spell_deck", card_objects::spl_024_ashencontract), 0);
    EXPECT_EQ(Size("spell_deck"), 29);
    for (auto [row, column] : cells) Forget(row, column);
}

// The school's six students: their lists, with the fixed labels and the shuffled rest.
TEST_F(RunBuildTest, TheStudentsAreDrawnFromTheirPools) {
    Build();
    std::vector<std::string> names = Texts("student_name");
    // Fatal because the lines below index the first and the last name. The letters show that a
    // student's label follows the place in the list, A for the first and F for the sixth.
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0].substr(names[0].size() - 2), " A");
    EXPECT_EQ(names[5].substr(names[5].size() - 2), " F");
    auto sorted = [&](const char* list) {
        std::vector<std::string> texts = Texts(list);
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    EXPECT_EQ(sorted("student_look"), (std::vector<std::string>{"30", "31", "32", "33", "34", "35"}));
    // Compared as sorted pools because the build shuffles which student gets which value. The
    // repeats matter: two students share a damage of 1 and two a damage of 2, so a plain set would
    // lose a student.
    EXPECT_EQ(sorted("student_damage"), (std::vector<std::string>{"1", "1", "2", "2", "4", "6"}));
    EXPECT_EQ(sorted("student_taken"), (std::vector<std::string>{"0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(sorted("student_recruitment"), (std::vector<std::string>{"6", "7", "7", "8", "8", "9"}));
    EXPECT_EQ(Size("student_skill"), 14);
    EXPECT_EQ(Size("student_realname"), 8);
    EXPECT_EQ(Size("student_spook"), 12);
    std::vector<std::string> skills = sorted("student_skill");
    EXPECT_EQ(std::adjacent_find(skills.begin(), skills.end()), skills.end()) << "each skill text once";
    // Searching backwards from position 0 can match nowhere but at the start, so this counts the
    // texts that begin with "+1 ". With six of these and six that begin with "-1 ", two of the 14
    // skill texts have another form.
    EXPECT_EQ(std::count_if(skills.begin(), skills.end(),
                            [](const std::string& s) { return s.rfind("+1 ", 0) == 0; }),
              6);
    EXPECT_EQ(std::count_if(skills.begin(), skills.end(),
                            [](const std::string& s) { return s.rfind("-1 ", 0) == 0; }),
              6);
    // The extra looks join after the build, outside the demo.
    play.SetGlobal("additional_pack", ZVArray({true, true, false, false, false, false, false}));
    ZVGlobal(g_VAR_additional_pack)[1] = true;
    // Pack 1 was on for the first build as well, and that gave six looks. The three more, 38 to
    // 40, come because this build is started by the object's step and not by calling the script
    // directly.
    play.SetGlobal("game_start", ZVRValue(1));
    play.Step();
    EXPECT_EQ(sorted("student_look"),
              (std::vector<std::string>{"30", "31", "32", "33", "34", "35", "38", "39", "40"}));
}

// One seed builds the same run twice; another seed builds another.
TEST_F(RunBuildTest, TheSameSeedBuildsTheSameRun) {
    Packs(true);
    play.Seed(1984);
    Build();
    auto first = Everything();
    // The first build used up random draws, so the seed has to be set again just before the
    // second. Any draw between the seed and the build would change the result.
    play.Seed(1984);
    Build();
    EXPECT_EQ(Everything(), first);
    play.Seed(1985);
    Build();
    auto other = Everything();
    int differing = 0;
    // Counts the lists that differ, not the entries. More than 10 of the 39 must differ and not
    // all of them, since some lists are short or have few possible orders and can match under two
    // seeds by chance.
    for (const auto& [name, entries] : other) differing += entries != first[name];
    EXPECT_GT(differing, 10);
}

// A quick run from the character screen: an investigator from the quick-play pool, an old god
// drawn by the god screen itself, the town shown, and the run's decks built for it.
TEST_F(RunBuildTest, AQuickRunArrivesInTownWithItsDecks) {
    ClearStart();
    play.SetGlobal("skip_options", ZVRValue(true));
    play.SetGlobal("skip_option", ZVString("quick"));
    play.SetGlobal("volume_ini", ZVRValue(0.8));
    play.SetGlobal("back_name", ZVString("Background"));
    for (const char* name : {"random_game", "trt", "chosen_god", "endless_mode", "trailer", "game_start"})
        play.SetGlobal(name, ZVRValue(0));
    play.Seed(7);
    // From here the quick-play options drive the screens without any press. Both must be gone
    // within ten steps, and a negative result of the wait means that they were not.
    CreateInstance(play, 85, 24, game_objects::cardgod_character);
    ASSERT_GE(play.StepUntil(
                  [&] {
                      return play.Instances(game_objects::cardgod_character).empty() &&
                             play.Instances(game_objects::cardgod_godselect).empty();
                  },
                  10),
              0);
    EXPECT_EQ(Number(play.Global("isCharacter_custom")), 99);
    int god = int(Number(play.Global("chosen_god")));
    // The quick draw takes the old god from four of them, so the test checks the pool and not one
    // god. The next line checks that the god object agrees with the global.
    EXPECT_TRUE(god == 2 || god == 3 || god == 4 || god == 6) << god;
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::o_newgod), "god")), god);
    EXPECT_NE(Text(play.Global("god_name")), "");
    EXPECT_TRUE(Number(play.Var(play.Find(game_objects::mac_town), "visible")) != 0);
    // SetUp never builds and the start flag was 0 above, so decks found after this step come from
    // a build that the screens themselves asked for. The nine student looks confirm it, because a
    // direct call of the script gives six.
    play.Step();
    EXPECT_EQ(Number(play.Global("game_start")), 0);
    EXPECT_EQ(Size("downtown_deck"), 14);
    EXPECT_EQ(Size("spell_deck"), 19);
    EXPECT_EQ(Size("student_look"), 9) << "the extra looks of pack 1";
}

// The shops' stock: the items always there, and those earlier runs unlock when the switch is on.
TEST_F(RunBuildTest, ShopsStockTheirItemsAndTheUnlockedOnes) {
    // The order of the decks is that of the size rows below, so the fourth number, 4 in both rows,
    // is the vending machine's, whose stock the switch does not change.
    const char* const decks[] = {"justoccult_deck",  "dogshop_deck",      "dogvillageshop_deck",
                                 "vendingshop_deck", "hardwareshop_deck", "pharmacyshop_deck",
                                 "magicshop_deck",   "hideout_deck"};
    const std::pair<int, int> cells[] = {{1, 1}, {1, 3}, {1, 4}, {1, 6}, {1, 7}, {2, 1}, {2, 2}, {2, 4},
                                         {3, 2}, {3, 6}, {3, 7}, {4, 1}, {4, 3}, {5, 0}, {5, 2}, {5, 4},
                                         {6, 5}, {6, 6}, {7, 1}, {9, 1}, {9, 4}, {9, 7}};
    // Earned before both rows, so the first row shows that the achievements alone add nothing
    // while the switch is off.
    for (auto [row, column] : cells) Earn(row, column);
    struct Case {
        bool unlockables;
        std::vector<int> sizes;
    };
    const Case cases[] = {{false, {11, 9, 7, 4, 5, 6, 8, 6}}, {true, {14, 12, 9, 4, 10, 10, 14, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockables ? "switch on" : "switch off");
        play.SetGlobal("additional_pack", ZVArray({c.unlockables, true, false, false, false, false, false}));
        Build();
        for (int k = 0; k < 8; ++k) EXPECT_EQ(Size(decks[k]), c.sizes[k]) << decks[k];
    }
    // The village shop keeps its order: the seven always there, then the map and the pancakes.
    using namespace card_objects;
    // Built in the expected order and compared without sorting, because this shop's stock is not
    // shuffled. The deck is that of the loop's last build, with the switch on, hence seven items
    // and two unlocked ones.
    std::vector<std::string> village;
    for (int32_t item :
         {itm_037_bottlemilk, itm_058_happicoat, itm_059_taiyaki, itm_068_prayerbeads, itm_012_holycandle,
          itm_055_luckyearrings, itm_130_ritualmaskpumpkin, itm_061_map, itm_047_pancakes})
        village.push_back(std::to_string(item));
    EXPECT_EQ(Texts("dogvillageshop_deck"), village);
    // "yes" opens nothing: the glass eye leaves both decks that hold it.
    ZVGlobal(g_VAR_achiev)[1][4] = ZVString("yes");
    Build();
    // One cell gates a card in two decks, so both fall from 14 to 13.
    EXPECT_EQ(Size("justoccult_deck"), 13);
    EXPECT_EQ(Size("magicshop_deck"), 13);
    for (auto [row, column] : cells) Forget(row, column);
}

// The gossip deck holds the fifteen gossip lines once each.
TEST_F(RunBuildTest, TheGossipDeckHoldsEveryLine) {
    Build();
    std::vector<std::string> deck = Texts("gossip_deck");
    std::sort(deck.begin(), deck.end());
    // The expected lines are read from the game's text object, so a change of wording there needs
    // no change here. Both sides are sorted since the deck is shuffled.
    std::vector<std::string> lines;
    for (int k = 0; k < 15; ++k)
        lines.push_back(Text(play.Var(play.Find(game_objects::_transl), "gossip")[k]));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(deck, lines);
    // Deck and expectation are read through the same helper, so if neither held texts they could
    // still compare equal. This check keeps such a match from passing.
    EXPECT_NE(lines.front(), "<not a string>");
}

// The ally queue: eleven allies and four unlockable ones; a continued run leaves out those who
// were with the investigator and the two it never restores.
TEST_F(RunBuildTest, TheAllyQueueByUnlocksAndTheSavedRun) {
    // The number is padded to two digits, so ally 4 is looked up as "ally04", and entry 0 of that
    // record is the name. The pool holds names and not numbers, which is why the expected lists go
    // through this.
    auto name = [&](int ally) {
        char record[8];
        std::snprintf(record, sizeof record, "ally%02d", ally);
        return Text(play.Var(play.Find(game_objects::_transl), record)[0]);
    };
    auto pool = [&] {
        std::vector<std::string> allies = Texts("random_allies");
        std::sort(allies.begin(), allies.end());
        return allies;
    };
    auto names = [&](std::initializer_list<int> allies) {
        std::vector<std::string> texts;
        for (int ally : allies) texts.push_back(name(ally));
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    Build();
    EXPECT_EQ(pool(), names({1, 2, 3, 4, 6, 8, 10, 25, 22, 28, 29}));
    EXPECT_EQ(Number(play.Global("ally_queue")), 0);
    EXPECT_EQ(Number(play.Global("ally_quene_max")), 10);
    EXPECT_NE(play.Console().find("[LOAD]: Fresh ally list generated!"), std::string::npos);
    EXPECT_NE(play.Console().find("[LOAD]: Ally queue size: 10"), std::string::npos);
    // Four more cells give four more allies: 11 become 15, and the last position goes from 10 to
    // 14.
    const std::pair<int, int> cells[] = {{2, 3}, {10, 2}, {5, 3}, {10, 8}};
    for (auto [row, column] : cells) Earn(row, column);
    Build();
    EXPECT_EQ(Number(play.Global("ally_quene_max")), 14);
    // A continued run: no ally held gives thirteen; allies 1 and 7 held leave eleven.
    play.SetGlobal("game_loaded", ZVRValue(true));
    EmptySavedRun();
    // Writes a plain 0 into the saved rows the build reads, so that a flag set later in the test
    // is the one difference. Row 14 holds the allies, row 10 the town statuses and row 11 the
    // perks.
    for (int column = 0; column <= 20; ++column) ZVGlobal(g_VAR_continue_data)[14][column] = 0;
    for (int k = 1; k <= 15; ++k) ZVGlobal(g_VAR_continue_data)[10][k] = 0;
    for (int k = 0; k <= 34; ++k) ZVGlobal(g_VAR_continue_data)[11][k] = 0;
    Build();
    // Against the first list, allies 6 and 10 are gone even though no flag is set, and the
    // unlocked 7, 11, 19 and 20 are in: 11 less 2 plus 4 is 13.
    EXPECT_EQ(pool(), names({1, 2, 3, 4, 7, 8, 11, 19, 20, 22, 25, 28, 29}));
    EXPECT_NE(play.Console().find("[LOAD]: Loaded ally list generated!"), std::string::npos);
    ZVGlobal(g_VAR_continue_data)[14][1] = 1;
    // The column is not the ally's number: column 6 takes out ally 7, while column 1 takes out
    // ally 1. Setting a flag by the ally's number would remove somebody else or nobody.
    ZVGlobal(g_VAR_continue_data)[14][6] = 1;
    Build();
    EXPECT_EQ(pool(), names({2, 3, 4, 8, 11, 19, 20, 22, 25, 28, 29}));
    for (int column = 0; column <= 20; ++column) ZVGlobal(g_VAR_continue_data)[14][column] = 1;
    Build();
    EXPECT_EQ(Size("random_allies"), 0);
    EXPECT_EQ(Number(play.Global("ally_quene_max")), -1);
    EXPECT_NE(play.Console().find("[LOAD]: Ally queue size: -1"), std::string::npos);
    for (auto [row, column] : cells) Forget(row, column);
}

// The town statuses that can strike, fresh or from a saved run, and a status's record.
TEST_F(RunBuildTest, TownStatusesStrikeFromTheirPool) {
    auto pool = [&] {
        std::vector<int> statuses;
        for (const std::string& entry : Texts("townstatus")) statuses.push_back(std::stoi(entry));
        std::sort(statuses.begin(), statuses.end());
        return statuses;
    };
    Build();
    // Status 3 is missing from a fresh pool, but a saved run whose flag for it is 0 puts it back,
    // as the second list below shows.
    EXPECT_EQ(pool(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_NE(play.Console().find("[LOAD]: new town status list generated"), std::string::npos);
    play.SetGlobal("game_loaded", ZVRValue(true));
    EmptySavedRun();
    for (int k = 1; k <= 15; ++k) ZVGlobal(g_VAR_continue_data)[10][k] = 0;
    for (int k = 0; k <= 20; ++k) ZVGlobal(g_VAR_continue_data)[14][k] = 0;
    for (int k = 0; k <= 34; ++k) ZVGlobal(g_VAR_continue_data)[11][k] = 0;
    ZVGlobal(g_VAR_continue_data)[10][2] = 1;
    // The flag here is 20 and not 1, and the status is still left out, so the build must not
    // compare this flag with 1 alone.
    ZVGlobal(g_VAR_continue_data)[10][15] = 20;  // the blood moon's flag
    Build();
    EXPECT_EQ(pool(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_NE(play.Console().find("[LOAD]: loaded town status list generated"), std::string::npos);
    // A record: the notice in front of every screen, and the icon in the count's row.
    play.SetGlobal("townstatus_count", ZVRValue(2));
    RunScript(vql_Script_script_townstatus, run,
              {ZVString("FLOOD"), ZVString("The river rose."), ZVRValue(0), ZVRValue(12)});
    ASSERT_EQ(play.Instances(game_objects::o_combatmessage_big).size(), 1u);
    CInstance* notice = play.Instances(game_objects::o_combatmessage_big)[0];
    EXPECT_EQ(Text(play.Var(notice, "my_textbig")), "FLOOD");
    EXPECT_EQ(Text(play.Var(notice, "my_text")), "The river rose.");
    EXPECT_EQ(Number(play.Var(notice, "depth")), -9999);
    // The run keeps the notice by its instance id, so the id is compared and not the pointer.
    EXPECT_EQ(ZVInt(play.Var(run, "bbb")), notice->InstanceId());
    EXPECT_EQ(Number(ZVGlobal(g_VAR_townstatus)[2][1]), 12);
    EXPECT_EQ(Number(play.Global("townstatus_count")), 2) << "the caller counts";
    // The restored record makes no notice.
    play.SetGlobal("townstatus_count", ZVRValue(3));
    RunScript(vql_Script_script_townstatus_load, run,
              {ZVString("x"), ZVString("y"), ZVRValue(0), ZVRValue(16)});
    // Still the one notice from the first call, which has not been destroyed yet. The restoring
    // script wrote the icon into row 3 and created nothing.
    EXPECT_EQ(play.Instances(game_objects::o_combatmessage_big).size(), 1u);
    EXPECT_EQ(Number(ZVGlobal(g_VAR_townstatus)[3][1]), 16);
    ZVVQL_instance_destroy(notice, notice, 0, nullptr);
}

// The perk pool: the generic perks, then a custom investigator's packs in order.
TEST_F(RunBuildTest, ThePerkPoolTakesTheGenericPerksAndTheCustomPacks) {
    using namespace card_objects;
    auto entries = [&] {
        std::vector<int> perks;
        for (const std::string& entry : Texts("available_upgrades")) perks.push_back(std::stoi(entry));
        return perks;
    };
    const std::vector<int> generic = {upg_029_folklorestudies, upg_030_leadership, upg_031_quickthinking,
                                      upg_032_artknowledge, upg_034_outdoorsman};
    // The generic perks are shuffled among themselves while the packs behind them keep their
    // order, so the head alone is sorted. It works on a copy, and the smaller count keeps resize
    // from padding a short list with zeros.
    auto sortedHead = [](std::vector<int> perks, size_t count) {
        perks.resize(std::min(count, perks.size()));
        std::sort(perks.begin(), perks.end());
        return perks;
    };
    play.SetGlobal("start_bonus", ZVRValue(33));
    // Picks row 2 of the custom investigators. Cells 16 and 17 of that row name the two packs,
    // which is where the cases below write theirs.
    play.SetGlobal("chosen_modcharacter", ZVRValue(2));
    ZVGlobal(g_VAR_custom_character)[2] = ZVArray({});
    struct Case {
        const char* first;
        const char* second;
        std::vector<int> packs;
    };
    // The rows fix three rules: the first pack comes before the second, the same pack named twice
    // joins twice, and a name in small letters or without its brackets matches nothing.
    const Case cases[] = {
        {"[MAGIC CASTER]",
         "[TAROT READER]",
         {upg_003_ghostconnection, upg_004_arcanegrasp, upg_063_premonition, upg_064_starsareright}},
        {"[LONE WOLF]",
         "[LONE WOLF]",
         {upg_050_onyourown, upg_051_hardknock, upg_050_onyourown, upg_051_hardknock}},
        {"[magic caster]", "MAGIC CASTER", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ZVGlobal(g_VAR_custom_character)[2][16] = ZVString(c.first);
        ZVGlobal(g_VAR_custom_character)[2][17] = ZVString(c.second);
        Build();
        std::vector<int> perks = entries();
        // Fatal because the range after the first five perks is taken just below and would be
        // invalid on a shorter list.
        ASSERT_EQ(perks.size(), 5 + c.packs.size());
        EXPECT_EQ(sortedHead(perks, 5), generic);
        EXPECT_EQ(std::vector<int>(perks.begin() + 5, perks.end()), c.packs);
    }
    EXPECT_NE(play.Console().find("[LOAD]: new generic perks list created!"), std::string::npos);
    // A continued run leaves out the generic perks held; the packs join all the same.
    play.SetGlobal("game_loaded", ZVRValue(true));
    EmptySavedRun();
    for (int k = 1; k <= 15; ++k) ZVGlobal(g_VAR_continue_data)[10][k] = 0;
    for (int k = 0; k <= 20; ++k) ZVGlobal(g_VAR_continue_data)[14][k] = 0;
    for (int k = 0; k <= 34; ++k) ZVGlobal(g_VAR_continue_data)[11][k] = 0;
    // The saved flag's column is the number in the perk's name, so 30 and 34 take out leadership
    // and outdoorsman. Three generic perks remain, and the two of the new pack bring the list back
    // to five.
    ZVGlobal(g_VAR_continue_data)[11][30] = 1;
    ZVGlobal(g_VAR_continue_data)[11][34] = 1;
    ZVGlobal(g_VAR_custom_character)[2][16] = ZVString("[ME TIME]");
    Build();
    std::vector<int> perks = entries();
    ASSERT_EQ(perks.size(), 5u);
    EXPECT_EQ(sortedHead(perks, 3),
              (std::vector<int>{upg_029_folklorestudies, upg_031_quickthinking, upg_032_artknowledge}));
    EXPECT_EQ(perks[3], upg_006_hotbath);
    EXPECT_EQ(perks[4], upg_002_selftherapy);
    EXPECT_NE(play.Console().find("[LOAD]: loaded generic perks list inserted!"), std::string::npos);
    // A built-in investigator's own perks join instead, and never the generic boost.
    play.SetGlobal("game_loaded", ZVRValue(false));
    play.SetGlobal("start_bonus", ZVRValue(0));
    Build();
    perks = entries();
    EXPECT_GT(perks.size(), 5u);
    EXPECT_EQ(std::count(perks.begin(), perks.end(), upg_033_genericboost), 0);
}

// The lead-in line of a card just dealt: a phrase and the card's name, the fifth phrase alone, or
// nothing, by the drawn choice; a card without a name gets only the fifth phrase.
TEST_F(RunBuildTest, ADealtCardsLeadInLine) {
    CInstance* card = CreateInstance(play, 0, 0, game_objects::o_event);
    ASSERT_NE(card, nullptr);
    // The lead-in phrases start at entry 10 of a shared text array, so choice 0 reads entry 10 and
    // choice 4 entry 14.
    auto phrase = [&](int k) { return Text(play.Var(play.Find(game_objects::_transl), "dec_misc")[10 + k]); };
    for (const char* name : {"The Maze", ""}) {
        SCOPED_TRACE(*name ? "named" : "unnamed");
        play.SetVar(card, "event_name", ZVString(name));
        // The script takes the dealt card from this variable of the run, so the id has to be there
        // before the call.
        play.SetVar(run, "aa", ZVRValue(card->InstanceId()));
        std::map<int, int> seen;
        // Sixty fixed seeds replace chance: the same choices come up on every run of the test, and
        // the check after the loop proves that the sixty cover all seven.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            play.Seed(seed);
            // Clears the lines of the round before, so that the log read below holds this round's
            // line alone.
            for (CInstance* popup : play.Instances(game_objects::o_popup))
                ZVVQL_instance_destroy(popup, popup, 0, nullptr);
            RunScript(vql_Script_script_drawcardencounter, run);
            int choice = int(Number(play.Var(run, "temp_choice")));
            ++seen[choice];
            std::vector<std::string> lines = LogMessages(play);
            std::string event = Text(play.Var(run, "temp_event"));
            // Choices 0 to 4 set the phrase with a blank after it, 5 and 6 set nothing. The phrase
            // is set even for a card without a name, although nothing is then logged for choices 0
            // to 3.
            if (choice <= 4) {
                EXPECT_EQ(event, phrase(choice) + " ");
            } else {
                EXPECT_EQ(event, "");
            }
            if (choice < 4 && *name) {
                EXPECT_EQ(lines, std::vector<std::string>{phrase(choice) + " " + name}) << choice;
            } else if (choice == 4) {
                EXPECT_EQ(lines, std::vector<std::string>{phrase(4) + " "});
            } else {
                EXPECT_TRUE(lines.empty()) << choice;
            }
        }
        EXPECT_EQ(seen.size(), 7u) << "every choice comes up";
    }
    for (CInstance* popup : play.Instances(game_objects::o_popup))
        ZVVQL_instance_destroy(popup, popup, 0, nullptr);
    ZVVQL_instance_destroy(card, card, 0, nullptr);
}

// The doom ending of the run's old god; the plain one for a god without its own.
TEST_F(RunBuildTest, TheDoomEndingOfTheOldGod) {
    using namespace card_objects;
    // The last three gods have no ending of their own and share the plain one, including a number
    // such as 99 that lies outside the list.
    const std::pair<int, int32_t> cases[] = {
        {1, ending_doomzhectast}, {2, ending_doomithotu},  {3, ending_doomathyola}, {4, ending_doomgoizo},
        {5, ending_doomygothaeg}, {6, ending_doomatorasu}, {7, ending_doomkturufu}, {9, ending_doomherald},
        {10, ending_doomzzhal},   {8, ending_doom},        {0, ending_doom},        {99, ending_doom}};
    for (auto [god, ending] : cases) {
        play.SetGlobal("chosen_god", ZVRValue(god));
        // Counted before the call so that the check is for one new ending, whatever was there
        // already. The endings are destroyed after each row.
        size_t before = play.Instances(ending).size();
        RunScript(vql_Script_drawcard_doomending, run);
        std::vector<CInstance*> endings = play.Instances(ending);
        ASSERT_EQ(endings.size(), before + 1) << god;
        for (CInstance* instance : endings) ZVVQL_instance_destroy(instance, instance, 0, nullptr);
    }
}

// The extra card of a location deal: a special card whose condition holds, the old god's next
// card or the global deck's next card, each by chance, at most one per deal; none in the demo.
TEST_F(RunBuildTest, ALocationDealCanBringAnExtraCard) {
    using namespace card_objects;
    Build();
    // Switches off the conditions that could bring a special card and picks a god for whom no card
    // is expected, so that the first part sees the global deck alone. The later parts turn single
    // conditions on again.
    for (const char* name :
         {"item_tinykey", "item_goblet", "status_meme", "cigarettes", "ending_ufo", "debug"})
        play.SetGlobal(name, ZVRValue(0));
    play.SetGlobal("sanity", ZVRValue(10));
    play.SetGlobal("funds", ZVRValue(3));
    play.SetGlobal("visited_priest", ZVRValue(false));
    play.SetGlobal("chosen_god", ZVRValue(10));
    CInstance* caller = CreateInstance(play, 0, 0, game_objects::o_event);
    ASSERT_NE(caller, nullptr);
    // The location that deals. It stays 2 for the whole test and is the school, which the tiny
    // key's part below relies on.
    play.SetVar(caller, "deck", ZVRValue(2));
    // Tells which of the watched objects gained an instance during one call. The cards dealt
    // earlier stay alive, so the counts are compared and not just tested for zero. A card that is
    // not watched goes unseen, so each part must list every object it wants to rule out.
    auto deal = [&](std::vector<int32_t> watched) {
        std::vector<size_t> before;
        for (int32_t object : watched) before.push_back(play.Instances(object).size());
        RunScript(vql_Script_deck_additional_cards, caller);
        std::vector<int32_t> created;
        for (size_t k = 0; k < watched.size(); ++k)
            if (play.Instances(watched[k]).size() > before[k]) created.push_back(watched[k]);
        return created;
    };
    // The demo deals no extra card, yet names the location in play.
    play.SetGlobal("paxdemo", ZVRValue(1));
    EXPECT_TRUE(deal({evt_036_hiddencults, evt_113_badfeeling, evt_114_vitalclue}).empty());
    EXPECT_EQ(Number(play.Global("investigating_deck")), 2);
    EXPECT_EQ(Number(play.Var(caller, "additional_card")), 0);
    play.SetGlobal("paxdemo", ZVRValue(0));
    // The global deck deals in its order, a card per success, and reshuffles after its last index;
    // a linked custom event in it comes as the custom event card.
    ZVRValue custom = ZVString("my_linked_event");
    g_DataStructures.lists.Get(int32_t(Number(play.Var(run, "global_deck"))))->Add(&custom);
    // The deck grew from five to six entries, so its last position must go from 4 to 5. Without
    // this the custom card at the end would not be dealt before the reshuffle.
    play.SetVar(run, "maxcard_global", ZVRValue(5));
    std::vector<int32_t> global = {evt_036_hiddencults,  evt_113_badfeeling, evt_114_vitalclue,
                                   evt_182_maskfestival, evt_098_cultcard,   evt_xxx_custom};
    int dealt = 0;
    // Most of the work is waiting for the chance to succeed, so the seeds run on until eight cards
    // are dealt. Six use up positions 0 to 5, the seventh finds position 6 and forces the
    // reshuffle, and the eighth deals from the new order.
    for (uint32_t seed = 1; dealt < 8 && seed < 2000; ++seed) {
        play.Seed(seed);
        int position = int(Number(play.Var(run, "currentcard_global")));
        // The expected card is read before the deal, as the deal moves the position and may
        // reshuffle the deck. Past the last index there is no entry to read, and the new order is
        // unknown, so that round checks the position alone.
        ZVRValue next =
            position <= 5
                ? ZVRValue(*g_DataStructures.lists.Get(int32_t(Number(play.Var(run, "global_deck"))))
                                ->GetValue(position))
                : ZVRValue();
        std::vector<int32_t> created = deal(global);
        if (Number(play.Var(caller, "additional_card")) == 0) {
            EXPECT_TRUE(created.empty());
            continue;
        }
        ++dealt;
        ASSERT_EQ(created.size(), 1u);
        if (position > 5) {
            EXPECT_EQ(Number(play.Var(run, "currentcard_global")), 1) << "reshuffled, then dealt entry 0";
        } else if (next.Kind() == VALUE_STRING) {
            EXPECT_EQ(created[0], evt_xxx_custom);
            EXPECT_EQ(Text(play.Var(play.Instances(evt_xxx_custom).back(), "my_card")), "my_linked_event");
        } else {
            EXPECT_EQ(created[0], int32_t(Number(next)));
        }
    }
    EXPECT_EQ(dealt, 8);
    // A school deal with the tiny key tries only the trophy case: never the goblet's card, the old
    // god's or the smoke break.
    play.SetGlobal("item_tinykey", ZVRValue(1));
    play.SetGlobal("item_goblet", ZVRValue(1));
    play.SetGlobal("cigarettes", ZVRValue(3));
    play.SetGlobal("chosen_god", ZVRValue(1));
    int trophies = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        play.Seed(seed);
        std::vector<int32_t> created = deal({evt_028_trophycase, evt_072_halfopen, evt_021_smokebreak,
                                             evt_127_towardstheperfectforma, evt_128_towardstheperfectformb});
        for (int32_t object : created) EXPECT_EQ(object, evt_028_trophycase);
        trophies += int(created.size());
    }
    // Without this the loop above would pass even if nothing was ever dealt.
    EXPECT_GT(trophies, 0);
    EXPECT_EQ(Number(play.Global("cigarettes")), 3);
    // Without a special card the old god's deck is the one tried, in its order.
    play.SetGlobal("item_tinykey", ZVRValue(0));
    play.SetGlobal("item_goblet", ZVRValue(0));
    int gods = 0;
    for (uint32_t seed = 1; seed <= 200 && gods < 3; ++seed) {
        play.Seed(seed);
        // A deal from the god's deck is recognised by its position moving. The deck has four
        // cards, so three deals from position 0 end at 3 and never reach the reshuffle, which
        // would set the position back.
        int position = int(Number(play.Var(run, "currentcard_zhectast")));
        std::vector<int32_t> created =
            deal({evt_127_towardstheperfectforma, evt_128_towardstheperfectformb,
                  evt_129_towardstheperfectformc, evt_130_towardstheperfectformd, evt_021_smokebreak});
        if (Number(play.Var(run, "currentcard_zhectast")) == position) continue;
        ++gods;
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(Number(play.Var(caller, "additional_card")), 1);
        EXPECT_NE(created[0], evt_021_smokebreak);
    }
    EXPECT_EQ(gods, 3);
    EXPECT_EQ(Number(play.Global("cigarettes")), 3)
        << "the smoke break is never tried while a god has a deck";
}
