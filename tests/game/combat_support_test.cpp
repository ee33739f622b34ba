// The actions without damage of their own and the actions of spirit, as they resolve: preparing,
// the desperate struggle, the combat skill, improvised weapons, bracing, dodging, the flash, the
// two flights, the ghost actions, prayer and meditation, the ritual's gestures, rambling and the
// strike at the priest.
#include <algorithm>

#include "tests/game/combat_game.h"

namespace {

// Every test starts from the same encounter with 30 health and with the listed perks, skills and
// counters at 0, then sets the ones it measures. Most actions are resolved directly through Act;
// the flight test goes through the queue and the timeline.
class CombatSupportTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        // Zeroed doom and experience let the tests compare absolute values, and zeroed perks keep
        // a bonus from slipping into a result. A test that depends on another perk or skill should
        // have it added here.
        for (const char* global :
             {"doom", "experience", "upgrade_stealth", "upgrade_runningshoes", "shadows", "knowledge",
              "perception", "strength", "upgrade_fasthands", "upgrade_swingandhit"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetVar(encounter, "enemy_health", ZVRValue(30));
        // Drops the lines told during the set-up, so they are not counted as the first action's.
        NewMessages();
    }
    CInstance* encounter = nullptr;
};

TEST_F(CombatSupportTest, PreparingArmsTheNextAttack) {
    // The bonus is read from index 2, so the array is laid out in full with zeros before the
    // action touches it.
    play.SetVar(encounter, "extra_damage", ZVArray({0, 0, 0, 0}));
    Act(encounter, "PREP");
    EXPECT_TRUE(ZVBool(play.Var(encounter, "prepared")));
    EXPECT_EQ(Var(encounter, "modifier_attack"), 100);
    EXPECT_EQ(Number(ZVVar(encounter, g_VAR_extra_damage)[2]), 0) << "no perk, no bonus damage";
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 103"});
    // With the perk on, the same action puts 2 into the entry that stayed 0 without it.
    play.SetGlobal("upgrade_swingandhit", ZVRValue(1));
    Act(encounter, "PREP");
    EXPECT_EQ(Number(ZVVar(encounter, g_VAR_extra_damage)[2]), 2);
}

TEST_F(CombatSupportTest, TheCombatSkillBuysHitChanceWithExperience) {
    struct Case {
        double experience;
        double bonus;
        double left;
        const char* line;
    };
    // The price is 5 experience for a bonus of 10. Exactly 5 is enough and leaves 0; 4 is refused,
    // stays 4 and tells the other line; 12 pays once and leaves 7.
    const Case cases[] = {{5, 10, 0, "en comb 194"}, {4, 0, 4, "en comb 195"}, {12, 10, 7, "en comb 194"}};
    for (const Case& c : cases) {
        // The bonus must be cleared for each case, or the 10 bought in the first would still stand
        // in the second, which expects 0.
        play.SetVar(encounter, "my_exp_bonus", ZVRValue(0));
        play.SetGlobal("experience", ZVRValue(c.experience));
        Act(encounter, "CMB");
        EXPECT_EQ(Var(encounter, "my_exp_bonus"), c.bonus) << c.experience;
        EXPECT_EQ(Global("experience"), c.left) << c.experience;
        EXPECT_EQ(NewMessages(), std::vector<std::string>{c.line});
    }
}

TEST_F(CombatSupportTest, TheDesperateStruggleDoublesDamageForTheTurn) {
    Act(encounter, "DESP");
    EXPECT_EQ(Var(encounter, "desp_mod"), 2);
    EXPECT_TRUE(ZVBool(play.Var(encounter, "desp_done")));
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 185"});
    // The end of the sequence puts desp_mod back to 1, the factor that changes nothing, so the
    // doubling does not reach the next turn.
    Run(vql_Script_combat_sequenceend, encounter);
    EXPECT_EQ(Var(encounter, "desp_mod"), 1);
}

TEST_F(CombatSupportTest, ImprovisingGivesWeaponsAndEndsTheTutorialForLaterFights) {
    // The flag is lowered so that the 1 read after the action is the action's own doing.
    play.SetGlobal("combat_tutorial", ZVRValue(0));
    Act(encounter, "IMPROV");
    EXPECT_EQ(Global("combat_tutorial"), 1);
    const std::string stick = CardName(game_objects::itm_063_woodenstick, "item_name");
    const std::string bottle = CardName(game_objects::itm_069_brokenbottle, "item_name");
    std::vector<std::string> rows = RowNames(game_objects::o_item_small);
    ASSERT_EQ(rows.size(), 1u);
    // The weapon may be either of two, so the test accepts both and then uses the name it found to
    // build the expected grant line.
    EXPECT_TRUE(rows[0] == stick || rows[0] == bottle) << rows[0];
    EXPECT_EQ(NewMessages(),
              (std::vector<std::string>{"en comb 202", GrantLine("popup_newcard", 0, rows[0], false)}));
    // With fast hands a second card, the empty bottle while the brick's achievement is locked.
    play.SetGlobal("upgrade_fasthands", ZVRValue(1));
    ZVGlobal(g_VAR_achiev)[4][7] = ZVString("");
    // Each of the six presses must add one empty bottle. Repeating the action also gives a brick
    // six chances to turn up where none is allowed.
    for (int press = 0; press < 6; ++press) Act(encounter, "IMPROV");
    const std::string empty = CardName(game_objects::itm_035_emptybottle, "item_name");
    const std::string brick = CardName(game_objects::itm_119_brick, "item_name");
    rows = RowNames(game_objects::o_item_small);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), empty), 6);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), brick), 0);
}

TEST_F(CombatSupportTest, BraceDodgeAndFlashGuardAgainstTheNextBlow) {
    Act(encounter, "BRACE");
    Act(encounter, "DODGE");
    EXPECT_EQ(Var(encounter, "move_brace"), 1);
    EXPECT_EQ(Var(encounter, "move_dodge"), 1);
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{"en comb 183", "en comb 184"}));
    // Power is read beforehand because the check is on the change: two flashes take 20 off in all.
    const double power = Var(encounter, "enemy_power");
    // DODGE has already set this to 1. Clearing it shows that FLASH sets it too, and the value
    // after two flashes is 1, not 2.
    play.SetVar(encounter, "move_dodge", ZVRValue(0));
    Act(encounter, "FLASH");
    Act(encounter, "FLASH");
    EXPECT_EQ(Var(encounter, "enemy_power"), power - 20);
    EXPECT_EQ(Var(encounter, "move_dodge"), 1);
    EXPECT_EQ(NewMessages().size(), 2u);
}

// The escape costs 5 doom, 2 less with running shoes, 2 less with the small candle, nothing under
// the invisibility; the stealth perk pays 10 experience.
TEST_F(CombatSupportTest, AnEscapeEndsTheFightForItsDoom) {
    // The name is taken from the translation table, so it is the same text the game compares,
    // whatever the language.
    const ZVRValue candle = ZVVar(transl, g_VAR_trnsl_smallcandle)[0];
    struct Case {
        int shoes;
        bool candle;
        int shadows;
        int stealth;
        double doom;
        double experience;
    };
    // Worked through: no help costs 5; shoes and candle give 5 - 2 - 2 = 1; shadows bring that to
    // 0; stealth leaves the 5 doom but pays 10 experience.
    const Case cases[] = {
        {0, false, 0, 0, 5, 0}, {1, true, 0, 0, 1, 0}, {1, true, 1, 0, 0, 0}, {0, false, 0, 1, 5, 10}};
    for (const Case& c : cases) {
        play.SetGlobal("upgrade_runningshoes", ZVRValue(c.shoes));
        play.SetGlobal("item_eq_name", c.candle ? candle : ZVString("No Weapon"));
        play.SetGlobal("shadows", ZVRValue(c.shadows));
        play.SetGlobal("upgrade_stealth", ZVRValue(c.stealth));
        // Doom, experience and both healths are set again for each case, because the escape before
        // has changed them and the checks compare absolute values.
        play.SetGlobal("doom", ZVRValue(0));
        play.SetGlobal("experience", ZVRValue(0));
        play.SetVar(encounter, "enemy_health", ZVRValue(30));
        play.SetVar(encounter, "s_enemy_health", ZVRValue(4));
        Act(encounter, "ESCAPE");
        EXPECT_EQ(Global("doom"), c.doom) << c.shoes << c.candle << c.shadows;
        EXPECT_EQ(Global("experience"), c.experience);
        EXPECT_EQ(Var(encounter, "enemy_run"), 1);
        EXPECT_EQ(Var(encounter, "enemy_health"), 0);
        EXPECT_EQ(Var(encounter, "s_enemy_health"), 0);
        // The reward is emptied as well, so a fight that was fled has none left to give.
        EXPECT_EQ(Text(play.Var(encounter, "enemy_reward")), "");
    }
}

TEST_F(CombatSupportTest, TheSpecialRunLeavesASecondEnemyStanding) {
    play.SetGlobal("mystery_end_choice", ZVRValue(0));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(4));
    play.SetGlobal("upgrade_runningshoes", ZVRValue(1));
    Act(encounter, "S.RUN");
    // Here S.RUN differs from ESCAPE, which sets the second enemy's health to 0.
    EXPECT_EQ(Var(encounter, "s_enemy_health"), 4);
    // The running shoes count for this flight too: 5 - 2 = 3.
    EXPECT_EQ(Global("doom"), 3);
    EXPECT_EQ(Global("mystery_end_choice"), 0) << "only enemies 75 and 88 decide the ending";
    // The same encounter is turned into enemy 88 by its number alone, which is enough for the
    // action to set the ending choice to 1.
    play.SetVar(encounter, "my_number", ZVRValue(88));
    Act(encounter, "S.RUN");
    EXPECT_EQ(Global("mystery_end_choice"), 1);
}

// A flight ends the fight without experience or a victory line.
TEST_F(CombatSupportTest, AFledFightGivesNoExperience) {
    // The experience must stay as it is, which relies on the stealth perk being 0 from the set-up,
    // since with it an escape pays 10.
    const double experience = Global("experience");
    Queue(encounter, "ESCAPE", 50);
    play.SetVar(encounter, "turn_active", ZVRValue(true));
    // The queued action fires on the first step after the turn starts. The second step leaves time
    // for the fight to be found won.
    play.Step(2);
    EXPECT_EQ(Var(encounter, "won"), 1);
    EXPECT_EQ(Var(encounter, "enemy_run"), 1);
    EXPECT_EQ(Global("experience"), experience);
    EXPECT_TRUE(NewMessages().empty());
}

// The ghost actions by their formulas, with and without the chalk.
TEST_F(CombatSupportTest, GhostActionsHurtTheFirstEnemyByTheirFormulas) {
    const ZVRValue chalk = ZVVar(transl, g_VAR_trnsl_ayakaschalk)[0];
    struct Case {
        const char* code;
        double knowledge;
        double weapon;
        bool chalk;
        double loss;
        bool attacks;
    };
    // The two kicks differ in the chalk alone, which raises the loss from 2 to 4 at the same
    // knowledge. OFFERING stands last on purpose: the check of the funds after the loop reads what
    // the last case left.
    const Case cases[] = {{"SVR KICK", 7, 0, false, 2, true},
                          {"SVR KICK", 7, 0, true, 4, true},
                          {"SEVER", 3, 5, false, 3, true},
                          {"OFFERING", 4, 0, true, 7, false}};
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    // The second enemy is chosen as the target, yet its health has to stay at 9 in every case,
    // since these actions strike the first enemy regardless.
    play.SetVar(encounter, "second_target", ZVRValue(1));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(9));
    for (const Case& c : cases) {
        play.SetGlobal("knowledge", ZVRValue(c.knowledge));
        play.SetGlobal("item_eq_damage", ZVRValue(c.weapon));
        play.SetGlobal("item_sml_name", c.chalk ? chalk : ZVString(""));
        // One unit of funds is put back for each case, so the 0 found after the loop is the price
        // of the offering.
        play.SetGlobal("funds", ZVRValue(1));
        play.SetVar(encounter, "enemy_health", ZVRValue(30));
        // Without this reset the 1 left by SEVER would remain, and OFFERING, which does not count
        // as an attack, would seem to be one.
        play.SetVar(encounter, "attacked_this_turn", ZVRValue(0));
        Act(encounter, c.code);
        EXPECT_EQ(30 - Var(encounter, "enemy_health"), c.loss) << c.code << " " << c.chalk;
        EXPECT_EQ(Var(encounter, "attacked_this_turn"), c.attacks ? 1 : 0) << c.code;
        EXPECT_EQ(Var(encounter, "s_enemy_health"), 9);
    }
    EXPECT_EQ(Global("funds"), 0) << "the offering paid";
}

// Prayer trades reason for stamina and meditation the reverse; under backstory 6 the prayer's
// stamina is still given, with the backstory's line.
TEST_F(CombatSupportTest, PrayerAndMeditationTradeReasonAndStamina) {
    Act(encounter, "PRAY");
    EXPECT_EQ(Global("body"), 11);
    EXPECT_EQ(Global("sanity"), 8);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 192"});
    Act(encounter, "MED");
    // Meditation gives 11 - 2 = 9 stamina and 8 + 1 = 9 reason, the prayer's exchange turned
    // round.
    EXPECT_EQ(Global("body"), 9);
    EXPECT_EQ(Global("sanity"), 9);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 186"});
    play.SetGlobal("backstory", ZVRValue(6));
    Act(encounter, "PRAY");
    // The second prayer moves the values as a prayer does without the backstory: 9 + 1 = 10
    // stamina and 9 - 2 = 7 reason. What differs is the extra line, told first.
    EXPECT_EQ(Global("body"), 10);
    EXPECT_EQ(Global("sanity"), 7);
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{"en chara 90", "en comb 192"}));
}

// Gestures made in one turn are written in order and judged at its end.
TEST_F(CombatSupportTest, GesturesAreRecordedInTheTurnsOrder) {
    // Entry 0 is the place of the next gesture, and entries 1 to 5 are the pattern wanted, with 1
    // for a bow and 0 for a clap: bow, bow, clap, clap, bow.
    ZVGlobal(g_VAR_ritual)[0] = ZVArray({1, 1, 1, 0, 0, 1});
    ZVGlobal(g_VAR_ritual)[1][0] = false;
    for (const char* code : {"BOW", "BOW", "CLAP", "CLAP", "BOW"}) Act(encounter, code);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(Number(ZVVar(encounter, g_VAR_temp_ritual)[k]), k == 3 || k == 4 ? 0 : 1) << k;
    // Five gestures move the place from 1 to 6, and since they match the pattern the flag in
    // ritual[1][0] turns true.
    EXPECT_EQ(Number(play.GlobalAt("ritual", 0, 0)), 6);
    EXPECT_TRUE(ZVBool(play.GlobalAt("ritual", 1, 0)));
    EXPECT_EQ(Var(encounter, "attacked_this_turn"), 1);
}

TEST_F(CombatSupportTest, RamblingGivesWhileTheRamblerLasts) {
    play.SetGlobal("perception", ZVRValue(12));  // every roll is within it
    play.SetVar(encounter, "rambler", ZVRValue(1));
    // The spells already held are counted first, because the new one is recognised by standing
    // after them in the row.
    const size_t known = RowNames(game_objects::o_spell_small).size();
    Act(encounter, "RAMBLING");
    std::vector<std::string> spells = RowNames(game_objects::o_spell_small);
    ASSERT_EQ(spells.size(), known + 1) << "a spell from the run's deck";
    // Removing the known names leaves the new spell at index 0, where the grant line below reads
    // it. The ASSERT above makes sure it exists.
    spells.erase(spells.begin(), spells.begin() + static_cast<std::ptrdiff_t>(known));
    EXPECT_EQ(NewMessages(),
              (std::vector<std::string>{"en comb 189", GrantLine("popup_newspell", 0, spells[0], false),
                                        "en comb 191"}));
    EXPECT_EQ(Global("doom"), 1);
    // The first rambling used up the single one that rambler allowed. This one gives no spell and
    // tells just the closing line, but doom still rises by 1.
    Act(encounter, "RAMBLING");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 191"});
    EXPECT_EQ(Global("doom"), 2);
    play.SetGlobal("perception", ZVRValue(-1));  // no roll is within it
    // The rambler has something left again, so the different outcome comes from the failed roll:
    // another line and 2 experience, counted from the set-up's 0.
    play.SetVar(encounter, "rambler", ZVRValue(2));
    Act(encounter, "RAMBLING");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 190"});
    EXPECT_EQ(Global("experience"), 2);
}

TEST_F(CombatSupportTest, ThePriestFallsOnTheFourthStrike) {
    play.SetGlobal("perception", ZVRValue(6));
    play.SetGlobal("strength", ZVRValue(8));
    play.SetGlobal("mystery_end_choice", ZVRValue(0));
    // With these skills each strike does 5, as the told line shows, so 20 lasts exactly four: 5 is
    // left after the third and 0 after the fourth.
    play.SetVar(encounter, "priest_hp", ZVRValue(20));
    for (int strike = 1; strike <= 4; ++strike) {
        Act(encounter, "PRIEST");
        // Reading the lines inside the loop empties them for the next strike. The last strike
        // tells the same line as the others, although it also ends the fight.
        EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 187 5 en comb 188"}) << strike;
        EXPECT_EQ(Var(encounter, "enemy_run"), strike == 4 ? 1 : 0) << strike;
    }
    EXPECT_EQ(Global("mystery_end_choice"), 2);
    EXPECT_EQ(Var(encounter, "enemy_health"), 0);
}

}  // namespace
