// A fight's turns as the player plays them in the play room: the queue and its budget, the
// timeline that fires each action when the cursor passes its slot and lets the enemy answer at
// the end of the bar, the start of an encounter, and the ends of a fight (victory, collapse).
#include "tests/game/combat_game.h"

namespace {

class CombatTurnTest : public CombatGameTest {
protected:
    // The code of slot k ("" once fired).
    std::string Code(CInstance* encounter, int k) { return Text(ZVVar(encounter, g_VAR_slot)[k][1]); }
    double Shown(CInstance* encounter, int k) { return Number(ZVVar(encounter, g_VAR_slot)[k][0]); }
    void Launch(CInstance* encounter) { play.SetVar(encounter, "turn_active", ZVRValue(true)); }
};

TEST_F(CombatTurnTest, ANewEncounterStartsWithAnEmptyBarOfTwoHundred) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(Var(encounter, "slot_max"), 200);
    EXPECT_EQ(Var(encounter, "slot_taken"), 0);
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
    EXPECT_EQ(Var(encounter, "runner"), 310);
    EXPECT_EQ(play.Var(encounter, "thing_pressed").Kind(), VALUE_NUMBER) << "the number 0, not a text";
    EXPECT_EQ(Var(encounter, "thing_pressed"), 0);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(Shown(encounter, k), 0) << k;
        EXPECT_EQ(Code(encounter, k), "") << k;
    }
    EXPECT_EQ(Text(ZVVar(encounter, g_VAR_enemy_penalty)[1][1]), "STA") << "the second enemy's row";
}

// What the queue takes, refuses, and shows of each action.
TEST_F(CombatTurnTest, TheQueueTakesWhatFitsAndShowsEverySlotAtLeastTenLong) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    struct Case {
        double taken;
        double cost;
        bool queued;
    };
    const Case cases[] = {{150, 50, true}, {150, 50.5, false}, {0, 200, true}, {0, 200.5, false}};
    for (const Case& c : cases) {
        Run(vql_Script_combatsequence_clear, encounter);
        play.SetVar(encounter, "slot_taken", ZVRValue(c.taken));
        Queue(encounter, "ATK", c.cost);
        EXPECT_EQ(Code(encounter, 1), c.queued ? "ATK" : "") << c.taken << " + " << c.cost;
        EXPECT_EQ(Var(encounter, "slot_taken"), c.queued ? c.taken + c.cost : c.taken);
    }

    // Costs 4 and 0 take 10 units of the bar each, and only their cost of the budget.
    Run(vql_Script_combatsequence_clear, encounter);
    Queue(encounter, "+", 4);
    Queue(encounter, "CLAP", 0);
    EXPECT_EQ(Shown(encounter, 1), 10);
    EXPECT_EQ(Shown(encounter, 2), 10);
    EXPECT_EQ(Var(encounter, "slot_taken"), 4);

    // Eight actions fill the bar: a ninth is refused with time left.
    for (int k = 3; k <= 9; ++k) Queue(encounter, "+", 1);
    EXPECT_EQ(Var(encounter, "slot_now"), 9);
    EXPECT_EQ(Var(encounter, "slot_taken"), 10) << "the ninth action was refused";

    // A cost that is no number is refused, without a script error.
    Run(vql_Script_combatsequence_clear, encounter);
    Run(vql_Script_newcombat_slot, encounter, {ZVString("ATK"), ZVString("50")});
    EXPECT_EQ(Code(encounter, 1), "");
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
}

TEST_F(CombatTurnTest, LungAndLumpShortenTheBudgetAndClearingKeepsIt) {
    play.SetGlobal("status_weirdlump", ZVRValue(1));
    play.SetGlobal("status_collapsedlung", ZVRValue(1));
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(Var(encounter, "slot_max"), 160);
    play.SetVar(encounter, "tutorial_kick", ZVRValue(2));
    Queue(encounter, "ATK", 100);
    Run(vql_Script_combatsequence_clear, encounter);
    EXPECT_EQ(Var(encounter, "slot_max"), 160);
    EXPECT_EQ(Var(encounter, "tutorial_kick"), 0);
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
    // The next turn's budget comes from the statuses again.
    Launch(encounter);
    play.Step(68);
    EXPECT_EQ(Var(encounter, "slot_max"), 160);
    EXPECT_EQ(Var(encounter, "runner"), 310) << "the turn still lasted 68 steps";
}

// Costs 40, 30 and 25 fire at steps 1, 15 and 25 (cursor 313, 355, 385); an empty code never
// fires but takes its length of the bar; the turn ends at step 68 with the bar empty again.
TEST_F(CombatTurnTest, ATurnFiresEachSlotWhenTheCursorPassesItAndEndsAtStepSixtyEight) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    Queue(encounter, "A1", 40);
    Queue(encounter, "A2", 30);
    Queue(encounter, "", 10);
    Queue(encounter, "A3", 25);
    const double body = Global("body");
    Launch(encounter);
    std::vector<int> fired(5, 0);
    for (int step = 1; step <= 68; ++step) {
        play.Step();
        for (int k = 1; k <= 4; ++k)
            if (fired[k] == 0 && Code(encounter, k).empty() && step < 68) fired[k] = step;
        if (step < 68) {
            ASSERT_TRUE(ZVBool(play.Var(encounter, "turn_active"))) << step;
        }
    }
    EXPECT_EQ(fired[1], 1);
    EXPECT_EQ(fired[2], 15);
    EXPECT_EQ(fired[4], 28) << "the empty slot's 10 units count: 312 + 80 is passed at 310 + 3 * 28";
    EXPECT_FALSE(ZVBool(play.Var(encounter, "turn_active")));
    EXPECT_EQ(Var(encounter, "runner"), 310);
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
    EXPECT_EQ(Var(encounter, "slot_taken"), 0);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(Shown(encounter, k), 0) << k;
    EXPECT_EQ(Global("body"), body - 1) << "the enemy struck at the end";
}

TEST_F(CombatTurnTest, TheSampleTurnOfFortyThirtyAndTwentyFive) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    Queue(encounter, "A1", 40);
    Queue(encounter, "A2", 30);
    Queue(encounter, "A3", 25);
    Launch(encounter);
    std::vector<int> fired(4, 0);
    for (int step = 1; step <= 67; ++step) {
        play.Step();
        for (int k = 1; k <= 3; ++k)
            if (fired[k] == 0 && Code(encounter, k).empty()) fired[k] = step;
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 15, 25}));
    EXPECT_TRUE(ZVBool(play.Var(encounter, "turn_active")));
    play.Step();
    EXPECT_FALSE(ZVBool(play.Var(encounter, "turn_active")));
}

TEST_F(CombatTurnTest, AnEmptyTurnStillEndsWithTheEnemysBlow) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    SetTable(1, 3, ZVRValue(2));
    Run(vql_Script_newcombat_myinit, encounter, {ZVRValue(true), ZVRValue(false)});
    Launch(encounter);
    play.Step(67);
    EXPECT_EQ(Global("body"), 10);
    play.Step();
    EXPECT_EQ(Global("body"), 8);
    EXPECT_EQ(Number(ZVAlarm(encounter, 1)), 20) << "the next turn's banner in 20 steps";
}

TEST_F(CombatTurnTest, AnEncounterWhoseSetUpHasNotRunOnlyUpdatesItsClicks) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "active", ZVRValue(0));
    Queue(encounter, "A1", 40);
    Launch(encounter);
    const double phase = Var(encounter, "phase_step"), tick = Var(encounter, "tick");
    play.Step(3);
    EXPECT_EQ(Var(encounter, "runner"), 310);
    EXPECT_EQ(Code(encounter, 1), "A1");
    EXPECT_EQ(Var(encounter, "phase_step"), phase);
    EXPECT_EQ(Var(encounter, "tick"), tick - 3) << "the click update counts the tick down";
}

// A first action that kills the only enemy: the fight is won, and nothing more of the queue
// resolves, not even the end of the turn.
TEST_F(CombatTurnTest, AKillStopsTheTimelineAndWinsTheFight) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "enemy_health", ZVRValue(2));
    play.SetVar(encounter, "modifier_attack", ZVRValue(1000));
    const double experience = Global("experience"), body = Global("body");
    NewMessages();
    Queue(encounter, "KICK", 50);
    Queue(encounter, "+", 20);
    Launch(encounter);
    play.Step(2);
    EXPECT_LE(Var(encounter, "enemy_health"), 0);
    EXPECT_EQ(Var(encounter, "won"), 1);
    EXPECT_FALSE(ZVBool(play.Var(encounter, "turn_active")));
    play.Step(80);
    EXPECT_EQ(Var(encounter, "runner"), 310);
    EXPECT_EQ(Code(encounter, 2), "+") << "the second action never resolved";
    EXPECT_EQ(Global("body"), body) << "no end of turn, no blow";
    // The ribcage woman's experience, from the enemy table.
    EXPECT_EQ(Global("experience"), experience + 10);
    std::vector<std::string> told = NewMessages();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "en comb 135 " + Text(ZVVar(encounter, g_VAR_enemy_name)) + ". [+10 EXP]");
}

TEST_F(CombatTurnTest, AttackingOnceMarksTheWholeFight) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "enemy_health", ZVRValue(99));
    Queue(encounter, "KICK", 50);
    Launch(encounter);
    play.Step(68);
    for (int turn = 2; turn <= 3; ++turn) {
        Launch(encounter);
        play.Step(68);
    }
    EXPECT_EQ(Var(encounter, "attacked_this_turn"), 1);
}

// The always-there status saves a collapsing investigator: what is below 1 becomes 8, the status
// counter rises, doom rises by 5, its card is given only the first time.
TEST_F(CombatTurnTest, TheAlwaysThereStatusSavesACollapse) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    play.SetGlobal("status_alwaysthere", ZVRValue(1));
    play.SetGlobal("status_catscuriosity", ZVRValue(0));
    const double doom = Global("doom");
    NewMessages();
    play.SetGlobal("body", ZVRValue(0));
    play.SetGlobal("sanity", ZVRValue(3));
    play.Step();
    EXPECT_EQ(Global("body"), 8);
    EXPECT_EQ(Global("sanity"), 3);
    EXPECT_EQ(Global("doom"), doom + 5);
    EXPECT_EQ(Global("status_catscuriosity"), 1);
    const std::string curiosity = CardName(93, "spell_name");
    EXPECT_EQ(RowNames(game_objects::o_status_small), std::vector<std::string>{curiosity});
    // The run screen's own notice of a value below 1 may come first.
    std::vector<std::string> lines = NewMessages();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"en ichi 9", GrantLine("popup_newcard", 1, curiosity, true)}));
    EXPECT_FALSE(ZVBool(play.Var(encounter, "character_dead")));
    play.SetGlobal("sanity", ZVRValue(-2));
    play.Step();
    EXPECT_EQ(Global("sanity"), 8);
    EXPECT_EQ(Global("status_catscuriosity"), 2);
    EXPECT_EQ(RowNames(game_objects::o_status_small).size(), 1u) << "the card only the first time";
}

// Under the death rule 0 a collapsed investigator fights on until stamina is below -5 or reason
// at -5 or below; under rule 1 the first collapse ends the run.
TEST_F(CombatTurnTest, TheDeathRuleDecidesWhenACollapseEndsTheRun) {
    struct Case {
        double rule;
        double body;
        double sanity;
        int32_t ending;  // 0 for none
    };
    const Case cases[] = {{0, -5, 5, 0},
                          {0, -6, 5, game_objects::ending_stamina},
                          {0, 5, -5, game_objects::ending_reason},
                          {1, 0, 5, game_objects::ending_stamina},
                          {99, -9, 5, 0}};
    for (const Case& c : cases) {
        for (CInstance* old : play.Instances(game_objects::parent_newcombat)) Command_Destroy(old);
        for (int32_t ending : {game_objects::ending_stamina, game_objects::ending_reason})
            for (CInstance* old : play.Instances(ending)) Command_Destroy(old);
        play.Step();
        CInstance* encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        play.SetGlobal("temp_death", ZVRValue(c.rule));
        play.SetGlobal("status_alwaysthere", ZVRValue(0));
        play.SetGlobal("body", ZVRValue(c.body));
        play.SetGlobal("sanity", ZVRValue(c.sanity));
        play.Step(2);
        bool ended = play.Instances(game_objects::parent_newcombat).empty();
        // A collapse destroys the fight, and the collector may free it at once: its ending shows
        // the death instead.
        if (!ended) {
            EXPECT_TRUE(ZVBool(play.Var(encounter, "character_dead"))) << c.rule << " " << c.body;
        }
        EXPECT_EQ(ended, c.ending != 0) << c.rule << " " << c.body << " " << c.sanity;
        if (c.ending != 0) {
            EXPECT_EQ(play.Instances(c.ending).size(), 1u) << c.rule << " " << c.body;
        }
        play.SetGlobal("body", ZVRValue(10));
        play.SetGlobal("sanity", ZVRValue(10));
    }
}

TEST_F(CombatTurnTest, APairIsBeatenOnlyWhenBothAreDown) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    play.SetVar(encounter, "enemy_health", ZVRValue(0));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(5));
    const size_t splats = play.Instances(game_objects::o_effect_bloodsplat).size();
    play.Step(3);
    EXPECT_EQ(play.Instances(game_objects::o_effect_bloodsplat).size(), splats + 1);
    EXPECT_EQ(Var(encounter, "won"), 0);
    play.SetVar(encounter, "s_enemy_health", ZVRValue(0));
    play.Step();
    EXPECT_EQ(play.Instances(game_objects::o_effect_bloodsplat).size(), splats + 2);
    EXPECT_EQ(Var(encounter, "won"), 1);
}

// Odd data: health below 0 is a defeat like 0.
TEST_F(CombatTurnTest, NegativeHealthIsADefeat) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "enemy_health", ZVRValue(-3));
    play.Step();
    EXPECT_EQ(Var(encounter, "won"), 1);
}

// The first encounter after the run's tutorial flag was cleared is the tutorial, its enemy human;
// the next keeps its own type.
TEST_F(CombatTurnTest, TheFirstEncounterAfterTheFlagIsTheTutorial) {
    play.SetGlobal("combat_tutorial", ZVRValue(0));
    SetTable(1, 6, ZVString("ghost"));
    ZVRValue vars = ZVStruct({{g_VAR_my_card, Record("e01")}, {g_VAR_enemy_type, ZVString("ghost")}});
    CInstance* first = Command_Create_Depth(game_objects::parent_newcombat, 0, 0, -4, nullptr, vars.pObj);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Var(first, "combat_tutorial"), 1);
    EXPECT_EQ(Global("combat_tutorial"), 1);
    EXPECT_EQ(Text(play.Var(first, "enemy_type")), "human");
    CInstance* second = Command_Create_Depth(game_objects::parent_newcombat, 0, 0, -4, nullptr, vars.pObj);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Var(second, "combat_tutorial"), 0);
    EXPECT_EQ(Text(play.Var(second, "enemy_type")), "ghost");
}

}  // namespace

namespace {

// The banner that opens each turn: raised 20 steps after a turn's end, full for 30 steps, fading
// for 5, then hidden.
TEST_F(CombatTurnTest, EachTurnOpensWithItsBanner) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    Launch(encounter);
    play.Step(68);
    EXPECT_EQ(Var(encounter, "turn"), 1);
    play.Step(20);
    EXPECT_EQ(Var(encounter, "turn"), 2);
    EXPECT_TRUE(ZVBool(play.Var(encounter, "turn_display")));
    EXPECT_EQ(Var(encounter, "turn_fade"), 0);
    play.Step(30);
    EXPECT_EQ(Var(encounter, "turn_fade"), 1);
    EXPECT_TRUE(ZVBool(play.Var(encounter, "turn_display")));
    play.Step(5);
    EXPECT_FALSE(ZVBool(play.Var(encounter, "turn_display")));
}

// The end of a won fight hands out its item; an escaped one tells the flight and gives nothing.
TEST_F(CombatTurnTest, TheEndOfAFightGivesItsRewardOrTellsTheFlight) {
    struct Case {
        int run;
        const char* reward;
        size_t cards;
        bool told;
    };
    const Case cases[] = {{0, "item", 1, false}, {0, "", 0, false}, {1, "item", 0, true}};
    for (const Case& c : cases) {
        for (CInstance* card : play.Instances(game_objects::o_item_small)) Command_Destroy(card);
        CInstance* encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        play.SetVar(encounter, "enemy_run", ZVRValue(c.run));
        play.SetVar(encounter, "enemy_reward_type", ZVString(c.reward));
        play.SetVar(encounter, "enemy_reward_name", ZVString("en small 5"));
        NewMessages();
        ZVAlarm(encounter, 4) = 1;
        play.Step();
        EXPECT_EQ(Var(encounter, "won"), 3);
        std::vector<CInstance*> cards = play.Instances(game_objects::o_item_small);
        ASSERT_EQ(cards.size(), c.cards) << c.run << " " << c.reward;
        if (c.cards == 1) {
            EXPECT_EQ(Text(play.Var(cards[0], "spell_name")), "en small 5");
        }
        std::vector<std::string> flight;
        if (c.told) flight.push_back("en comb 143 " + Text(play.Var(encounter, "enemy_name")) + "!");
        EXPECT_EQ(NewMessages(), flight);
        Command_Destroy(encounter);
        play.Step();
    }
}

// A right-button press takes back the last queued action while the turn is being planned.
TEST_F(CombatTurnTest, ARightPressTakesBackTheLastAction) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    Queue(encounter, "ATK", 40);
    Queue(encounter, "+", 5);
    auto press = [&] { vql_Object_parent_newcombat_Mouse_5(encounter, encounter); };
    press();
    EXPECT_EQ(Var(encounter, "slot_now"), 2);
    EXPECT_EQ(Var(encounter, "slot_taken"), 35) << "the shown 10, not the 5 booked";
    EXPECT_EQ(Code(encounter, 2), "");
    Launch(encounter);
    press();
    EXPECT_EQ(Var(encounter, "slot_now"), 2) << "not while the turn plays";
    play.SetVar(encounter, "turn_active", ZVRValue(false));
    press();
    press();
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
    EXPECT_EQ(Var(encounter, "slot_taken"), -5);
    press();
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
}

}  // namespace
