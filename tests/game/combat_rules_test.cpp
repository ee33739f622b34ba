// The small rules of fights: what closing a fight gives, a spell's price, the equipment guard
// during a fight, and the spare scripts.
#include "game/achievements/unlock_codes.h"
#include "tests/game/combat_game.h"

namespace {

// Runs single fight scripts directly against one live encounter and checks the globals, instance
// variables and messages they leave behind. SetUp brings the game up, zeroes the globals that
// perks, allies and prices depend on, then opens encounter 1. Each test switches on just what its
// rule needs, so an expected value can be read as the script's own effect. Scripts take their
// input from globals and from variables on the instance passed to Run, so both must be set before
// the call.
class CombatRulesTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        // Starting from zero lets the tests compare absolute values: doom at -3 later means
        // exactly three were taken off.
        for (const char* global :
             {"doom", "funds", "upgrade_looting", "upgrade_firstaid", "ally_maria", "cigarettes",
              "free_spell", "townstatus_arcane", "upgrade_fasthands", "gary_faith"})
            play.SetGlobal(global, ZVRValue(0));
        encounter = Encounter(1);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // encounter.
        ASSERT_NE(encounter, nullptr);
        // The result is dropped on purpose: messages from opening the encounter would otherwise
        // land in the exact lists compared below.
        NewMessages();
    }
    CInstance* encounter = nullptr;
};

TEST_F(CombatRulesTest, AWonFightGivesWhatThePerksAndAlliesBring) {
    play.SetGlobal("upgrade_looting", ZVRValue(1));
    play.SetGlobal("upgrade_firstaid", ZVRValue(1));
    play.SetGlobal("ally_maria", ZVRValue(1));
    play.SetGlobal("char_portrait", ZVRValue(154));
    // Already "yes", so this victory cannot newly earn the entry that the first-turn test watches.
    ZVGlobal(g_VAR_achiev)[11][5] = ZVString("yes");
    Run(vql_Script_newcombat_death_skill, encounter);
    EXPECT_EQ(Global("funds"), 1);
    EXPECT_EQ(Global("sanity"), 12);
    EXPECT_EQ(Global("cigarettes"), 1);
    EXPECT_EQ(Global("gary_faith"), 2);
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{Text(ZVVar(transl, g_VAR_trnsl_upgrade_extra)[28]),
                                                       Text(ZVVar(transl, g_VAR_trnsl_upgrade_extra)[23]),
                                                       Text(ZVVar(transl, g_VAR_ally11)[4])}));
    // After an escape only the enemy's doom relief remains.
    play.SetVar(encounter, "enemy_run", ZVRValue(1));
    // The second call reuses the same encounter and globals, so funds still at 1 means the looting
    // perk paid nothing more. Doom goes from 0 to -3, so the relief is not stopped at zero.
    play.SetVar(encounter, "monster_skill_name", ZVRValue(ZVVar(transl, g_VAR_e40_setup)[2]));
    Run(vql_Script_newcombat_death_skill, encounter);
    EXPECT_EQ(Global("doom"), -3);
    EXPECT_EQ(Global("funds"), 1);
}

TEST_F(CombatRulesTest, AFirstTurnVictoryOverAHumanEarnsItsAchievement) {
    struct Case {
        bool marker;
        int turn;
        const char* type;
        bool earned;
    };
    // The first row meets all three conditions; each later row breaks exactly one of them (turn,
    // marker, enemy type).
    const Case cases[] = {{true, 1, "human", true},
                          {true, 2, "human", false},
                          {false, 1, "human", false},
                          {true, 1, "ghost", false}};
    for (const Case& c : cases) {
        // Cleared for each row, since the "yes" earned by the first would otherwise carry over
        // into the rows that expect nothing.
        ZVGlobal(g_VAR_achiev)[11][5] = ZVString("");
        ZVGlobal(g_VAR_tebrakol)[6] = c.marker ? edition_markers::kContentUpdate : 0;
        play.SetVar(encounter, "turn", ZVRValue(c.turn));
        play.SetVar(encounter, "enemy_type", ZVString(c.type));
        Run(vql_Script_newcombat_death_skill, encounter);
        EXPECT_EQ(Text(play.GlobalAt("achiev", 11, 5)), c.earned ? "yes" : "")
            << c.marker << c.turn << c.type;
    }
}

TEST_F(CombatRulesTest, TheHammerAndTheDaggerSometimesRestore) {
    play.SetGlobal("item_eq_name", ZVRValue(ZVVar(transl, g_VAR_trnsl_carpenterhammer)[0]));
    // The restoring is random, so thirty fights are summed and only a range is checked.
    for (int fight = 0; fight < 30; ++fight) Run(vql_Script_combat_aftercombat, encounter);
    EXPECT_GT(Global("body"), 13);
    EXPECT_LT(Global("body"), 30);
    EXPECT_EQ(Global("sanity"), 10);
    play.SetGlobal("item_eq_name", ZVString("knife"));
    // A marker value: a roll would overwrite it, so finding -7 afterwards shows that none was
    // made.
    play.SetVar(encounter, "chance", ZVRValue(-7));
    Run(vql_Script_combat_aftercombat, encounter);
    EXPECT_EQ(Var(encounter, "chance"), -7) << "no roll without either weapon";
}

// A spell costs reason, or doom (one more) under old god 3, or a free charge.
TEST_F(CombatRulesTest, ASpellIsPaidInReasonDoomOrAFreeCharge) {
    // `reason` is the amount spent, `doom` the amount gained from zero, and `freeLeft` the charges
    // remaining.
    struct Case {
        int god;
        int arcane;
        int cost;
        int free;
        double reason, doom, freeLeft;
    };
    // Arcane town status adds one to the price. Row one: 2 + 1 for arcane + 1 for god 3 = 4 doom;
    // row two: 2 + 1 = 3 reason. A free charge covers the whole cost of 4 and drops from 2 to 1.
    const Case cases[] = {
        {3, 1, 2, 0, 0, 4, 0}, {0, 1, 2, 0, 3, 0, 0}, {3, 0, 0, 0, 0, 1, 0}, {0, 0, 4, 2, 0, 0, 1}};
    for (const Case& c : cases) {
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("townstatus_arcane", ZVRValue(c.arcane));
        play.SetGlobal("free_spell", ZVRValue(c.free));
        play.SetGlobal("sanity", ZVRValue(10));
        play.SetGlobal("doom", ZVRValue(0));
        Run(vql_Script_sanity_cost, encounter, {ZVRValue(c.cost)});
        EXPECT_EQ(10 - Global("sanity"), c.reason) << c.god << " " << c.cost;
        EXPECT_EQ(Global("doom"), c.doom);
        EXPECT_EQ(Global("free_spell"), c.freeLeft);
    }
}

// While a fight is on, equipment stays unless the fast-hands perk is held.
TEST_F(CombatRulesTest, EquipmentIsLockedDuringAFight) {
    CInstance* card = CreateInstance(play, 16, 16, game_objects::itm_063_woodenstick);
    ASSERT_NE(card, nullptr);
    Run(vql_Script_combat_itemswap, card);
    EXPECT_FALSE(ZVBool(play.Var(card, "swapp")));
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 148"});
    play.SetGlobal("upgrade_fasthands", ZVRValue(1));
    Run(vql_Script_combat_itemswap, card);
    EXPECT_TRUE(ZVBool(play.Var(card, "swapp")));
    // The perk is taken away again so that only the missing fight can explain the last swap being
    // allowed.
    play.SetGlobal("upgrade_fasthands", ZVRValue(0));
    // The step gives the game a frame to finish removing the encounter before the guard looks for
    // one. The `encounter` pointer must not be used after this.
    Command_Destroy(encounter);
    play.Step();
    Run(vql_Script_combat_itemswap, card);
    EXPECT_TRUE(ZVBool(play.Var(card, "swapp"))) << "no fight, no guard";
}

TEST_F(CombatRulesTest, TheSpareScripts) {
    play.SetVar(encounter, "attack_type", ZVString("ATTACK"));
    std::vector<std::string> types;
    for (int call = 0; call < 3; ++call) {
        Run(vql_Script_attack_changetype, encounter);
        types.push_back(Text(play.Var(encounter, "attack_type")));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"KICK", "PRAY", "ATTACK"}));
    // A value outside the cycle, here a number instead of a string, starts it over at "ATTACK".
    play.SetVar(encounter, "attack_type", ZVRValue(3));
    Run(vql_Script_attack_changetype, encounter);
    EXPECT_EQ(Text(play.Var(encounter, "attack_type")), "ATTACK");
    const char* titles[] = {"LOOK FOR#A WEAK SPOT", "OUTMANEUVER#THE ENEMY", "TACKLE#THE ENEMY",
                            "COMPOSE#YOURSELF", "PREDICT#THEIR ATTACK"};
    // The script writes its title into [0][0], so the nested array is put in place first.
    play.SetVar(encounter, "monster_", ZVArray({ZVArray({0})}));
    for (int call = 0; call < 10; ++call) {
        Run(vql_Script_miniscript_combat_genericaction, encounter);
        int pick = static_cast<int>(Var(encounter, "unique_attack"));
        // Fatal, because `pick` indexes the five titles on the next line.
        ASSERT_TRUE(pick >= 0 && pick <= 4);
        EXPECT_EQ(Text(ZVVar(encounter, g_VAR_monster_)[0][0]), titles[pick]);
    }
    Run(vql_Script_combat_soundinit, encounter);
    EXPECT_EQ(Number(ZVVar(encounter, g_VAR_timer)[0]), 60);
}

}  // namespace
