// Mystery 13 as a player plays it from the town hub: home, the mailbox, the apartment, the board's
// slot, the intro card's pages and "start", each step's place in turn on the map card (a wrong
// place does not advance), the cave card's two pages, the meat horror beaten and the solved screen
// with the end of the mystery's rewards.
#include <string>

#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr uint32_t kSeasideSeed = 7;
// An object of the data set without events of its own: what the decks deal on the way.
constexpr int32_t kSeasideDealt = 633;
constexpr int kSeasideKey = 12;  // the board's key of mystery 13
constexpr int kSeasideSlot = 3;

class SeasideMysteryTest : public RunFixture {
protected:
    CInstance* Run() { return play.Find(game_objects::overload); }
    double Global(const char* name) { return Number(play.Global(name)); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // A visit of `location` on the open map card: the dealt card left at once, back to the map.
    CInstance* Visit(int location) {
        if (!WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain"))
            return nullptr;
        CInstance* dealt = Investigate(location, kSeasideDealt);
        if (dealt == nullptr) return nullptr;
        Destroy(dealt);
        return ReturnToMysteryPlace();
    }
};

TEST_F(SeasideMysteryTest, FromTheHubToTheSolvedScreen) {
    ASSERT_TRUE(StartRun(kSeasideSeed, 1, 4));
    ASSERT_NE(OpenBoard(), nullptr);
    // The run's list as its first board dealt it, with mystery 13 in slot 3; back to the apartment
    // and to the board again, which reads it.
    DealBoard({0, 1, kSeasideKey, 3, 4});
    ASSERT_TRUE(PressButton("back"));
    ASSERT_NE(BoardFromApartment(), nullptr);
    EXPECT_EQ(Text(play.Var(play.Find(game_objects::card_mysteryboard), "mystery_thr")),
              Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "trn_mystery13_name")[0])));
    ASSERT_TRUE(PressBoardSlot(kSeasideSlot));
    ASSERT_NE(play.Find(card_objects::o_quest_013_seaside), nullptr) << "the slot's controller";
    EXPECT_EQ(Global("chosen_mystery"), kSeasideSlot);
    play.SetGlobal("paxdemo", ZVRValue(1));  // no extra card in place of a location's own
    CInstance* card = PassMysteryIntro();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->i_objectindex, game_objects::o_card_map);
    ASSERT_EQ(play.Instances(game_objects::o_card_map).size(), 1u) << "one map card";

    // The steps in order; a wrong place (the school, no step of this mystery) does not advance.
    CInstance* run = Run();
    const int steps = ZVInt(play.Var(run, "event_max"));
    ASSERT_EQ(steps, 8);
    card = Visit(2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Number(play.Var(run, "event_teraz")), 0) << "a wrong place";
    const int places[] = {1, 4, 4, 5, 6, 6, 4};
    for (int step = 0; step < steps - 1; ++step) {
        EXPECT_EQ(Number(play.Var(card, "target_location")), places[step]) << "step " << step;
        card = Visit(places[step]);
        ASSERT_NE(card, nullptr) << "step " << step;
        EXPECT_EQ(Number(play.Var(run, "event_teraz")), step + 1);
    }

    // The last step's "end" opens the cave card; its first page's press only turns the page, the
    // second page's starts the fight.
    ASSERT_TRUE(WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain"));
    ASSERT_TRUE(PressButton("end"));
    CInstance* cave = play.Find(card_objects::q013_cave);
    ASSERT_NE(cave, nullptr);
    EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty());
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(Number(play.Var(cave, "teraz")), 1);
    EXPECT_TRUE(play.Instances(card_objects::nenm_082_meathorror).empty()) << "the page turned only";
    ASSERT_TRUE(PressButton("option1"));
    CInstance* horror = play.Find(card_objects::nenm_082_meathorror);
    ASSERT_NE(horror, nullptr) << "the fight";
    EXPECT_TRUE(play.Instances(card_objects::q013_cave).empty());
    EXPECT_EQ(Global("mystery_end_choice"), 0);

    // The horror beaten; "win" ends the fight and the mystery's solved screen opens with its rewards.
    const double day = Global("time_day"), doom = Global("doom");
    play.Step(2);
    PressAt(256, 144);  // the enemy's card opens the fight
    ASSERT_EQ(Number(play.Var(horror, "intro")), 1);
    play.SetVar(horror, "enemy_health", ZVRValue(0));
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(horror, "won")) == 3; }, "the fight's result"));
    ASSERT_TRUE(PressButton("win"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(card_objects::q013_seaside_END) != nullptr; }, "the solved screen"));
    EXPECT_EQ(Text(play.Global("seaside_a")), "yes");
    EXPECT_TRUE(ZVBool(play.Global("mystery_completed")));
    EXPECT_EQ(Global("mystery_ended"), kSeasideSlot);
    EXPECT_EQ(Global("time_day"), day + 1);
    EXPECT_EQ(Global("doom"), doom - 3) << "difficulty 1's doom";
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
