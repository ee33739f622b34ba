// The way home and the mystery board as a player meets them in a started run: the mailbox and its
// lighthouse key, the board's slots (the investigator's backstory, the hardest difficulty, the
// reroll, the demo's fixed board, a start that finds the lighthouse's list full), the ending boxes
// of a slot's details, and the junk a restored run or a save file may hold.
#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/apartment/apartment.h"
#include "game/mysteryflow/mysteryflow.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr uint32_t kSeed = 7;
constexpr int kSlotButtonsTop = 53;  // slot 1's card, as the board lays it out
const char* const kSlotButtons[5] = {"mysterya", "mysteryb", "mysteryc", "mysteryd", "mysterye"};
// The slots' card places on the board.
constexpr int kCardPlaces[5][2] = {{206, 49}, {240, 120}, {330, 150}, {424, 120}, {451, 40}};
}  // namespace

class BoardTest : public RunFixture {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        if (drawFrames) play.DrawFrames();
        ASSERT_TRUE(StartRun(kSeed, 1, 4));
    }
    CInstance* Run() { return play.Find(game_objects::overload); }
    // The run's mystery list as a restored run may hold it (the board reads it when it opens).
    void Offer(std::initializer_list<ZVRValue> entries) {
        ZVRValue list = CallBuiltinKept("ds_list_create", {});
        for (const ZVRValue& entry : entries) CallBuiltinKept("ds_list_add", {list, entry});
        play.SetVar(Run(), "mysteries", list);
    }
    // Back to the apartment and to a new board, which reads the run as it stands.
    CInstance* Reopen() {
        if (!PressButton("back")) return nullptr;
        if (!WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the apartment"))
            return nullptr;
        return BoardFromApartment();
    }
    std::vector<std::string> Offered() {
        std::vector<std::string> live;
        play.Step();
        for (const char* id : kSlotButtons)
            if (Button(id)) live.push_back(id);
        return live;
    }
    ZVRValue Name(const char* record) {
        return ZVRValue(play.Var(play.Find(game_objects::_transl), record)[0]);
    }
};

// The mailbox after a mystery has ended: its "continue" opens the apartment, clears the ended
// mystery and gives the lighthouse key of its slot; the next visit shows the usual message.
TEST_F(BoardTest, TheMailboxHandsOutTheEndedMysterysKey) {
    play.SetGlobal("mystery_ended", ZVRValue(2));
    play.SetGlobal("chosen_mystery", ZVRValue(3));
    ASSERT_TRUE(PressButton("home"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::card_mailbox) != nullptr; }, "the mailbox"));
    CInstance* mailbox = play.Find(game_objects::card_mailbox);
    play.Step();
    EXPECT_EQ(Text(play.Var(mailbox, "flavor")), "en home 27") << "the mystery-ended message";
    ASSERT_TRUE(PressButton("continue"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the apartment"));
    EXPECT_TRUE(play.Instances(game_objects::card_mailbox).empty());
    EXPECT_EQ(Number(play.Global("mystery_ended")), 0);
    EXPECT_EQ(Number(play.Global("item_lighthousekeyc")), 1);
    for (const char* other : {"item_lighthousekeya", "item_lighthousekeyb", "item_lighthousekeyd"})
        EXPECT_EQ(Number(play.Global(other)), 0) << other;
    ASSERT_TRUE(PressButton("city"));
    ASSERT_TRUE(PressButton("home"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::card_mailbox) != nullptr; }, "the mailbox again"));
    play.Step();
    EXPECT_EQ(Text(play.Var(play.Find(game_objects::card_mailbox), "flavor")), "en home 29");
}

// The tests that read the pixels of the frames: only they have the frames drawn.
class BoardPixelsTest : public BoardTest {
protected:
    BoardPixelsTest() { drawFrames = true; }
};

// The board offers the run's first five mysteries under their names, with their ending counts; the
// investigator of backstory 11 sees only the cards of slots 2 and 4 (all five stay pressable); the
// hardest difficulty closes slot 5 (no card, no button).
TEST_F(BoardPixelsTest, TheSlotsByBackstoryAndDifficulty) {
    ASSERT_NE(OpenBoard(), nullptr);
    Offer({ZVRValue(0), ZVRValue(1), ZVRValue(2), ZVRValue(3), ZVRValue(4), ZVRValue(5)});
    struct Case {
        int backstory, difficulty;
        std::vector<int> cards;
        size_t buttons;
    };
    for (const Case& c :
         {Case{0, 1, {1, 2, 3, 4, 5}, 5}, Case{11, 1, {2, 4}, 5}, Case{0, 4, {1, 2, 3, 4}, 4}}) {
        play.SetGlobal("backstory", ZVRValue(c.backstory));
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        CInstance* board = Reopen();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(Text(play.Var(board, "mystery_one")), Text(Name("trn_mystery01_name")));
        EXPECT_EQ(Number(play.Var(board, "ending")[1][99]), 5) << "mystery 0 has five endings";
        EXPECT_EQ(Offered().size(), c.buttons) << c.backstory << "/" << c.difficulty;
        // The picture once the curtains over the change of screen are gone.
        ASSERT_TRUE(WaitFor(
            [&] {
                for (int32_t curtain : {game_objects::o_curtain, game_objects::o_curtain_big,
                                        game_objects::o_curtain_event, game_objects::o_curtain_square})
                    if (!play.Instances(curtain).empty()) return false;
                return true;
            },
            "the curtains"));
        play.Step();
        PlayHarness::Picture picture = play.Screenshot();
        for (int slot = 1; slot <= 5; ++slot) {
            const bool shown = std::find(c.cards.begin(), c.cards.end(), slot) != c.cards.end();
            Placeholder card = PlaceholderAt(picture, kCardPlaces[slot - 1][0], kCardPlaces[slot - 1][1]);
            EXPECT_EQ(card == (Placeholder{116, slot - 1}), shown) << "slot " << slot << ": " << card;
        }
    }
}

// The reroll is offered while no mystery of slots 1 to 4 is solved and draws the run a new list;
// once one is solved it is gone for the rest of the run.
TEST_F(BoardTest, TheRerollGoesWithTheFirstSolvedMystery) {
    ASSERT_NE(OpenBoard(), nullptr);
    ASSERT_TRUE(Button("reroll"));
    const double list = Number(play.Var(Run(), "mysteries"));
    ASSERT_TRUE(PressButton("reroll"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::card_mysteryboard) != nullptr; }, "the new board"));
    EXPECT_NE(Number(play.Var(Run(), "mysteries")), list) << "a new list";
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::card_mysteryboard), "intro_trigger")), 1)
        << "no introduction after a reroll";
    ZVGlobal(g_VAR_mystery_solved)[2] = 1;
    ASSERT_NE(Reopen(), nullptr);
    play.Step();
    EXPECT_FALSE(Button("reroll"));
    EXPECT_EQ(Offered(), (std::vector<std::string>{"mysterya", "mysteryc", "mysteryd", "mysterye"}));
}

// The demo's board holds the literal title in slot 1 and "--not enough clues--" in the others; a
// slot's details show its text.
TEST_F(BoardTest, TheDemoBoard) {
    ASSERT_NE(OpenBoard(), nullptr);
    play.SetGlobal("demo", ZVRValue(1));
    CInstance* board = Reopen();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Text(play.Var(board, "mystery_one")), "CHILLING CHRONICLE OF CRIMSON CAPE");
    for (const char* slot : {"mystery_two", "mystery_thr", "mystery_fou", "mystery_fiv"})
        EXPECT_EQ(Text(play.Var(board, slot)), "--not enough clues--") << slot;
    DrawnCalls drawn({"draw_text_ext"});
    play.MoveMouseInRoom(225, kSlotButtonsTop + 20);
    play.Step();
    std::vector<std::string> texts = drawn.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "CHILLING CHRONICLE OF CRIMSON CAPE"), texts.end());
}

// A start from a slot creates the slot's controller, notes the slot and writes the mystery's name
// into the lighthouse's first free cell; with all five cells used it writes nothing.
TEST_F(BoardTest, AStartWritesTheLighthouseListUntilItIsFull) {
    ASSERT_NE(OpenBoard(), nullptr);
    Offer({ZVRValue(2), ZVRValue(5), ZVRValue(8), ZVRValue(9), ZVRValue(14)});
    for (bool full : {false, true}) {
        // The lighthouse's list: cell 1 used, the rest free; or all five used.
        for (int cell = 1; cell <= 5; ++cell)
            ZVGlobal(g_VAR_lighthouse_mystery)[cell] =
                cell == 1 || full ? ZVString("en mys 1") : ZVRValue(999);
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_TRUE(PressBoardSlot(2));
        EXPECT_EQ(play.Instances(card_objects::o_quest_006_sailor).size(), 1u);
        EXPECT_TRUE(play.Instances(game_objects::card_mysteryboard).empty());
        EXPECT_EQ(Number(play.Global("chosen_mystery")), 2);
        EXPECT_EQ(Text(play.GlobalAt("lighthouse_mystery", 2)),
                  full ? "en mys 1" : Text(Name("trn_mystery06_name")));
        for (int cell = 3; cell <= 5 && !full; ++cell)
            EXPECT_EQ(Number(play.GlobalAt("lighthouse_mystery", cell)), 999);
        for (CInstance* controller : play.Instances(card_objects::o_quest_006_sailor))
            ZVVQL_instance_destroy(controller, controller, 0, nullptr);
        play.SetVar(play.Find(game_objects::mac_town), "visible", ZVRValue(true));
        ASSERT_NE(OpenBoard(), nullptr);
    }
}

// A slot's details list its endings: each unseen one as "??", as many as the mystery has.
TEST_F(BoardTest, TheEndingBoxOfUnseenEndings) {
    ASSERT_NE(OpenBoard(), nullptr);
    Offer({ZVRValue(1), ZVRValue(2), ZVRValue(3), ZVRValue(4), ZVRValue(5)});
    ASSERT_NE(Reopen(), nullptr);
    DrawnCalls drawn({"draw_text", "draw_text_ext"});
    play.MoveMouseInRoom(225, kSlotButtonsTop + 20);
    play.Step();
    std::set<double> rows;  // the outlined text is drawn five times about its row
    for (const DrawnCall& call : drawn.Calls())
        if (call.Str(2) == "??" && call.Num(0) == 9) rows.insert(call.Num(1));  // the copy left of it
    EXPECT_EQ(rows.size(), 3u) << "mystery 1 has three endings";
}

// A restored run's board keys may hold anything: a key that names no mystery (37, -1, 2.5, a text
// that reads as no number) leaves its slot without a name, a card, a button or details, and raises
// no script error.
TEST_F(BoardTest, JunkBoardKeysOfferNothing) {
    ASSERT_NE(OpenBoard(), nullptr);
    Offer({ZVRValue(37), ZVRValue(-1), ZVRValue(2.5), ZVString("junk"), ZVRValue(4)});
    CInstance* board = Reopen();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Number(play.Var(board, "mystery_one")), 37) << "no name";
    EXPECT_EQ(Offered(), (std::vector<std::string>{"mysterye"}));
    for (int slot = 1; slot <= 4; ++slot) {
        play.MoveMouseInRoom(kCardPlaces[slot - 1][0] + 15, kCardPlaces[slot - 1][1] + 20);
        play.Step(2);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        EXPECT_EQ(Number(play.Var(board, "ending_seen_total")[slot]), 0);
    }
    play.PressMouseInRoom(1, 225, kSlotButtonsTop + 20);
    play.Step(2);
    play.ReleaseMouse(1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_NE(play.Find(game_objects::card_mysteryboard), nullptr) << "nothing started";
}

// A save's ending flags count as seen only while they hold their ending's marker: "yes" (an ending
// not yet recorded) and junk read as not seen.
class BoardEndingsSavedTest : public BoardTest {
protected:
    void SetUp() override {
        PlayHarness::WriteSave(play.SaveFolder(),
                               {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}},
                                {"mysteries",
                                 {{"janitor_a", unlock_codes::MysteryEnding(0, 1).c_str()},
                                  {"janitor_b", "yes"},
                                  {"janitor_c", "12345\x01\xff"},
                                  {"janitor_d", unlock_codes::MysteryEnding(1, 1).c_str()},
                                  {"janitor_e", unlock_codes::MysteryEnding(0, 5).c_str()}}}});
        BoardTest::SetUp();
    }
};

TEST_F(BoardEndingsSavedTest, JunkEndingFlagsReadAsNotSeen) {
    ASSERT_NE(OpenBoard(), nullptr);
    Offer({ZVRValue(0), ZVRValue(1), ZVRValue(2), ZVRValue(3), ZVRValue(4)});
    CInstance* board = Reopen();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Number(play.Var(board, "ending_seen_total")[1]), 2) << "the first and the fifth";
    for (int ending = 0; ending < 6; ++ending)
        EXPECT_EQ(Number(play.Var(board, "ending_seen")[1][ending]), ending == 0 || ending == 4 ? 1 : 0)
            << ending;
}

// The apartment's first opening completes the run's set-up once: the investigator's own events
// join their decks, the ritual pattern and the custom mysteries' slot order are drawn; a second
// opening adds nothing and draws nothing again.
TEST_F(BoardTest, TheApartmentsFirstOpeningOnly) {
    CInstance* run = Run();
    auto size = [&](const char* deck) {
        return Number(CallBuiltinKept("ds_list_size", {play.Var(run, deck)}));
    };
    auto holds = [&](const char* deck, int card) {
        return Number(CallBuiltinKept("ds_list_find_index", {play.Var(run, deck), ZVRValue(card)})) >= 0;
    };
    ASSERT_EQ(Number(play.Global("char_portrait")), 156) << "investigator 1";
    const double school = size("school_deck"), global = size("global_deck");
    ASSERT_NE(OpenBoard(), nullptr);
    EXPECT_EQ(size("school_deck"), school + 1);
    EXPECT_EQ(size("global_deck"), global + 1);
    EXPECT_TRUE(holds("school_deck", 360)) << "evt_153_distance";
    EXPECT_TRUE(holds("global_deck", 12)) << "evt_154_workoutroutine";
    ZVRValue order = play.Global("custommystery_order");
    ASSERT_EQ(Number(CallBuiltinKept("ds_list_size", {order})), 10);
    std::set<std::string> ids;
    for (int i = 0; i < 10; ++i)
        ids.insert(Text(CallBuiltinKept("ds_list_find_value", {order, ZVRValue(i)})));
    EXPECT_EQ(ids, (std::set<std::string>{"1", "2", "3", "4", "5", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(Number(play.GlobalAt("ritual", 0, 0)), 1);
    std::vector<double> ritual;
    for (int i = 1; i <= 5; ++i) ritual.push_back(Number(play.GlobalAt("ritual", 0, i)));
    const double list = Number(play.Var(run, "mysteries"));
    // Back to town and home again.
    ASSERT_TRUE(PressButton("back"));
    ASSERT_TRUE(PressButton("city"));
    ASSERT_TRUE(PressButton("home"));
    ASSERT_TRUE(PressButton("continue"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the apartment again"));
    EXPECT_EQ(size("school_deck"), school + 1);
    EXPECT_EQ(size("global_deck"), global + 1);
    EXPECT_EQ(Number(CallBuiltinKept("ds_list_size", {order})), 10);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Number(play.GlobalAt("ritual", 0, i)), ritual[i - 1]);
    EXPECT_EQ(Number(play.Var(run, "mysteries")), list);
}

// The desk drawer gives the item it holds on its first opening only; later it only opens and
// closes.
TEST_F(BoardTest, TheDrawerGivesItsItemOnce) {
    play.SetGlobal("drawer_item", ZVRValue(1));
    ASSERT_TRUE(PressButton("home"));
    ASSERT_TRUE(PressButton("continue"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the apartment"));
    CInstance* home = play.Find(game_objects::card_home);
    const size_t items = play.Instances(game_objects::o_item_small).size();
    for (const char* state : {"open", "closed", "open"}) {
        ASSERT_TRUE(PressButton("drawer"));
        EXPECT_EQ(Text(play.Var(home, "drawer")), state);
    }
    EXPECT_EQ(play.Instances(game_objects::o_item_small).size(), items + 1) << "the library notes, once";
    EXPECT_EQ(Number(play.Global("drawer_item")), 0);
}
