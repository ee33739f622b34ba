// The lighthouse as a player meets it: from the hub with the five keys through the outside view's
// "enter", the five key slots and the door's "enter" into the interior; its rests; the climb
// through the lighthouse deck, one card a floor, up to the ending scene, its achievements, the
// good ending and the codex it marks. And the door's slots against the key counts a run may hold.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/lighthouse/lighthouse.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/framed_buttons.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr int32_t kInteriorCard = lighthouse::kInterior;
constexpr int32_t kEndingScene = lighthouse::kEnding;
constexpr int32_t kGoodEndingCard = lighthouse::kGoodEnding;
// The cards roguelite_deck puts into the lighthouse deck.
const std::set<int32_t> kLighthouseCards = {365, 366, 372, 373, 374, 461, 375, 392};
const char* const kLighthouseKeys[] = {"item_lighthousekeya", "item_lighthousekeyb", "item_lighthousekeyc",
                                       "item_lighthousekeyd", "item_lighthousekeye"};
const char* const kKeySlotButtons[] = {"keya", "keyb", "keyc", "keyd", "keye"};
// The cell of `ending` the good ending marks for every investigator but the sixth.
constexpr int kGoodEndingCell = 11;
}  // namespace

class LighthouseTest : public RunFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartRun(11, 1, 2)); }
    // The hub's "lighthouse": answers the screen, its outside view taking presses.
    CInstance* OpenLighthouse() {
        if (!PressButton("lighthouse")) return nullptr;
        if (!WaitFor([&] { return play.Find(game_objects::o_lighthouse) != nullptr; }, "the lighthouse"))
            return nullptr;
        return play.Find(game_objects::o_lighthouse);
    }
    // The door's message, a row of the interface table.
    std::string Ui(int row) {
        return Text(
            RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(row), play.Global("LOC_ui")}));
    }
    // The lighthouse card dealt on the floor standing, if any.
    CInstance* DealtCard() {
        for (int32_t card : kLighthouseCards)
            if (CInstance* instance = play.Find(card)) return instance;
        return nullptr;
    }
};

// With the five keys: outside "enter", the five slots, the door's "enter"; three rests give
// STAMINA +3, REASON +3 and doom +6; with townstatus_heart 0 the climb deals five cards of the
// lighthouse deck, then the ending scene, which grants the never-rested run its cell; "symbol",
// then a press anywhere, lead to the good ending; its card, to the summary, whose "continue" saves
// the ending's codex mark.
TEST_F(LighthouseTest, FiveKeysTheClimbAndTheTop) {
    for (const char* key : kLighthouseKeys) play.SetGlobal(key, ZVRValue(1));
    CInstance* screen = OpenLighthouse();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PressButton("enter"));
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(screen, "state")) == 1; }, "the door"));
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(PressButton(kKeySlotButtons[k]));
        EXPECT_EQ(Number(play.GlobalAt("lighthousekey_open", k)), 1) << kKeySlotButtons[k];
        EXPECT_EQ(Number(play.Global(kLighthouseKeys[k])), 0) << "the key is used";
        EXPECT_EQ(Text(play.Var(screen, "shown_big")), Ui(70));
    }
    ASSERT_TRUE(PressButton("enter"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(kInteriorCard) != nullptr; }, "the interior"));
    EXPECT_TRUE(play.Instances(game_objects::o_lighthouse).empty());
    EXPECT_EQ(Text(play.Global("mystery_location")), "lighthouse");

    play.SetGlobal("body", ZVRValue(1));
    play.SetGlobal("sanity", ZVRValue(1));
    play.SetGlobal("doom", ZVRValue(10));
    play.SetGlobal("townstatus_heart", ZVRValue(0));
    NewLogMessages log(play);
    for (int rest = 0; rest < 3; ++rest) ASSERT_TRUE(PressButton("rest"));
    EXPECT_EQ(Number(play.Global("body")), 4);
    EXPECT_EQ(Number(play.Global("sanity")), 4);
    EXPECT_EQ(Number(play.Global("doom")), 16);
    std::vector<std::string> lines = log.Take();
    const std::string restLine = Text(lighthouse::Text(4));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), restLine), 3) << "a line a rest";

    const std::string achievedBefore = Text(play.GlobalAt("achiev", 3, 8));
    ASSERT_TRUE(PressButton("climb"));
    std::vector<int32_t> dealt;
    while (play.Find(kEndingScene) == nullptr && dealt.size() < 8) {
        ASSERT_TRUE(WaitFor([&] { return DealtCard() != nullptr || play.Find(kEndingScene) != nullptr; },
                            "the next floor", 600));
        CInstance* card = DealtCard();
        if (card == nullptr) break;
        dealt.push_back(card->i_objectindex);
        // The floor's card is left as a card ends: it goes, and its draw_card(0) goes up a floor.
        ASSERT_TRUE(WaitFor([&] { return true; }, "a step"));
        {
            DrawInEvent event(play, [&](CInstance*) {
                for (int32_t object : kLighthouseCards)
                    for (CInstance* instance : play.Instances(object)) {
                        ZVRValue id(instance->InstanceId());
                        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
                    }
                CInstance* leaving = CreateInstance(play, 0, 0, game_objects::o_card);
                RunScript(vql_Script_draw_card, leaving, {ZVRValue(0)});
            });
            play.Step();
        }
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
    EXPECT_EQ(dealt.size(), 5u) << "five floors while townstatus_heart is 0";
    EXPECT_EQ(Number(play.Global("mystery_timer")), 5);
    CInstance* top = play.Find(kEndingScene);
    ASSERT_NE(top, nullptr);
    if (achievedBefore.empty()) {
        EXPECT_NE(Text(play.GlobalAt("achiev", 3, 8)), "") << "never rested at home";
    }

    ASSERT_TRUE(PressButton("symbol"));
    EXPECT_EQ(Number(play.Var(top, "crushed")), 1);
    play.Step(3);
    EXPECT_LT(Number(play.Var(top, "crush_y")), 200) << "the picture rises";
    // The whole screen takes the press now.
    PressAt(256, 144);
    ASSERT_TRUE(WaitFor([&] { return play.Find(kGoodEndingCard) != nullptr; }, "the good ending"));
    EXPECT_TRUE(play.Instances(kEndingScene).empty());

    // The good ending's card leads to the run's summary; its "continue" saves the codex, which
    // holds the ending's mark.
    ASSERT_TRUE(OpenSummary());
    EXPECT_EQ(TextColumnsAt(play, RunScreen(), 30), (std::set<double>{42, 43, 248, 249, 456}))
        << "the summary in an ending's layout";
    PressSummaryContinue();
    const std::string mark = unlock_codes::Ending(kGoodEndingCell).c_str();
    EXPECT_EQ(Text(play.GlobalAt("ending", kGoodEndingCell)), mark);
    EXPECT_EQ(play.ReadSave()["achievement"][std::to_string(kGoodEndingCell)], mark);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Each slot against the count of its key: a count above 0 opens it and uses the key (row 70); 0
// gives row 69; below 0 opens nothing and leaves the message; an open slot gives row 71; "enter"
// with a slot locked gives row 72 and keeps the door.
TEST_F(LighthouseTest, TheSlotsAgainstTheKeyCounts) {
    struct Case {
        ZVRValue count;
        bool opens;
        int message;  // 0: the message stays
    };
    const Case cases[] = {
        {ZVRValue(2), true, 70}, {ZVRValue(1), true, 70}, {ZVRValue(0), false, 69}, {ZVRValue(-1), false, 0}};
    CInstance* screen = OpenLighthouse();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PressButton("enter"));
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(screen, "state")) == 1; }, "the door"));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        play.SetGlobal("lighthousekey_open", ZVArray({false, false, false, false, false}));
        play.SetGlobal("item_lighthousekeya", c.count);
        play.SetVar(screen, "shown_big", ZVString("before"));
        const size_t curtains = play.Instances(game_objects::o_curtain_white).size();
        ASSERT_TRUE(PressButton("keya"));
        EXPECT_EQ(Number(play.GlobalAt("lighthousekey_open", 0)), c.opens ? 1 : 0);
        EXPECT_EQ(Text(play.Var(screen, "shown_big")), c.message == 0 ? "before" : Ui(c.message));
        EXPECT_GE(play.Instances(game_objects::o_curtain_white).size(), curtains) << "the flash";
        if (c.opens) {
            EXPECT_EQ(Number(play.Global("item_lighthousekeya")), 0);
            ASSERT_TRUE(PressButton("keya"));
            EXPECT_EQ(Text(play.Var(screen, "shown_big")), Ui(71));
        }
    }
    ASSERT_TRUE(PressButton("enter"));
    EXPECT_EQ(Text(play.Var(screen, "shown_big")), Ui(72));
    EXPECT_EQ(play.Instances(kInteriorCard).size(), 0u);
    ASSERT_TRUE(PressButton("back"));
    EXPECT_EQ(Number(play.Var(screen, "state")), 0);
    ASSERT_TRUE(PressButton("leave"));
    EXPECT_TRUE(play.Instances(game_objects::o_lighthouse).empty());
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::mac_town), "visible")), 1) << "the hub again";
}

// A restored run whose [town] holds key counts of 2, −1 and a word, and slot marks of 2 and a word:
// the count of 2 opens its slot, −1 opens none and the word reads as no key; a mark of 2 is no open
// slot; nothing stops the game.
TEST_F(LighthouseTest, ARestoredRunsOddKeys) {
    PlayHarness::WriteSave(play.SaveFolder(), {{"town",
                                                {{"status", "1.000000"},
                                                 {"padlock[0,1]", "2.000000"},
                                                 {"padlock[0,2]", "-1.000000"},
                                                 {"padlock[0,3]", "key"},
                                                 {"lock[3]", "2.000000"},
                                                 {"lock[4]", "open"}}}});
    RunScript(vql_Script_scr_systemload, g_GlobalObjects.global);
    RunScript(vql_Script_playthrough_load, play.Find(game_objects::o_newgod));
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    play.SetGlobal("difficulty", ZVRValue(1));
    play.SetVar(play.Find(game_objects::mac_town), "visible", ZVRValue(true));
    CInstance* screen = OpenLighthouse();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PressButton("enter"));
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(screen, "state")) == 1; }, "the door"));
    struct Case {
        const char* slot;
        int k;
        bool opens;
    };
    for (const Case& c : {Case{"keya", 0, true}, Case{"keyb", 1, false}, Case{"keyc", 2, false},
                          Case{"keyd", 3, false}, Case{"keye", 4, false}}) {
        SCOPED_TRACE(c.slot);
        ASSERT_TRUE(PressButton(c.slot));
        EXPECT_EQ(Number(play.GlobalAt("lighthousekey_open", c.k)) == 1, c.opens);
    }
    ASSERT_TRUE(PressButton("enter"));
    EXPECT_EQ(Text(play.Var(screen, "shown_big")), Ui(72)) << "the door stays shut";
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

class DrawnLighthouseTest : public LighthouseTest {
protected:
    void SetUp() override {
        play.DrawFrames();
        LighthouseTest::SetUp();
    }
};

// On the development data every button of the outside view and of the door shows where it takes
// presses: a light line just outside its rectangle, a dark one just inside, all the way round.
TEST_F(DrawnLighthouseTest, EveryButtonIsFramedWhereItTakesPresses) {
    for (const char* key : kLighthouseKeys) play.SetGlobal(key, ZVRValue(1));
    CInstance* screen = OpenLighthouse();
    ASSERT_NE(screen, nullptr);
    auto framed = [&](const std::vector<std::string>& ids) {
        play.Step();
        const PlayHarness::Picture picture = play.Screenshot();
        for (const std::string& id : ids) {
            const std::optional<Rect> button = Button(id);
            ASSERT_TRUE(button) << id;
            EXPECT_EQ(framed_buttons::Unframed(picture, *button), 0) << id << " at " << *button;
        }
    };
    framed({"enter", "leave"});
    ASSERT_TRUE(PressButton("enter"));
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(screen, "state")) == 1; }, "the door"));
    framed({"keya", "keyb", "keyc", "keyd", "keye", "enter", "back"});
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
