// An encounter's set-up from the run's state: the enemy's data with the progress and difficulty
// bonuses, the reward, the skills that change the rules, the start-of-combat modifiers (bonus
// damage, time multipliers, budget), and the art's frame timers.
#include "tests/game/combat_game.h"

namespace {

// Fixture for the set-up tests: it clears the run first, so that a test sets just the globals it
// is about and can compare the encounter with plain table values. Rows of the enemy table are
// enemy numbers. The columns used here are 1 health, 2 power, 3 damage, 5 experience and 6 kind.
class CombatSetupTest : public CombatGameTest {
protected:
    // The base set-up runs first, since the calls below already use the play room it provides. A
    // global that a set-up rule reads and that is missing from this list keeps whatever the base
    // leaves in it, and can shift the expected numbers of many tests at once.
    void SetUp() override {
        CombatGameTest::SetUp();
        for (const char* global : {"mysteries",
                                   "custMys_damagereceive",
                                   "status_bloodfrenzy",
                                   "status_stalker",
                                   "item_handcuffs",
                                   "townstatus_bloodmoon",
                                   "status_burn",
                                   "ritual_protectivecarvings",
                                   "ally_kana",
                                   "upgrade_bloodmania",
                                   "active_curses",
                                   "status_nicotinerush",
                                   "status_nicotinewithdrawal",
                                   "upgrade_fastswimmer",
                                   "upgrade_adrenaline",
                                   "upgrade_fame",
                                   "allies",
                                   "ally_dog",
                                   "upgrade_pickpocket",
                                   "status_fearful",
                                   "status_masochistic",
                                   "item_books"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("duvo_effect", ZVArray({0, 0, 0, 0, 0, 0}));
        play.SetGlobal("item_sml_name", ZVString(""));
        play.SetGlobal("item_acc_name", ZVString(""));
        // Pins the damage of enemy 1, the enemy most tests fight, so the expected values don't
        // hang on the game's own table.
        SetTable(1, 3, ZVRValue(3));
    }
    // Row 0 of enemy_penalty is the first enemy. Cell 0 holds the amount of its blow and cell 1
    // the statistic it hits, such as "STA".
    double Damage(CInstance* encounter) { return Number(ZVVar(encounter, g_VAR_enemy_penalty)[0][0]); }
    // Cell [row][column] of the enemy table.
    double Table(int row, int column) const { return Number(ZVVar(dtb, g_VAR_db)[row][column]); }
};

// The enemy's own set-up comes before the encounter's: the enemy takes its kind from the table,
// and the first fight of a run, the tutorial, then makes it a human whatever the table says; the
// start-of-combat bonuses see the kind the fight ends up with (second sight hits ghosts harder).
TEST_F(CombatSetupTest, TheTutorialFightIsAgainstAHumanWhateverItsKind) {
    // The kind has to be in the table before Encounter runs, because the set-up copies it from
    // there.
    SetTable(1, 6, ZVString("ghost"));
    play.SetGlobal("upgrade_secondsight", ZVRValue(1));
    struct Case {
        double tutorialBehind;
        const char* kind;
        double bonus;
    };
    // The global and the encounter's variable of the same name run opposite ways: global 0 means
    // the tutorial is still ahead, so the encounter gets 1, and global 1 gives 0. With the ghost
    // kept in the second case, second sight adds 1 to extra_damage; the human of the first case
    // gets 0.
    for (const Case& c : {Case{0, "human", 0}, Case{1, "ghost", 1}}) {
        play.SetGlobal("combat_tutorial", ZVRValue(c.tutorialBehind));
        CInstance* encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        EXPECT_EQ(Text(play.Var(encounter, "enemy_type")), c.kind) << c.tutorialBehind;
        EXPECT_EQ(Number(ZVVar(encounter, g_VAR_extra_damage)[0]), c.bonus) << c.tutorialBehind;
        EXPECT_EQ(Var(encounter, "combat_tutorial"), 1 - c.tutorialBehind) << "the fight is the tutorial";
        Command_Destroy(encounter);
    }
}

// The damage of the enemy's blow: the table's, with the run's additions, reduced while above 1 and
// never below 1.
TEST_F(CombatSetupTest, TheEnemysDamageFollowsTheRunsProgressAndDifficulty) {
    struct Case {
        double table;
        int mysteries;
        int difficulty;
        int god;
        int frenzy;
        int kana;
        int carvings;
        double damage;
        double bonus;  // to the table's health
    };
    // Row by row: several additions together lift 3 to 6; damage 1 stays 1 although Kana would
    // lower it; four carvings take 2 down to 1 and no further; a frenzy of 2 alone adds nothing;
    // and 4 and 9 mysteries give the same result, damage 4 and 6 more health, so that bonus has a
    // ceiling.
    const Case cases[] = {{3, 2, 3, 2, 1, 0, 0, 6, 2}, {1, 0, 4, 0, 0, 1, 0, 1, 0},
                          {2, 0, 0, 0, 0, 0, 4, 1, 0}, {3, 0, 0, 0, 2, 0, 0, 3, 0},
                          {3, 4, 0, 0, 0, 0, 0, 4, 6}, {3, 9, 0, 0, 0, 0, 0, 4, 6}};
    for (const Case& c : cases) {
        // All inputs are written again for each case, zeros included, so nothing carries over from
        // the case before.
        SetTable(1, 3, ZVRValue(c.table));
        play.SetGlobal("mysteries", ZVRValue(c.mysteries));
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("status_bloodfrenzy", ZVRValue(c.frenzy));
        play.SetGlobal("ally_kana", ZVRValue(c.kana));
        play.SetGlobal("ritual_protectivecarvings", ZVRValue(c.carvings));
        CInstance* encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        EXPECT_EQ(Damage(encounter), c.damage) << c.table << " " << c.mysteries << " " << c.difficulty;
        // Health is compared with the table's own value plus the bonus, so a change to the table's
        // health doesn't break the test.
        EXPECT_EQ(Var(encounter, "enemy_health"), Table(1, 1) + c.bonus) << c.mysteries;
        EXPECT_EQ(Text(ZVVar(encounter, g_VAR_enemy_penalty)[0][1]), "STA");
        EXPECT_EQ(Var(encounter, "active"), 1);
    }
}

// The rioter (enemy 2) is human, the ribcage woman (enemy 1) a monster.
TEST_F(CombatSetupTest, TheStalkerAndTheHandcuffsWorkOnHumansOnly) {
    // Both effects are on for both fights, so the enemy's kind alone makes the difference. The
    // human ends with 5 more power (10 up, 5 down) and 1 more damage, while the monster must match
    // its table row exactly.
    play.SetGlobal("status_stalker", ZVRValue(2));
    play.SetGlobal("item_handcuffs", ZVRValue(1));
    CInstance* human = Encounter(2);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(Text(play.Var(human, "enemy_type")), "human");
    EXPECT_EQ(Var(human, "enemy_power"), Table(2, 2) + 10 - 5);
    EXPECT_EQ(Damage(human), Table(2, 3) + 1);
    CInstance* monster = Encounter(1);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(Text(play.Var(monster, "enemy_type")), "monster");
    EXPECT_EQ(Var(monster, "enemy_power"), Table(1, 2));
    EXPECT_EQ(Damage(monster), Table(1, 3));
}

TEST_F(CombatSetupTest, TheSetUpTakesTheEnemysTextsAndMarksItMet) {
    // Places 1 and 2 are taken by "a" and "b", so the name of the newly met enemy must land in
    // place 3. Place 4 is checked as well, to show that the name is entered once and doesn't run
    // on through the rest of the list.
    play.SetGlobal("lighthouse_enemy", ZVArray({ZVString(""), ZVString("a"), ZVString("b"), ZVString(""),
                                                ZVString(""), ZVString("")}));
    // Reset beforehand, so the "yes" checked below must come from this set-up and not from an
    // earlier meeting.
    ZVGlobal(g_VAR_check_enemy)[3][0] = ZVString("");
    CInstance* encounter = Encounter(3, true, true);
    ASSERT_NE(encounter, nullptr);
    // Reads one text of a translation record. The e03_setup record holds the name, intro and skill
    // name at 0 to 2, while e03 holds the hit texts, with monster_hit01 at index 1 and
    // monster_hit05 at index 5.
    auto entry = [&](const SZVVar& record, int i) { return Text(ZVVar(transl, record)[i]); };
    EXPECT_EQ(Text(play.Var(encounter, "enemy_name")), entry(g_VAR_e03_setup, 0));
    EXPECT_EQ(Text(play.Var(encounter, "enemy_intro")), entry(g_VAR_e03_setup, 1));
    EXPECT_EQ(Text(play.Var(encounter, "monster_skill_name")), entry(g_VAR_e03_setup, 2));
    EXPECT_EQ(Text(play.Var(encounter, "monster_hit01")), entry(g_VAR_e03, 1));
    EXPECT_EQ(Text(play.Var(encounter, "monster_hit05")), entry(g_VAR_e03, 5));
    EXPECT_EQ(Text(play.Var(encounter, "dealt_type")), "nothing") << "no status pair was passed";
    EXPECT_TRUE(ZVBool(play.Var(encounter, "special")));
    EXPECT_EQ(Text(play.GlobalAt("check_enemy", 3, 0)), "yes");
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_enemy", 3)), entry(g_VAR_e03_setup, 0));
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_enemy", 4)), "");
}

// The reward: the first triple, or the second with the dog or the pickpocket; the experience is
// the table's either way.
TEST_F(CombatSetupTest, TheRewardFollowsTheDogAndThePickpocket) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    // Changed after the encounter was created, so the 7 expected below proves that the reward
    // script reads the experience from the table when it is called.
    SetTable(1, 5, ZVRValue(7));
    struct Case {
        int dog, pickpocket;
        const char* reward;
    };
    const Case cases[] = {{0, 0, ""}, {1, 0, "item"}, {0, 1, "item"}, {1, 1, "item"}};
    for (const Case& c : cases) {
        play.SetGlobal("ally_dog", ZVRValue(c.dog));
        play.SetGlobal("upgrade_pickpocket", ZVRValue(c.pickpocket));
        // The six arguments are two triples of three. The first value of the chosen triple ends up
        // in both enemy_reward and enemy_reward_type. Having the dog and the pickpocket together
        // still gives the second triple once.
        Run(vql_Script_newcombat_rewardsystem, encounter,
            {ZVString(""), ZVString(""), ZVRValue(0), ZVString("item"), ZVString("en small 1"), ZVRValue(4)});
        EXPECT_EQ(Text(play.Var(encounter, "enemy_reward")), c.reward) << c.dog << c.pickpocket;
        EXPECT_EQ(Text(play.Var(encounter, "enemy_reward_type")), c.reward);
        EXPECT_EQ(Var(encounter, "enemy_exp"), 7);
    }
}

TEST_F(CombatSetupTest, SkillsThatChangeTheRulesAtTheStart) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    // The encounter is enemy 1 but carries the skill name of enemy 20. The rule still applies, so
    // it goes by the translated skill name and not by the enemy's number; a changed text must stay
    // the same on both sides.
    play.SetVar(encounter, "monster_skill_name", ZVRValue(ZVVar(transl, g_VAR_e20_setup)[2]));
    struct Case {
        int gender, portrait;
        const char* target;
    };
    // Either condition is enough to turn the target into "ALL": gender 1 with portrait 307, or
    // portrait 155 with gender 0. With neither, the target stays as it was.
    const Case cases[] = {{1, 307, "ALL"}, {0, 155, "ALL"}, {0, 307, "STA"}};
    for (const Case& c : cases) {
        // Put back before each run, because the script changes the target in place and an "ALL"
        // from the previous case would otherwise hide a missing change.
        ZVVar(encounter, g_VAR_enemy_penalty)[0][1] = ZVString("STA");
        play.SetGlobal("character_gender", ZVRValue(c.gender));
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        Run(vql_Script_newcombat_init_skills, encounter);
        EXPECT_EQ(Text(ZVVar(encounter, g_VAR_enemy_penalty)[0][1]), c.target)
            << c.gender << " " << c.portrait;
    }
    play.SetVar(encounter, "monster_skill_name", ZVRValue(ZVVar(transl, g_VAR_e17_setup)[2]));
    Run(vql_Script_newcombat_init_skills, encounter);
    EXPECT_EQ(Var(encounter, "can_run"), 0);
}

// The start-of-combat modifiers: the action multipliers from the statuses, perks and allies.
TEST_F(CombatSetupTest, TheRunShapesTheActionMultipliers) {
    struct Case {
        const char* global;
        double value;
        double offensive, defensive, general;
    };
    // Blood mania without curses is listed to show that it changes nothing by itself. Ringing ears
    // is the one entry that also moves the general factor; the others touch just the action
    // multipliers.
    const Case cases[] = {
        {"status_nicotinerush", 1, 0.9, 0.9, 1}, {"status_nicotinewithdrawal", 1, 1.2, 1.2, 1},
        {"upgrade_fastswimmer", 1, 0.85, 1, 1},  {"status_ringingears", 1, 1.2, 1.2, 1.2},
        {"upgrade_bloodmania", 1, 1, 1, 1},      {"status_drenched", 1, 1.1, 1, 1}};
    for (const Case& c : cases) {
        play.SetGlobal(c.global, ZVRValue(c.value));
        CInstance* encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        EXPECT_NEAR(Var(encounter, "action_offensive"), c.offensive, 1e-9) << c.global;
        EXPECT_NEAR(Var(encounter, "action_defensive"), c.defensive, 1e-9) << c.global;
        EXPECT_NEAR(Var(encounter, "timemod_general"), c.general, 1e-9) << c.global;
        // Cleared again so the next case starts from neutral factors; otherwise they would
        // multiply up, as the combined fight below does on purpose.
        play.SetGlobal(c.global, ZVRValue(0));
    }
    // Swimmer, adrenaline and the nicotine rush together; the fame perk with five allies.
    for (const char* global : {"upgrade_fastswimmer", "upgrade_adrenaline", "status_nicotinerush"})
        play.SetGlobal(global, ZVRValue(1));
    CInstance* fast = Encounter(1);
    // The factors multiply: 0.85 for the swimmer, 0.85 for adrenaline and 0.9 for the rush give
    // 0.65025. Support actions take the rush's 0.9 alone.
    EXPECT_NEAR(Var(fast, "action_offensive"), 0.65025, 1e-9);
    EXPECT_NEAR(Var(fast, "action_support"), 0.9, 1e-9);
    for (const char* global : {"upgrade_fastswimmer", "upgrade_adrenaline", "status_nicotinerush"})
        play.SetGlobal(global, ZVRValue(0));
    play.SetGlobal("upgrade_fame", ZVRValue(1));
    play.SetGlobal("allies", ZVRValue(5));
    EXPECT_NEAR(Var(Encounter(1), "action_spiritual"), 0.8, 1e-9);
    play.SetGlobal("upgrade_fame", ZVRValue(0));
    // Blood mania with three curses: two more damage and a general factor of 0.94.
    play.SetGlobal("upgrade_bloodmania", ZVRValue(1));
    play.SetGlobal("active_curses", ZVRValue(3));
    CInstance* manic = Encounter(1);
    EXPECT_NEAR(Var(manic, "timemod_general"), 0.94, 1e-9);
    EXPECT_EQ(Number(ZVVar(manic, g_VAR_extra_damage)[0]), 2);
}

TEST_F(CombatSetupTest, FearAndMasochismChangeReasonAtTheStartInTheirOrder) {
    play.SetGlobal("status_fearful", ZVRValue(1));
    play.SetGlobal("status_masochistic", ZVRValue(1));
    play.SetGlobal("item_acc_name", ZVRValue(ZVVar(transl, g_VAR_trnsl_funnymask)[0]));
    play.SetGlobal("sanity", ZVRValue(5));
    play.SetGlobal("body", ZVRValue(5));
    // Discards the messages noted so far, so the comparison below sees just those of the set-up.
    NewMessages();
    ASSERT_NE(Encounter(1), nullptr);
    // The order in the list matters: the fearful message must come before the masochistic one.
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{Text(ZVVar(transl, g_VAR_trnsl_fearful)[3]),
                                                       Text(ZVVar(transl, g_VAR_trnsl_masochistic)[3])}));
    // Reason starts and ends at 5, so the changes cancel out and the messages above are the proof
    // that both happened.
    EXPECT_EQ(Global("sanity"), 5);
    EXPECT_EQ(Global("body"), 6) << "reason was not below stamina, so the mask gave stamina";
}

// A custom-mystery card's effects at the start of every fight, once per card.
TEST_F(CombatSetupTest, CustomMysteryCardsApplyTheirEffects) {
    // A mystery record of 92 fields, with effects as pairs of a name and an amount from field 84
    // on. The unknown name in field 88 must be passed over without upsetting the two effects
    // before it.
    std::vector<ZVRValue> record(92, ZVString(""));
    record[84] = ZVString("combat_exp");
    record[85] = ZVRValue(5);
    record[86] = ZVString("combat_doom");
    record[87] = ZVRValue(2);
    record[88] = ZVString("no such effect");
    ZVRValue mystery = ZVArray({});
    for (size_t i = 0; i < record.size(); ++i) ZVVQL_array_set(&mystery, static_cast<int32_t>(i), &record[i]);
    // The global is a list of records, hence the extra array around this one; cusMys_id 0 picks
    // it.
    play.SetGlobal("custom_mystery", ZVArray({mystery}));
    play.SetGlobal("cusMys_id", ZVRValue(0));
    // Two cards of the same name must count separately, so experience comes to 2 times 5 and doom
    // to 2 times 2. They have to exist before the encounter, whose set-up applies the effects.
    for (int card = 0; card < 2; ++card) {
        CInstance* status = CreateInstance(play, 0, 0, game_objects::o_status_small);
        ASSERT_NE(status, nullptr);
        play.SetVar(status, "spell_name", ZVString("CARD_AAA"));
    }
    play.SetGlobal("experience", ZVRValue(0));
    play.SetGlobal("doom", ZVRValue(0));
    ASSERT_NE(Encounter(1), nullptr);
    EXPECT_EQ(Global("experience"), 10);
    EXPECT_EQ(Global("doom"), 4);
}

// The art's frames: a layer shows its first frame for its period, then the second, and so on; a
// layer with period 0 never switches.
TEST_F(CombatSetupTest, ArtLayersSwitchFramesByTheirPeriods) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    // Three arguments per layer: first frame, second frame, period. Layer 0 switches between 12
    // and 13 every 17 steps, layer 1 has period 0, and layer 2 has the same frame twice, so its
    // switches every 3 steps can't be seen.
    Run(vql_Script_newcombat_sprite, encounter,
        {ZVRValue(12), ZVRValue(13), ZVRValue(17), ZVRValue(5), ZVRValue(6), ZVRValue(0), ZVRValue(7),
         ZVRValue(7), ZVRValue(3)});
    // Cell 3 of a layer's row is the frame being shown at the moment.
    auto shown = [&](int layer) { return Number(ZVVar(encounter, g_VAR_enemy_sprite)[layer][3]); };
    std::vector<double> frames;
    for (int step = 1; step <= 35; ++step) {
        play.Step();
        frames.push_back(shown(0));
        EXPECT_EQ(shown(1), 5) << "period 0 never switches";
        EXPECT_EQ(shown(2), 7);
    }
    // The list counts from 0 and the steps from 1, so frames[15] is the picture after step 16. The
    // switches in steps 17 and 34 therefore show up at indexes 16 and 33.
    EXPECT_EQ(frames[15], 12);
    EXPECT_EQ(frames[16], 13) << "the switch in step 17";
    EXPECT_EQ(frames[32], 13);
    EXPECT_EQ(frames[33], 12) << "and back after 17 more";
    // The sway: layer 1 moves between its two places every 20 steps.
    EXPECT_EQ(Var(encounter, "xx1now"), -1);
    // After 35 steps the sway has switched once, at step 20; these 5 more reach step 40, where it
    // goes back to 0.
    play.Step(5);
    EXPECT_EQ(Var(encounter, "xx1now"), 0);
}

}  // namespace

namespace {

// The older set-up family: the table's damage with burn, progress and Kana only, and the
// encounter made live as the newer set-up makes it.
TEST_F(CombatSetupTest, TheOlderSetUpFamilyKeepsToItsFewRules) {
    struct Case {
        double table;
        int mysteries, difficulty, stalker, kana, burn;
        double damage, bonus;  // to the table's health
    };
    // Kana can't take a damage of 1 lower; three mysteries and the burn raise 3 to 5, with the
    // stalker at 2 adding nothing; and at difficulty 3 Kana still brings 3 down to 2, so
    // difficulty plays no part here.
    const Case cases[] = {{1, 0, 4, 0, 1, 0, 1, 0}, {3, 3, 0, 2, 0, 1, 5, 4}, {3, 0, 3, 0, 1, 0, 2, 0}};
    for (const Case& c : cases) {
        SetTable(33, 3, ZVRValue(c.table));
        play.SetGlobal("mysteries", ZVRValue(c.mysteries));
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        play.SetGlobal("status_stalker", ZVRValue(c.stalker));
        play.SetGlobal("ally_kana", ZVRValue(c.kana));
        play.SetGlobal("status_burn", ZVRValue(c.burn));
        CInstance* encounter = Encounter(33);
        ASSERT_NE(encounter, nullptr);
        // Run on an encounter that already exists, yet damage and health must come out as table
        // value plus bonus, so the script starts afresh from the table and doesn't add to what is
        // there.
        Run(vql_Script_newcombat_enemyinit, encounter);
        EXPECT_EQ(Damage(encounter), c.damage) << c.table << " " << c.mysteries << " " << c.kana;
        EXPECT_EQ(Var(encounter, "enemy_health"), Table(33, 1) + c.bonus);
        EXPECT_EQ(Var(encounter, "active"), 1);
    }
    CInstance* encounter = Encounter(33);
    ASSERT_NE(encounter, nullptr);
    ZVGlobal(g_VAR_check_enemy)[35][0] = ZVString("");
    Run(vql_Script_enemy_cardview_ini, encounter, {ZVRValue(35)});
    EXPECT_EQ(Text(play.GlobalAt("check_enemy", 35, 0)), "yes") << "the number passed, not the enemy's";
    // The second argument of the pair is the one that ends up in dealt_type.
    Run(vql_Script_newcombat_status, encounter, {ZVString(""), ZVString("nothing")});
    EXPECT_EQ(Text(play.Var(encounter, "dealt_type")), "nothing");
    // Overwritten first, so that the name checked below must have been put there by the call. It
    // comes from the record of the encounter's own enemy, 33, unlike the card view above, which
    // goes by its argument.
    play.SetVar(encounter, "monster_skill_name", ZVString(""));
    Run(vql_Script_newcombat_skill_ext, encounter);
    EXPECT_EQ(Text(play.Var(encounter, "monster_skill_name")), Text(Record("e33_setup")[2]));
}

}  // namespace
