// The readable items as a player meets them: a tape listened to with the player equipped counts
// one event card each until its length and rewards once (cards shown in the menus do not count);
// the run's three tapes never share a length or a picture; the newspaper's frequency is the
// household mystery's trigger; reading a document costs no reason and opens one message box; the
// cookbook's page closes with "bye"; the forbidden book's rites; the little project's parts.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/readables/readables.h"
#include "tests/game/event_run.h"

namespace readables_tests {

constexpr int32_t kMessageBox = 835;  // o_combat_message
constexpr int32_t kNewspaper = 652;   // itm_101_shiokawaheraldjune71
constexpr int32_t kBook = 669;        // itm_117_necronomicon
constexpr int32_t kProject = 76;      // itm_161_mimislittleproject
constexpr int32_t kCookbook = 6;      // itm_144_cookbook
const char* const kChecked = "You've checked a part of the cassette";
const char* const kFinished = "You've finished the cassette!";

class ReadablesTest : public EventRunTest {
protected:
    double G(const char* name) const { return Number(play.Global(name)); }
    std::string Small(int row) {
        return Text(RunScript(vql_Script_scrScript, g_GlobalObjects.global,
                              {ZVRValue(row), play.Global("LOC_small")}));
    }
    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    double Entry(const char* list, int k) const {
        return Number(CallBuiltinKept("ds_list_find_value", {play.Var(run, list), ZVRValue(k)}));
    }
    void SetEntry(const char* list, int k, const ZVRValue& value) {
        CallBuiltinKept("ds_list_set", {play.Var(run, list), ZVRValue(k), value});
    }
    // Tape A (number 0) of length `length` and stat `bonus`, its count at 0, with the player in
    // the accessory slot and the tape in the small-item slot.
    void ListenToTapeA(int length, const char* bonus) {
        SetEntry("deck_cassettelength", 0, ZVRValue(length));
        SetEntry("deck_cassettebonus", 0, ZVString(bonus));
        ZVAt(game_objects::overload, g_VAR_completed)[0] = 0;
        play.SetGlobal("item_acc_name", ZVString(Row("trnsl_cassetteplayer", 0)));
        play.SetGlobal("item_sml_name", ZVString("CASSETTE A"));
    }
    // An event card set up and put away, as a deal and its end do.
    void MeetEvent() {
        Remove(Deal(card_objects::evt_030_computerroom));
        play.Step();
    }
    // An item's own screen opened at (16, 16), as the inventory's small card opens it.
    CInstance* Open(int32_t object) { return CreateInstance(play, 16, 16, object); }
};

// A tape of length 7 logs a listened part at each of seven events and its two reward lines once,
// at the seventh, raising its stat; the eighth event logs nothing. The tapes swapped between the
// slots count nothing.
TEST_F(ReadablesTest, ATapeCountsItsLengthAndRewardsOnce) {
    ListenToTapeA(7, "luck");
    const double luck = G("luck");
    NewLogMessages log(play);
    std::vector<std::string> lines;
    for (int k = 0; k < 8; ++k) {
        MeetEvent();
        for (const std::string& line : log.Take()) lines.push_back(line);
        if (k == 5) {
            EXPECT_EQ(G("luck"), luck) << "not before the seventh";
        }
    }
    EXPECT_EQ(Count(lines, kChecked), 7);
    EXPECT_EQ(Count(lines, kFinished), 1);
    EXPECT_EQ(Count(lines, "A whole cassette of buddhist prayers! You feel blessed! (+1 LUCK)"), 1);
    EXPECT_EQ(G("luck"), luck + 1);

    ListenToTapeA(7, "knowledge");
    play.SetGlobal("item_sml_name", ZVString(Row("trnsl_cassetteplayer", 0)));
    play.SetGlobal("item_acc_name", ZVString("CASSETTE A"));
    MeetEvent();
    EXPECT_EQ(Count(log.Take(), kChecked), 0) << "the player in the small slot";
    EXPECT_EQ(Number(ZVAt(game_objects::overload, g_VAR_completed)[0]), 0);
}

// A card set up while the front menu stands is a preview: it counts nothing.
TEST_F(ReadablesTest, PreviewsDoNotCount) {
    ListenToTapeA(8, "charisma");
    CInstance* menu = CreateInstance(play, 0, 0, game_objects::omenu_front);
    ASSERT_NE(menu, nullptr);
    CInstance* card = Deal(card_objects::evt_030_computerroom);
    EXPECT_EQ(Number(ZVAt(game_objects::overload, g_VAR_completed)[0]), 0);
    Remove(card);
    Remove(menu);
    play.Step();
    MeetEvent();
    EXPECT_EQ(Number(ZVAt(game_objects::overload, g_VAR_completed)[0]), 1) << "outside the menu it counts";
}

// Every build of the run's tape tables gives the three tapes three lengths and three pictures.
TEST_F(ReadablesTest, TheThreeTapesNeverShareALength) {
    int knowledge = 0;
    constexpr int kRuns = 60;
    for (int n = 0; n < kRuns; ++n) {
        RunScript(vql_Script_roguelite_cassette, run);
        std::set<double> lengths, looks;
        for (int k = 0; k < 3; ++k) {
            lengths.insert(Entry("deck_cassettelength", k));
            looks.insert(Entry("deck_cassettelook", k));
            EXPECT_TRUE(std::set<double>({7, 8, 9, 10, 12, 15}).count(Entry("deck_cassettelength", k)));
        }
        EXPECT_EQ(lengths.size(), 3u);
        EXPECT_EQ(looks.size(), 3u);
        knowledge += Text(CallBuiltinKept("ds_list_find_value",
                                          {play.Var(run, "deck_cassettebonus"), ZVRValue(0)})) == "knowledge";
    }
    EXPECT_GT(knowledge, kRuns / 3) << "about two tapes in three teach";
    EXPECT_LT(knowledge, kRuns * 11 / 12);
}

// The newspaper's text ends with " '<frequency>Hz'", 413 to 453, the value the household mystery
// takes as its trigger; reading it shows the text, costs no reason, and a second press while the box
// stands opens no second box.
TEST_F(ReadablesTest, TheNewspapersFrequencyAndReading) {
    const double frequency = Number(play.GlobalAt("premystery_value", 0));
    EXPECT_GE(frequency, 413);
    EXPECT_LE(frequency, 453);
    CInstance* paper = Open(kNewspaper);
    ASSERT_NE(paper, nullptr);
    const std::string text = Text(play.Var(paper, "spell_description")[0]);
    const std::string tail = " '" + std::to_string(static_cast<int>(frequency)) + "Hz'";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.substr(0, text.size() - tail.size()), Small(449));
    EXPECT_EQ(Text(play.Var(paper, "spell_name")), Small(448));

    play.SetGlobal("sanity", ZVRValue(4));
    ASSERT_TRUE(PressButton("inspect"));
    play.Step();
    ASSERT_EQ(play.Instances(kMessageBox).size(), 1u);
    EXPECT_EQ(Text(play.Var(play.Find(kMessageBox), "my_text")), text);
    EXPECT_EQ(G("sanity"), 4);
    ASSERT_TRUE(PressButton("inspect"));
    play.Step();
    EXPECT_EQ(play.Instances(kMessageBox).size(), 1u);
    EXPECT_EQ(G("sanity"), 4);

    Remove(paper);
    StartMystery(kControllers[5]);
    EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 1)), frequency) << "the household mystery's trigger";
}

// The cookbook's page is named by its title row and closes with "bye", changing nothing.
TEST_F(ReadablesTest, TheCookbooksPageCloses) {
    CInstance* page = Open(kCookbook);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(play.Var(page, "item_name")),
              Text(RunScript(vql_Script_scrScript, page, {ZVRValue(166), play.Global("LOC_chl")})));
    const double sanity = G("sanity"), experience = G("experience");
    ASSERT_TRUE(PressButton("bye"));
    play.Step();
    EXPECT_FALSE(play.Holds(page));
    EXPECT_EQ(G("sanity"), sanity);
    EXPECT_EQ(G("experience"), experience);
}

// The forbidden book's pages in the order gained: locks on empty tabs; the rage rite three times
// is +3 damage and +18 doom; the flash needs more than 15 experience; the surge raises five stats
// and their counters, not luck; the kill outside a combat closes the book at no cost.
TEST_F(ReadablesTest, TheForbiddenBooksRites) {
    ZVRValue pages = ZVArray({1, 2, 3, 4, 0, 0, 0});
    play.SetGlobal("necronomicon", pages);
    CInstance* book = Open(kBook);
    ASSERT_NE(book, nullptr);
    play.Step(2);
    EXPECT_FALSE(Button("page6").has_value()) << "an empty slot's tab is locked";
    ASSERT_TRUE(Button("page2").has_value());

    play.SetGlobal("mystery_damage", ZVRValue(0));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(PressButton("page2"));
    play.Step();
    EXPECT_EQ(G("mystery_damage"), 3);
    EXPECT_EQ(G("doom"), 18);

    struct Flash {
        int experience;
        int doomAfter, experienceAfter;
    };
    for (const Flash& f : {Flash{15, 18, 15}, Flash{16, 15, 1}}) {
        play.SetGlobal("doom", ZVRValue(18));
        play.SetGlobal("experience", ZVRValue(f.experience));
        NewLogMessages log(play);
        ASSERT_TRUE(PressButton("page3"));
        play.Step();
        EXPECT_EQ(G("doom"), f.doomAfter) << f.experience;
        EXPECT_EQ(G("experience"), f.experienceAfter) << f.experience;
        EXPECT_EQ(Count(log.Take(), Small(f.experience > 15 ? 593 : 594)), 1) << f.experience;
    }

    play.SetGlobal("doom", ZVRValue(0));
    const double luck = G("luck");
    for (const char* stat : {"strength", "dexterity", "knowledge", "charisma", "perception"}) {
        play.SetGlobal(stat, ZVRValue(5));
        play.SetGlobal((std::string("bonus_") + stat).c_str(), ZVRValue(0));
    }
    ASSERT_TRUE(PressButton("page4"));
    play.Step();
    for (const char* stat : {"strength", "dexterity", "knowledge", "charisma", "perception"}) {
        EXPECT_EQ(G(stat), 6) << stat;
        EXPECT_EQ(G((std::string("bonus_") + stat).c_str()), 1) << stat;
    }
    EXPECT_EQ(G("luck"), luck);
    EXPECT_EQ(G("doom"), 3);

    ASSERT_TRUE(PressButton("page5"));
    play.Step();
    EXPECT_FALSE(play.Holds(book)) << "no combat: the book closes";
    EXPECT_EQ(G("doom"), 3) << "and costs nothing";
}

// The little project: while a build is due only the parts show (no "bye"); the heart costs a
// charisma and 5 doom and sets no flag; after it no part can be built until a mystery ends.
TEST_F(ReadablesTest, TheLittleProjectBuildsOnePartATurn) {
    play.SetGlobal("mysteries_chosen", ZVRValue(true));
    play.SetGlobal("duvo_project", ZVArray({0, 0, 0, 0, 0, 0, 0, 0}));
    play.SetGlobal("duvo_effect", ZVArray({0, 0, 0, 0, 0, 0}));
    play.SetGlobal("duvo_project_done", ZVRValue(0));
    play.SetGlobal("charisma", ZVRValue(5));
    play.SetGlobal("doom", ZVRValue(10));
    CInstance* bench = Open(kProject);
    ASSERT_NE(bench, nullptr);
    play.Step(2);
    EXPECT_FALSE(Button("bye").has_value());
    ASSERT_TRUE(PressButton("pro_heart"));
    play.Step();
    EXPECT_EQ(G("charisma"), 4);
    EXPECT_EQ(G("doom"), 15);
    EXPECT_EQ(Number(play.GlobalAt("duvo_project", 3)), 1);
    for (int flag = 0; flag < 6; ++flag) EXPECT_EQ(Number(play.GlobalAt("duvo_effect", flag)), 0) << flag;
    play.Step();
    EXPECT_FALSE(Button("pro_feet").has_value());
    ASSERT_TRUE(PressButton("bye"));
    play.Step();
    EXPECT_FALSE(play.Holds(bench));

    // Too early in the run: closed at the next step with its line.
    play.SetGlobal("mysteries_chosen", ZVRValue(false));
    NewLogMessages log(play);
    bench = Open(kProject);
    play.Step(2);
    EXPECT_FALSE(play.Holds(bench));
    EXPECT_EQ(Count(log.Take(), Row("trnsl_december", 22)), 1);
}

}  // namespace readables_tests
