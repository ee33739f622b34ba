// A whole run as a player plays it, from the title to the saved codex: a quick start, mystery 13
// from the town hub to its boss and its solved screen, a forest event and a dealt fight on the
// way, then a failed test at reason 1 that ends the run, the ending's press, the summary's
// "continue" and what save.ovk holds afterwards. Played twice from one seed with the same presses,
// the run writes the same save.ovk.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "game/achievements/unlock_codes.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/combat_game.h"

namespace milestone {

using namespace card_objects;

// A seed under which the decks' extra draws (the old god's deck, the global deck) never come in
// place of the location's own card on this way.
constexpr uint32_t kSeed = 4;
constexpr int kSeasideKey = 12;      // the board's key of mystery 13
constexpr int kSeasideMystery = 12;  // the codex's number of mystery 13 (from 0)
// The places of mystery 13's steps in order, and the steps played with a card of their own: the
// forest's event, then a fight dealt at the next place.
constexpr int kSteps[] = {1, 4, 4, 5, 6, 6, 4};
constexpr int kForestStep = 3, kFightStep = 4;
constexpr int kSchool = 2;
// An object of the data set without events of its own: what the decks deal at the other steps.
constexpr int32_t kPlainDeal = 633;
// Event 026 (the forest's hillside thicket) costs reason with its one button; event 030 (the
// school's computer room) tests knowledge with its first option and costs reason when it fails.
constexpr int kForestEvent = 26, kSchoolEvent = 30;
constexpr int kFightEnemy = 1, kBossEnemy = 82;  // the ribcage woman, the meat horror

std::string Code(const unlock_codes::Code& code) {
    return code.c_str();
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MilestoneRun : public RunPlayer {
public:
    explicit MilestoneRun(PlayHarness& play) : RunPlayer(play), play(play) {}

    // The whole run; its checks fail the test, a fatal one ends the run early.
    void Play();
    std::string SaveBytes() { return FileBytes(play.SaveFolder() + "/save.ovk"); }

private:
    double Global(const char* name) const { return Number(play.Global(name)); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    bool NoCurtain() {
        return WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain");
    }
    // On a fight's first screen: its introduction pressed away, a strike queued on the wheel and
    // launched, the victory screen's "win".
    void WinFight(CInstance* encounter);
    // A button of an event card's layout, where a player presses it.
    void PressCard(double x, double y) {
        play.Step(3);
        PressAt(x, y);
    }

    PlayHarness& play;
};

void MilestoneRun::WinFight(CInstance* encounter) {
    auto var = [&](const char* name) { return Number(play.Var(encounter, name)); };
    ASSERT_TRUE(PressButton("intro"));
    ASSERT_TRUE(WaitFor([&] { return var("intro") == 1; }, "the introduction card's press"));
    ASSERT_TRUE(PressButton("wheelup"));
    ASSERT_TRUE(PressButton("launch"));
    ASSERT_TRUE(WaitFor([&] { return var("won") >= 1; }, "the kill"));
    if (Button("gravy")) {
        ASSERT_TRUE(PressButton("gravy"));
    }
    ASSERT_TRUE(WaitFor([&] { return var("won") == 3; }, "the victory screen"));
    ASSERT_TRUE(PressButton("win"));
}

void MilestoneRun::Play() {
    // The title's "new", the set-up pages, "quickplay" and the god card's "continue".
    ASSERT_TRUE(QuickRun(kSeed));
    // The old god's card marked its codex entry as seen.
    int god = 0;
    for (int n = 1; n <= 9; ++n)
        if (Text(play.GlobalAt("check_pantheon", n, 0)) == "yes") god = n;
    ASSERT_TRUE(god >= 1 && god <= 5) << "an entry the end of a run records";
    CInstance* run = play.Find(game_objects::overload);
    ASSERT_NE(run, nullptr);

    // The hub's "home", the mailbox, the apartment and the board, whose list holds mystery 13 in
    // slot 3 as the run's first board dealt it; back and to the board again, which reads it.
    ASSERT_NE(OpenBoard(), nullptr);
    DealBoard({0, 1, kSeasideKey, 3, 4});
    ASSERT_TRUE(PressButton("back"));
    ASSERT_NE(BoardFromApartment(), nullptr);
    ASSERT_TRUE(PressBoardSlot(3));  // mystery 13
    ASSERT_NE(play.Find(o_quest_013_seaside), nullptr) << "the slot's controller";
    CInstance* map = PassMysteryIntro();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->i_objectindex, game_objects::o_card_map);
    ASSERT_EQ(ZVInt(play.Var(run, "event_max")), 8);

    // Each step at its place: the map card's cell, "investigate" and what the deal brings.
    EquipKillerKnife(play);  // a knife in hand that never misses and kills what it hits
    for (int step = 0; step < static_cast<int>(std::size(kSteps)); ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(NoCurtain());
        ASSERT_EQ(Number(play.Var(play.Find(game_objects::o_card_map), "target_location")), kSteps[step]);
        if (step == kForestStep) {
            const double sanity = Global("sanity");
            CInstance* event = Investigate(kSteps[step], evt_026_hillsidethicket);
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(Text(play.GlobalAt("check_event", kForestEvent, 0)), "yes") << "the codex saw it";
            PressCard(130, 250);  // its only button continues at once
            EXPECT_LT(Global("sanity"), sanity) << "the thicket costs reason";
            ASSERT_NE(WaitForMysteryPlace(), nullptr);
        } else if (step == kFightStep) {
            CInstance* encounter = Investigate(kSteps[step], nenm_001_ribcagewoman);
            ASSERT_NE(encounter, nullptr);
            EXPECT_EQ(Text(play.GlobalAt("check_enemy", kFightEnemy, 0)), "yes") << "the codex met it";
            WinFight(encounter);
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_NE(WaitForMysteryPlace(), nullptr);
        } else {
            CInstance* dealt = Investigate(kSteps[step], kPlainDeal);
            ASSERT_NE(dealt, nullptr);
            Destroy(dealt);
            ASSERT_NE(ReturnToMysteryPlace(), nullptr);
        }
        EXPECT_EQ(Number(play.Var(run, "event_teraz")), step + 1);
    }

    // The last step's "end" opens the cave card, whose second page starts the boss's fight.
    ASSERT_TRUE(NoCurtain());
    ASSERT_TRUE(PressButton("end"));
    ASSERT_NE(play.Find(q013_cave), nullptr);
    ASSERT_TRUE(PressButton("option1"));
    ASSERT_TRUE(PressButton("option1"));
    CInstance* horror = play.Find(nenm_082_meathorror);
    ASSERT_NE(horror, nullptr) << "the boss's fight";
    WinFight(horror);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return play.Find(q013_seaside_END) != nullptr; }, "the solved screen"));
    EXPECT_EQ(Text(play.Global("seaside_a")), "yes");
    EXPECT_EQ(Text(play.GlobalAt("check_enemy", kBossEnemy, 0)), "yes");
    // Its pages, then "end", back to the town.
    for (int page = 0; page < 10 && Button("next"); ++page) ASSERT_TRUE(PressButton("next"));
    ASSERT_TRUE(PressButton("end"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(q013_seaside_END) == nullptr; }, "the town"));

    // The next mystery's map; at the school, at reason 1, the computer room's knowledge test fails
    // and costs reason: its continue ends the run with the reason ending instead of a deal.
    // The town's news of the solved mystery, read before the hub's menu opens again.
    ASSERT_TRUE(PressButton("newchapter"));
    ASSERT_NE(OpenMap(), nullptr);
    ASSERT_TRUE(NoCurtain());
    play.SetGlobal("sanity", ZVRValue(1));
    play.SetGlobal("knowledge", ZVRValue(1));  // only a die of 1 passes
    CInstance* test = Investigate(kSchool, evt_030_computerroom);
    ASSERT_NE(test, nullptr);
    PressCard(88, 248);
    EXPECT_EQ(Number(play.Var(test, "passed")), 0);
    EXPECT_LT(Global("sanity"), 1);
    PressCard(255, 248);  // its continue
    CInstance* ending = play.Find(game_objects::ending_reason);
    ASSERT_NE(ending, nullptr) << "the reason ending";
    CInstance* screen = play.Find(game_objects::o_newgod);
    ASSERT_NE(screen, nullptr);
    auto ended = [&] { return Number(play.Var(screen, "endscreen")) == 1; };

    // The ending waits; then a press on its border does nothing, one inside hands the run over.
    PressAt(200, 150);
    EXPECT_FALSE(ended()) << "a press while the card waits";
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(ending, "timer")) == 0; }, "the armed card"));
    PressAt(550, 150);
    PressAt(200, 300);
    EXPECT_FALSE(ended()) << "a press on the border";
    ASSERT_TRUE(play.Holds(ending));
    PressAt(200, 150);
    ASSERT_TRUE(ended());
    EXPECT_TRUE(play.Instances(game_objects::ending_reason).empty());
    // One bookkeeping pass: a second would have zeroed the counters.
    EXPECT_EQ(Number(play.Var(screen, "temp_newevents")), 2) << "events 026 and 030";
    EXPECT_EQ(Number(play.Var(screen, "temp_newenemies")), 2) << "the ribcage woman and the meat horror";

    // The summary's "continue" saves the progress and leaves the run.
    ASSERT_TRUE(PressButton("continue"));
    ASSERT_TRUE(WaitFor([&] { return play.RoomIndex() == 2; }, "the title"));
    PlayHarness::Ini save = play.ReadSave();
    EXPECT_EQ(save["events"]["026"], Code(unlock_codes::Event(kForestEvent)));
    EXPECT_EQ(save["events"]["030"], Code(unlock_codes::Event(kSchoolEvent)));
    EXPECT_EQ(save["enemies"]["001"], Code(unlock_codes::Enemy(kFightEnemy)));
    EXPECT_EQ(save["enemies"]["082"], Code(unlock_codes::Enemy(kBossEnemy)));
    char godKey[8];
    std::snprintf(godKey, sizeof godKey, "%03d", god);
    EXPECT_EQ(save["pantheon"][godKey], Code(unlock_codes::OldGod(god)));
    EXPECT_EQ(save["mysteries"]["seaside_a"], Code(unlock_codes::MysteryEnding(kSeasideMystery, 1)));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The milestone, twice: the second run's save.ovk equals the first's byte for byte.
TEST(MilestoneTest, AWholeRunFromTheTitleToTheSavedCodexTwice) {
    std::string first;
    {
        PlayHarness play;
        MilestoneRun run(play);
        run.Play();
        if (::testing::Test::HasFatalFailure()) return;
        first = run.SaveBytes();
    }
    ASSERT_FALSE(first.empty());
    PlayHarness play;
    MilestoneRun run(play);
    run.Play();
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(run.SaveBytes(), first) << "one seed and the same presses write the same save";
}

}  // namespace milestone
