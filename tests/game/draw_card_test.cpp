// The location card draw as the cards that call it meet it: the run-ending checks, the return to
// the visit's screen, and the deal from a location's decks.
#include <string>
#include <vector>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "tests/game/combat_game.h"
#include "tests/game/play_room.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr int32_t kEventA = 12;        // evt_154_workoutroutine
constexpr int32_t kEventB = 20;        // evt_176_thetrumpetsofshiokawa
constexpr int32_t kEnemy = 8;          // nenm_080_ichirosan
constexpr uint32_t kLocationDeal = 1;  // a seed whose first draw_card roll deals a location card
}  // namespace

class DrawCardTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
        // A dealt enemy starts its fight.
        ASSERT_TRUE(ReadyForFights(play));
        run = play.Find(game_objects::overload);
        play.SetVar(run, "event_teraz", ZVRValue(1));
        play.SetVar(run, "event_max", ZVRValue(5));
        play.SetVar(run, "downtown_deck", List({kEventA, kEventB}));
        play.SetVar(run, "currentcard_downtown", ZVRValue(0));
        play.SetVar(run, "maxcard_downtown", ZVRValue(1));
        play.SetVar(run, "downtown_deck_enemies", List({kEnemy}));
        play.SetVar(run, "currentcard_downtown_enemies", ZVRValue(0));
        play.SetVar(run, "maxcard_downtown_enemies", ZVRValue(0));
        play.SetVar(run, "howoften_downtown_enemies", ZVRValue(5));
        play.SetVar(run, "enemies_howoften", ZVRValue(4));
        for (const char* global : {"debug_extra", "mystery_timer", "townstatus_heart", "endless_mode"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("time_hour", ZVRValue(8));
        play.SetGlobal("doom", ZVRValue(10));
        play.SetGlobal("mystery_location", ZVString("home"));
        play.SetGlobal("mystery_trigger", ZVArray({0, 0, 0, false, 0, 0, 0}));
        // A seeded generator: a deal may bring an extra card in place of the deck's own.
        play.Seed(11);
    }
    // A short-lived card that calls draw_card(deck) as it is left.
    CInstance* Call(double deck) {
        CInstance* caller = PlainCard();
        RunScript(vql_Script_draw_card, caller, {ZVRValue(deck)});
        return caller;
    }
    bool Alive(CInstance* instance) {
        for (CInstance* live : play.Instances(game_objects::o_card))
            if (live == instance) return true;
        return false;
    }
    CInstance* run = nullptr;
};

// The checks before a deal: each case is the state the caller meets, and what one call does.
TEST_F(DrawCardTest, TheRunEndingChecksAndTheMysteryStep) {
    struct Case {
        const char* what;
        double sanity, body, doom;
        int32_t existing;  // an ending already on screen, or -1
        bool lastStep;
        int32_t created;  // the object the call makes, or -1 for a dealt card
        bool deals;
        double hours;
    };
    const Case cases[] = {
        {"reason and stamina out", 0, 0, 10, -1, false, game_objects::ending_reason, false, 0},
        {"stamina out", 5, 0, 10, -1, false, game_objects::ending_stamina, false, 0},
        {"an ending already open lets the deal go on", 0, 5, 10, game_objects::ending_reason, false, -1, true,
         1},
        {"doom 99 deals", 5, 5, 99, -1, false, -1, true, 1},
        {"doom 100 ends", 5, 5, 100, -1, false, game_objects::ending_doom, false, 0},
        {"the mystery's last step", 5, 5, 10, -1, true, -1, false, 0},
    };
    for (const Case& c : cases) {
        for (int32_t ending :
             {game_objects::ending_reason, game_objects::ending_stamina, game_objects::ending_doom})
            for (CInstance* open : play.Instances(ending)) Destroy(open);
        if (c.existing >= 0) CreateInstance(play, 0, 0, c.existing);
        // A generator whose first roll deals from the location's deck, not the global one (seeded
        // after the open ending, whose curtains draw from it).
        play.Seed(kLocationDeal);
        play.SetGlobal("sanity", ZVRValue(c.sanity));
        play.SetGlobal("body", ZVRValue(c.body));
        play.SetGlobal("doom", ZVRValue(c.doom));
        play.SetVar(run, "event_teraz", ZVRValue(c.lastStep ? 5 : 1));
        const double hour = Number(play.Global("time_hour"));
        const size_t dealt = play.Instances(kEventA).size() + play.Instances(kEventB).size();
        CInstance* caller = Call(1);
        EXPECT_TRUE(Alive(caller)) << c.what;
        EXPECT_EQ(Number(play.Global("time_hour")), hour + c.hours) << c.what;
        if (c.created >= 0) {
            EXPECT_EQ(play.Instances(c.created).size(), 1u) << c.what;
        }
        size_t endings = 0;
        for (int32_t ending :
             {game_objects::ending_reason, game_objects::ending_stamina, game_objects::ending_doom})
            endings += play.Instances(ending).size();
        EXPECT_EQ(endings, (c.created >= 0 ? 1u : 0u) + (c.existing >= 0 ? 1u : 0u))
            << c.what << ": one ending at most";
        EXPECT_EQ(play.Instances(kEventA).size() + play.Instances(kEventB).size(), dealt + (c.deals ? 1 : 0))
            << c.what;
        if (c.deals) {
            EXPECT_EQ(Number(play.Var(caller, "death")), 1) << c.what;
            EXPECT_EQ(Number(play.Global("doom")), c.doom + 1) << c.what;
        } else {
            EXPECT_EQ(Number(play.Global("doom")), c.doom) << c.what;
        }
        Destroy(caller);
    }
}

// Deck 0 returns to the screen the visit started from: the caller goes, an hour passes, no doom.
TEST_F(DrawCardTest, ReturnsToTheVisitsScreen) {
    struct Case {
        const char* location;
        double timer, heart;
        int32_t opens;
        double timerAfter;
    };
    const Case cases[] = {
        {"home", 0, 0, game_objects::card_home, 0},
        {"mystery 07", 7, 0, game_objects::o_quest_007_end, 7},
        {"mystery 07", 3, 0, game_objects::q007_map, 4},
        {"mystery 16", 3, 0, game_objects::o_pax_map, 3},
        {"mystery 16", 0, 0, game_objects::o_pax_map, 1},
    };
    play.SetGlobal("sanity", ZVRValue(5));
    play.SetGlobal("body", ZVRValue(5));
    // The apartment opens as it does once the run's first visit is behind it; it reads the run's
    // global deck.
    play.SetGlobal("mysteries_chosen", ZVRValue(true));
    play.SetVar(run, "global_deck", List({kEventA}));
    play.SetVar(run, "maxcard_global", ZVRValue(0));
    for (const Case& c : cases) {
        play.SetGlobal("mystery_location", ZVString(c.location));
        play.SetGlobal("mystery_timer", ZVRValue(c.timer));
        const double hour = Number(play.Global("time_hour"));
        for (CInstance* screen : play.Instances(c.opens)) Destroy(screen);
        CInstance* caller = Call(0);
        EXPECT_FALSE(Alive(caller)) << c.location;
        EXPECT_EQ(play.Instances(c.opens).size(), 1u) << c.location << " " << c.timer;
        EXPECT_EQ(Number(play.Global("mystery_timer")), c.timerAfter) << c.location;
        EXPECT_EQ(Number(play.Global("time_hour")), hour + 1);
        EXPECT_EQ(Number(play.Global("doom")), 10) << "a return adds no doom";
        EXPECT_FALSE(play.Instances(game_objects::o_curtain_big).empty());
        for (CInstance* screen : play.Instances(c.opens)) Destroy(screen);
    }
}

// Lighthouse returns investigate the lighthouse again until the timer reaches the heart's count
// plus 5, then the lighthouse's ending opens.
TEST_F(DrawCardTest, LighthouseReturnsLeadToItsEnding) {
    play.SetGlobal("sanity", ZVRValue(5));
    play.SetGlobal("body", ZVRValue(5));
    play.SetGlobal("mystery_location", ZVString("lighthouse"));
    play.SetGlobal("townstatus_heart", ZVRValue(2));
    play.SetGlobal("mystery_timer", ZVRValue(4));
    for (double timer : {5, 6, 7}) {
        Call(0);
        EXPECT_EQ(Number(play.Global("mystery_timer")), timer);
        EXPECT_EQ(Number(play.Global("location")), 20);
        ASSERT_FALSE(play.Instances(game_objects::o_investigating).empty());
        EXPECT_EQ(Number(play.Var(play.Instances(game_objects::o_investigating).back(), "location")), 20);
        EXPECT_TRUE(play.Instances(game_objects::card_lighthouseending).empty());
    }
    Call(0);
    EXPECT_EQ(Number(play.Global("mystery_timer")), 7);
    EXPECT_EQ(play.Instances(game_objects::card_lighthouseending).size(), 1u);
}

// A location's deal: its events in order, a reshuffle past the maximum, an enemy when the countdown
// runs out; each deal costs one doom and leaves the caller marked behind the new card.
TEST_F(DrawCardTest, ALocationDealsItsEventsAndEnemies) {
    // No extra card in place of the location's own: the demo build deals none.
    play.SetGlobal("paxdemo", ZVRValue(1));
    play.SetGlobal("sanity", ZVRValue(5));
    play.SetGlobal("body", ZVRValue(5));
    play.SetVar(run, "howoften_downtown_enemies", ZVRValue(4));
    play.Seed(5);
    const int32_t expected[] = {kEventA, kEventB, -1, kEnemy};
    for (int deal = 0; deal < 4; ++deal) {
        const size_t before = play.Instances(expected[deal] < 0 ? kEventA : expected[deal]).size() +
                              (expected[deal] < 0 ? play.Instances(kEventB).size() : 0);
        CInstance* caller = Call(1);
        EXPECT_TRUE(Alive(caller));
        EXPECT_EQ(Number(play.Var(caller, "death")), 1);
        const size_t after = play.Instances(expected[deal] < 0 ? kEventA : expected[deal]).size() +
                             (expected[deal] < 0 ? play.Instances(kEventB).size() : 0);
        EXPECT_EQ(after, before + 1) << "deal " << deal;
        Destroy(caller);
    }
    EXPECT_EQ(Number(play.Var(run, "currentcard_downtown")), 1) << "the reshuffle dealt index 0";
    EXPECT_EQ(Number(play.Var(run, "currentcard_downtown_enemies")), 1);
    const double countdown = Number(play.Var(run, "howoften_downtown_enemies"));
    EXPECT_TRUE(countdown == 3 || countdown == 5) << countdown;
    EXPECT_EQ(Number(play.Global("doom")), 14);
    // The dealt enemy is the fight itself, set up for its first turn.
    ASSERT_EQ(play.Instances(kEnemy).size(), 1u);
    CInstance* fight = play.Instances(kEnemy)[0];
    EXPECT_EQ(Number(play.Var(fight, "active")), 1);
    EXPECT_EQ(Number(play.Var(fight, "my_number")), 80);
    EXPECT_EQ(Number(play.Var(fight, "story_combat")), 1);
}

// The otherworld's deal runs no end check: its countdown deals an enemy or an event, the caller
// goes; the investigation of a chosen place opens the overlay there.
TEST_F(DrawCardTest, TheVariantsDealWithoutTheChecks) {
    play.SetVar(run, "otherworld_deck", List({kEventA, kEventB}));
    play.SetVar(run, "currentcard_otherworld", ZVRValue(0));
    play.SetVar(run, "maxcard_otherworld", ZVRValue(1));
    play.SetVar(run, "otherworld_deck_enemies", List({kEnemy}));
    play.SetVar(run, "currentcard_otherworld_enemies", ZVRValue(0));
    play.SetVar(run, "maxcard_otherworld_enemies", ZVRValue(0));
    play.SetGlobal("doom", ZVRValue(120));
    struct Case {
        double countdown;
        int32_t dealt;
    };
    for (const Case& c : {Case{1, kEnemy}, Case{5, kEventA}}) {
        play.SetVar(run, "howoften_otherworld_enemies", ZVRValue(c.countdown));
        const size_t before = play.Instances(c.dealt).size();
        CInstance* caller = PlainCard();
        RunScript(vql_Script_draw_card_otherworld, caller);
        EXPECT_FALSE(Alive(caller));
        EXPECT_EQ(play.Instances(c.dealt).size(), before + 1) << c.countdown;
    }
    EXPECT_EQ(Number(play.Global("doom")), 122) << "one doom a deal, past 99 too";

    CInstance* caller = PlainCard();
    RunScript(vql_Script_draw_card_inv, caller, {ZVRValue(5)});
    EXPECT_FALSE(Alive(caller));
    EXPECT_EQ(Number(play.Global("location")), 5);
    EXPECT_EQ(play.Instances(game_objects::o_investigating).size(), 1u);
}
