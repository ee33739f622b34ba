// The enemy's blow and the end of a turn: the damage by target, strong attack, brace, old god and
// multiplier, the witness curse, a pair of enemies, the fast learner, odd table data; then the
// end of the turn's achievement, skills and the judgement of a ritual.
#include <algorithm>

#include "tests/game/combat_game.h"

namespace {

// Drives two game scripts directly on a fresh encounter and reads the outcome from globals,
// encounter variables and the message log. Tests write the enemy's damage table through Penalty,
// set the modifiers, then call Blow for the strike alone or EndTurn for the whole closing of a
// turn, which strikes as well. All state lives in the running game, so a test that loops must put
// back whatever the previous pass changed before it measures again.
class CombatBlowTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        // Each of these would shift the expected figures: doom and experience are compared as
        // totals, and the other two change what a blow does.
        for (const char* global : {"doom", "experience", "upgrade_fastlearner", "chosen_god"})
            play.SetGlobal(global, ZVRValue(0));
        NewMessages();
    }
    // Row 0 is the first enemy's blow and row 1 the second's; column 0 holds the amount and column
    // 1 the target code. The amount is a raw value so that a test can also store a text there.
    void Penalty(int row, const ZVRValue& damage, const char* target) {
        ZVVar(encounter, g_VAR_enemy_penalty)[row][0] = damage;
        ZVVar(encounter, g_VAR_enemy_penalty)[row][1] = ZVString(target);
    }
    void Blow() { Run(vql_Script_newcombat_penalty, encounter); }
    void EndTurn() { Run(vql_Script_combat_sequenceend, encounter); }
    std::string RecordText(const char* record, int entry) {
        return Text(ZVVar(transl, VarRecord(record))[entry]);
    }
    // Compares as std::string because comparing the two char pointers would test addresses, not
    // letters. A name outside the table falls back to e00_text, so a new record has to be added to
    // the table before a test asks for it.
    const SZVVar& VarRecord(const char* record) {
        static const std::pair<const char*, const SZVVar*> kRecords[] = {
            {"e00_text", &g_VAR_e00_text}, {"e00_ritual", &g_VAR_e00_ritual}, {"e41", &g_VAR_e41}};
        for (const auto& [name, var] : kRecords)
            if (std::string(name) == record) return *var;
        return g_VAR_e00_text;
    }

    CInstance* encounter = nullptr;
};

TEST_F(CombatBlowTest, TheBlowCostsWhatItsTargetStrengthAndOldGodSay) {
    struct Case {
        ZVRValue damage;
        const char* target;
        int god;
        int strong;
        int braced;
        int multiplier;
        bool witness;
        double stamina, reason, doom;
    };
    // The first row's 3 becomes 6 under god 1, and the witness curse moves that whole 6 to doom. A
    // strong blow also makes 3 into 6, but bracing brings it down to 1. Damage 0 still costs 1.
    // For DOOM, 2 times the multiplier 2 gives 4, so god 1 adds nothing there. Lower-case "sta",
    // an unknown code and a text amount cost nothing.
    const Case cases[] = {
        {ZVRValue(3), "STA", 1, 0, 0, 1, false, 6, 0, 0}, {ZVRValue(3), "STA", 1, 0, 0, 1, true, 0, 0, 6},
        {ZVRValue(3), "ALL", 0, 1, 0, 1, false, 6, 6, 0}, {ZVRValue(3), "ALL", 0, 1, 1, 1, false, 1, 1, 0},
        {ZVRValue(1), "ALL", 0, 0, 1, 1, false, 1, 1, 0}, {ZVRValue(2), "DOOM", 1, 0, 0, 2, false, 0, 0, 4},
        {ZVRValue(0), "REA", 0, 0, 0, 1, false, 0, 1, 0}, {ZVRValue(3), "sta", 0, 0, 0, 1, false, 0, 0, 0},
        {ZVRValue(3), "XX", 0, 0, 0, 1, false, 0, 0, 0},  {ZVString("3"), "STA", 0, 0, 0, 1, false, 0, 0, 0},
    };
    const ZVRValue witness = ZVVar(transl, g_VAR_trnsl_witnesscurse)[4];
    for (const Case& c : cases) {
        Penalty(0, c.damage, c.target);
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetVar(encounter, "enemy_strongattack", ZVRValue(c.strong));
        play.SetVar(encounter, "move_brace", ZVRValue(c.braced));
        play.SetVar(encounter, "enemy_damage_multi", ZVRValue(c.multiplier));
        play.SetGlobal("ritual_active", c.witness ? witness : ZVString(""));
        // Refilled for every row, so each loss is simply 20 minus what is left and no earlier row
        // counts towards it.
        play.SetGlobal("body", ZVRValue(20));
        play.SetGlobal("sanity", ZVRValue(20));
        play.SetGlobal("doom", ZVRValue(0));
        Blow();
        std::string label = std::string(c.target) + (c.damage.Kind() == VALUE_STRING ? " (a text)" : "");
        EXPECT_EQ(20 - Global("body"), c.stamina) << label;
        EXPECT_EQ(20 - Global("sanity"), c.reason) << label;
        EXPECT_EQ(Global("doom"), c.doom) << label;
    }
    EXPECT_FALSE(play.GameEnded());
    // The text amount is not converted to a number: the blow is free and the console reports the
    // value.
    EXPECT_NE(play.Console().find("enemy damage is no number: 3"), std::string::npos);
}

TEST_F(CombatBlowTest, EachOfTwoEnemiesStrikesWithItsOwnRow) {
    Penalty(0, ZVRValue(3), "STA");
    Penalty(1, ZVRValue(2), "REA");
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(5));
    play.SetVar(encounter, "enemy_health", ZVRValue(5));
    int first = 0, second = 0;
    for (int blow = 0; blow < 40; ++blow) {
        play.SetGlobal("body", ZVRValue(20));
        play.SetGlobal("sanity", ZVRValue(20));
        Blow();
        // Row 0 can only take 3 from body and row 1 only 2 from sanity, so the pair of totals
        // shows who struck. Both falling, or neither, fails the check.
        bool a = Global("body") == 17 && Global("sanity") == 20,
             b = Global("body") == 20 && Global("sanity") == 18;
        EXPECT_TRUE(a || b) << blow;
        first += a;
        second += b;
    }
    EXPECT_GT(first, 5);
    EXPECT_GT(second, 5);
    // The first down, the second always strikes.
    play.SetVar(encounter, "enemy_health", ZVRValue(0));
    for (int blow = 0; blow < 10; ++blow) {
        play.SetGlobal("sanity", ZVRValue(20));
        Blow();
        EXPECT_EQ(Global("sanity"), 18);
    }
}

TEST_F(CombatBlowTest, TheFastLearnerTurnsDamageIntoExperience) {
    Penalty(0, ZVRValue(3), "STA");
    play.SetGlobal("upgrade_fastlearner", ZVRValue(1));
    Blow();
    EXPECT_EQ(Global("experience"), 3);
}

TEST_F(CombatBlowTest, ADodgedBlowCostsNothingAndIsTold) {
    Penalty(0, ZVRValue(3), "STA");
    // Set once for all 200 blows, because Blow alone leaves it standing; it is EndTurn that clears
    // it.
    play.SetVar(encounter, "move_dodge", ZVRValue(1));
    play.SetGlobal("upgrade_swiftmaneuver", ZVRValue(1));
    int dodged = 0;
    for (int blow = 0; blow < 200; ++blow) {
        play.SetGlobal("body", ZVRValue(20));
        Blow();
        // A blow that lands takes at least 1, so an untouched 20 means a dodge.
        if (Global("body") == 20) ++dodged;
        EXPECT_EQ(Var(encounter, "unik"), 0) << "no dodge carries over";
    }
    // The expected count is about 120 of 200; the wide bounds leave room for the spread of the
    // rolls.
    EXPECT_GT(dodged, 95);  // six in ten
    EXPECT_LT(dodged, 145);
    std::vector<std::string> told = NewMessages();
    EXPECT_EQ(std::count(told.begin(), told.end(), RecordText("e00_text", 3)), dodged);
}

TEST_F(CombatBlowTest, PreparingWithoutAttackingEarnsItsAchievementOnce) {
    ZVGlobal(g_VAR_achiev)[2][4] = ZVString("");
    play.SetVar(encounter, "prepared", ZVRValue(true));
    play.SetVar(encounter, "attacked_this_turn", ZVRValue(1));
    EndTurn();
    EXPECT_EQ(Text(play.GlobalAt("achiev", 2, 4)), "");
    play.SetVar(encounter, "attacked_this_turn", ZVRValue(0));
    // Set again so that the second turn does not depend on what the first one did to the flag.
    play.SetVar(encounter, "prepared", ZVRValue(true));
    EndTurn();
    EXPECT_EQ(Text(play.GlobalAt("achiev", 2, 4)), "yes");
}

TEST_F(CombatBlowTest, TheEndOfATurnClearsItsFlagsAndArmsTheBanner) {
    play.SetVar(encounter, "boost_chance", ZVRValue(30));
    play.SetVar(encounter, "desp_mod", ZVRValue(2));
    play.SetVar(encounter, "move_dodge", ZVRValue(1));
    play.SetVar(encounter, "move_brace", ZVRValue(1));
    play.SetVar(encounter, "combat_tutorial", ZVRValue(1));
    EndTurn();
    EXPECT_EQ(Var(encounter, "boost_chance"), 0);
    // This is a factor on damage, so its resting value is 1, not 0.
    EXPECT_EQ(Var(encounter, "desp_mod"), 1);
    EXPECT_EQ(Var(encounter, "move_dodge"), 0);
    EXPECT_EQ(Var(encounter, "move_brace"), 0);
    EXPECT_EQ(Var(encounter, "combat_tutorial"), 2);
    EXPECT_EQ(Number(ZVAlarm(encounter, 1)), 20);
    EXPECT_FALSE(play.Instances(game_objects::o_curtain_white).empty());
}

// Enemy 41's skill: it does not strike an investigator who has not attacked yet.
TEST_F(CombatBlowTest, TheWaitingSkillHoldsTheBlowUntilTheFirstAttack) {
    play.SetVar(encounter, "monster_skill_name", ZVRValue(ZVVar(transl, g_VAR_e41_setup)[2]));
    Penalty(0, ZVRValue(3), "STA");
    play.SetVar(encounter, "attacked_this_turn", ZVRValue(0));
    EndTurn();
    // Body is still at its starting 10; the second turn's blow of 3 then leaves 7.
    EXPECT_EQ(Global("body"), 10);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{RecordText("e41", 6)});
    play.SetVar(encounter, "attacked_this_turn", ZVRValue(1));
    EndTurn();
    EXPECT_EQ(Global("body"), 7);
}

// A ritual made in one turn is judged at its end by the number and rightness of its gestures.
TEST_F(CombatBlowTest, TheRitualIsJudgedAtTheEndOfTheTurn) {
    // The position is one more than the number of gestures made: 6 means five, while 5 is too few
    // and 7 too many. Only at 6 do the gestures themselves count, and with all five right the
    // enemy's type decides between banishing and failure.
    struct Case {
        int position;
        int right;
        const char* type;
        std::vector<std::string> told;
        bool banished;
    };
    const std::string wrong = RecordText("e00_ritual", 2) + " 2 " + RecordText("e00_ritual", 3);
    const Case cases[] = {{5, 5, "ghost", {RecordText("e00_ritual", 0)}, false},
                          {7, 5, "ghost", {RecordText("e00_ritual", 1)}, false},
                          {6, 2, "ghost", {wrong}, false},
                          {6, 5, "human", {RecordText("e00_ritual", 5)}, false},
                          {6, 5, "ghost", {RecordText("e00_ritual", 4), "en addy 186"}, true}};
    for (const Case& c : cases) {
        // Emptied for each case, since the achievement line is expected only when it is newly
        // earned.
        ZVGlobal(g_VAR_achiev)[3][6] = ZVString("");
        ZVGlobal(g_VAR_ritual)[0] = ZVArray({c.position, 1, 0, 1, 0, 1});
        ZVGlobal(g_VAR_ritual)[1][0] = true;
        // Entries 1 to 5 are compared with those of the ritual above. With right at 2 this gives
        // 1, 0, 0, 1, 0 against 1, 0, 1, 0, 1, so only the first two agree.
        play.SetVar(encounter, "temp_ritual",
                    ZVArray({0, 1, 0, c.right >= 3 ? 1 : 0, c.right >= 4 ? 0 : 1, c.right >= 5 ? 1 : 0}));
        play.SetVar(encounter, "enemy_type", ZVString(c.type));
        play.SetVar(encounter, "enemy_health", ZVRValue(30));
        play.SetVar(encounter, "special", ZVRValue(false));
        // The turn still ends with a blow, but an unknown target costs nothing, so the cases
        // cannot wear the investigator down.
        Penalty(0, ZVRValue(0), "XX");
        play.SetGlobal("experience", ZVRValue(0));
        NewMessages();
        EndTurn();
        std::vector<std::string> told = NewMessages();
        // The blow's line comes first.
        ASSERT_FALSE(told.empty());
        told.erase(told.begin());
        EXPECT_EQ(told, c.told) << c.position << " " << c.right << " " << c.type;
        EXPECT_EQ(Var(encounter, "enemy_health"), c.banished ? 0 : 30);
        EXPECT_EQ(Global("experience"), c.banished ? 20 : 0);
        // Whatever the verdict, the position returns to 1, ready for a new ritual.
        EXPECT_EQ(Number(play.GlobalAt("ritual", 0, 0)), 1);
        EXPECT_EQ(Var(encounter, "temp_ritual_effect"), 0);
    }
}

}  // namespace
