// Fights with the roster's enemies as a run meets them: a location deals an enemy, the player
// queues a strike on the wheel, launches it and wins, and the visit goes on; the enemy table the
// fights read; the screens that follow a beaten enemy; the time warper's glitched turn, the evil's
// bursts, the gardener's endings and the player's double.
#include <algorithm>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/combat_game.h"
#include "tests/support/builtin_call.h"

namespace enemy_fights {

using namespace card_objects;

class EnemyFightTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        for (const char* global :
             {"ally_dog", "upgrade_pickpocket", "status_ghastlypresence", "allies", "level",
              "status_swollenjoint", "status_weirdlump", "status_collapsedlung", "shadows"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("item_acc_name", ZVString(""));
        // The ending a climax card chooses before its fight; the solved screens read it.
        play.SetGlobal("mystery_end_choice", ZVRValue(0));
    }
    // A knife in hand that never misses and kills what it hits.
    void KillerKnife() { EquipKillerKnife(play); }
    // The encounter's introduction card pressed away.
    bool PastIntroduction(CInstance* encounter) {
        return PressButton("intro") &&
               WaitFor([&] { return Var(encounter, "intro") == 1; }, "the introduction card's press");
    }
    // The encounter ended as the combat ends it: destroyed, its Destroy event run.
    static void EndFight(CInstance* encounter) { Command_Destroy(encounter); }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
    bool Alive(CInstance* encounter) const {
        const std::vector<CInstance*> live = play.Instances(game_objects::parent_newcombat);
        return std::find(live.begin(), live.end(), encounter) != live.end();
    }
    std::string Entry(const char* record, int i) const { return Text(Record(record)[i]); }
    std::string Code(CInstance* encounter, int k) const { return Text(ZVVar(encounter, g_VAR_slot)[k][1]); }
    static bool SoundPlaying(int sound) {
        std::vector<RValue> args = {ZVRValue(sound)};
        return ZVBool(ZVRValue(CallBuiltin("audio_is_playing", args)));
    }
};

// A fight from the map: the forest's deck deals the enemy, the player presses the card away,
// queues "ATK" on the wheel, launches, takes the reward if there is one, and presses "win": the
// visit goes on at the map, the codex has met the enemy, and the reward is a row of the run
// screen.
TEST_F(EnemyFightTest, ADealtFightFromTheMapToTheVisitGoingOn) {
    struct Case {
        int32_t enemy;
        int number;
        const char* reward;  // the item record of the reward, or null
    };
    const Case cases[] = {{nenm_001_ribcagewoman, 1, nullptr},
                          {nenm_012_apartmentstalker, 12, "trnsl_baseballbat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        KillerKnife();
        ZVGlobal(g_VAR_check_enemy)[c.number][0] = ZVString("");
        // The first visit opens the mystery's map; the next starts from the map the fight left.
        if (play.Find(game_objects::o_card_map) == nullptr) {
            ASSERT_NE(OpenMap(), nullptr);
        }
        // No extra card in place of the location's own: the demo build deals none.
        play.SetGlobal("paxdemo", ZVRValue(1));
        const std::vector<std::string> before = RowNames(game_objects::o_item_small);
        CInstance* encounter = Investigate(5, c.enemy);
        ASSERT_NE(encounter, nullptr);
        EXPECT_EQ(Var(encounter, "my_number"), c.number);
        EXPECT_EQ(Text(play.GlobalAt("check_enemy", c.number, 0)), "yes");
        ASSERT_TRUE(PastIntroduction(encounter));
        ASSERT_TRUE(PressButton("wheelup"));
        EXPECT_EQ(Code(encounter, 1), "ATK");
        ASSERT_TRUE(PressButton("launch"));
        ASSERT_TRUE(WaitFor([&] { return Var(encounter, "won") >= 1; }, "the kill"));
        EXPECT_EQ(Var(encounter, "enemy_run"), 0);
        if (c.reward != nullptr) {
            ASSERT_TRUE(PressButton("gravy"));
        }
        ASSERT_TRUE(WaitFor([&] { return Var(encounter, "won") == 3; }, "the victory screen"));
        ASSERT_TRUE(PressButton("win"));
        ASSERT_TRUE(WaitFor([&] { return !Alive(encounter); }, "the fight's end"));
        ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::o_card_map) != nullptr; }, "the map card"));
        std::vector<std::string> after = RowNames(game_objects::o_item_small);
        if (c.reward == nullptr) {
            EXPECT_EQ(after, before);
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_NE(std::find(after.begin(), after.end(), Entry(c.reward, 0)), after.end());
        }
    }
}

// The enemy table as its holder fills it: the goddess's health by the demo flag as it stands
// then, and kept when the flag changes later.
TEST_F(EnemyFightTest, TheGoddessesHealthFollowsTheDemoFlagAtTheFilling) {
    struct Case {
        int demo, later;
        double health;
    };
    const Case cases[] = {{0, 1, 33}, {1, 0, 25}};
    for (const Case& c : cases) {
        play.SetGlobal("paxdemo", ZVRValue(c.demo));
        CInstance* holder = ReplaceTableHolder(play);
        ASSERT_NE(holder, nullptr);
        play.Step();
        EXPECT_EQ(Number(ZVVar(holder, g_VAR_db)[87][1]), c.health) << c.demo;
        play.SetGlobal("paxdemo", ZVRValue(c.later));
        play.Step(3);
        EXPECT_EQ(Number(ZVVar(holder, g_VAR_db)[87][1]), c.health) << "later changes are ignored";
    }
    play.SetGlobal("paxdemo", ZVRValue(0));
}

// Every enemy number from 1 to 97 has a row of nine cells; element 0 is the number 0, no row.
TEST_F(EnemyFightTest, EveryEnemyHasARowOfNineCellsAndTheFirstElementIsNone) {
    const ZVRValue table = play.Var(dtb, "db");
    ASSERT_EQ(Length(table), 98);
    EXPECT_EQ(table[0].Kind(), VALUE_NUMBER);
    EXPECT_EQ(Number(table[0]), 0);
    for (int row = 1; row <= 97; ++row) {
        ASSERT_EQ(Length(table[row]), 9) << row;
        EXPECT_EQ(table[row][0].Kind(), VALUE_STRING) << row;
        for (int number : {1, 2, 3, 5}) EXPECT_EQ(table[row][number].Kind(), VALUE_NUMBER) << row;
    }
    EXPECT_EQ(Text(table[87][0]), "goddess");
    EXPECT_EQ(Text(table[49][8]), "blunt");
    EXPECT_EQ(Text(table[50][8]), "what");
}

// The gardener's target word "XX" makes a blow that deals no stamina, no reason and no doom; the
// same blow aimed at stamina takes it. (In the gardener's fight its own end of turn stands in for
// the blow until "SHIRO WHAT", which aims it at both.)
TEST_F(EnemyFightTest, AnUnknownTargetWordDealsNothing) {
    struct Case {
        const char* target;
        bool hurts;
    };
    const Case cases[] = {{"XX", false}, {"STA", true}};
    for (const Case& c : cases) {
        CInstance* gardener = Fight(nenm_062_shirothegardener);
        ASSERT_NE(gardener, nullptr);
        EXPECT_EQ(Text(ZVVar(gardener, g_VAR_enemy_penalty)[0][1]), "XX") << "the table's word";
        ZVVar(gardener, g_VAR_enemy_penalty)[0][1] = ZVString(c.target);
        const double body = Global("body"), sanity = Global("sanity"), doom = Global("doom");
        Run(vql_Script_newcombat_penalty, gardener);
        EXPECT_EQ(Global("body") < body, c.hurts) << c.target;
        EXPECT_EQ(Global("sanity"), sanity) << c.target;
        EXPECT_EQ(Global("doom"), doom) << c.target;
        EndFight(gardener);
    }
}

// An enemy whose attack-sound cell is empty strikes with sound 38; one with a sound of its own
// strikes with that.
TEST_F(EnemyFightTest, AnEmptySoundCellStrikesWithTheDefaultSound) {
    struct Case {
        int32_t enemy;
        int sound;
    };
    const Case cases[] = {{nenm_008_leechgirl, 38}, {nenm_001_ribcagewoman, 83}};
    for (const Case& c : cases) {
        CallBuiltinKept("audio_stop_all", {});
        CInstance* encounter = Fight(c.enemy);
        ASSERT_NE(encounter, nullptr);
        Run(vql_Script_combat_sequenceend, encounter);
        EXPECT_TRUE(SoundPlaying(c.sound)) << c.enemy;
        if (c.sound != 38) {
            EXPECT_FALSE(SoundPlaying(38)) << c.enemy;
        }
        EndFight(encounter);
    }
}

// The enemies that lead on when beaten: health below 1, a fraction too, brings the next screen;
// an encounter left with the enemy standing brings none. (The combat's flights empty the
// enemy's health, so a fled fight, where one can be fled, leads on as well.)
TEST_F(EnemyFightTest, ABeatenEnemyLeadsOnAndOneLeftStandingDoesNot) {
    struct Case {
        int32_t enemy, followUp;
    };
    const Case cases[] = {
        {nenm_009_scissorwoman, q007_goodending},
        {nenm_018_dreamdevourer, q004_coma_END},
        {nenm_024_akamanto, q009_crimson_END},
        {nenm_027_akamantotrueform, q009_crimson_END},
        {nenm_029_scissorwomanhalf, o_quest_007_end},
        {nenm_044_scissorwomanburn, o_quest_007_end},
        {nenm_050_ootarutheinnercoil, q005_household_endnormal},
        {nenm_075_youquestionmark, q008_hospital_END},
        {nenm_080_ichirosan, q011_painting_END},
        {nenm_081_painting, q011_painting_END},
        {nenm_082_meathorror, q013_seaside_END},
        {nenm_083_kabukikiller, q014_nails_END},
        {nenm_084_unfinishedchild, q014_nails_END},
        {nenm_087_fertilitygoddess, q016_pax_END},
        {nenm_088_shiokawaschool, q022_teacher_END},
        {nenm_097_roomate, q021_velda_END},
    };
    for (const Case& c : cases) {
        for (double health : {0.5, 0.0, 1.0, 5.0}) {
            const size_t before = Count(c.followUp);
            CInstance* encounter = Fight(c.enemy);
            ASSERT_NE(encounter, nullptr) << c.enemy;
            play.SetVar(encounter, "enemy_health", ZVRValue(health));
            EndFight(encounter);
            EXPECT_EQ(Count(c.followUp), before + (health < 1 ? 1 : 0)) << c.enemy << " at health " << health;
            // A solved screen runs a screen of its own: put away before the next fight.
            for (CInstance* screen : play.Instances(c.followUp)) Command_Destroy(screen);
        }
    }
}

// A story fight fled by its special run leads on as a beaten one does: the flight empties the
// enemy's health, so the teacher's solved screen follows, with the ending the flight chose.
TEST_F(EnemyFightTest, TheTeachersFightFledByTheSpecialRunLeadsToItsSolvedScreen) {
    CInstance* teacher = Fight(nenm_088_shiokawaschool);
    ASSERT_NE(teacher, nullptr);
    ASSERT_TRUE(PastIntroduction(teacher));
    const size_t before = Count(q022_teacher_END);
    Queue(teacher, "S.RUN", 100);  // what the wheel queues for the special run
    ASSERT_TRUE(PressButton("launch"));
    ASSERT_TRUE(WaitFor([&] { return Var(teacher, "won") == 3; }, "the flight's screen"));
    EXPECT_EQ(Var(teacher, "enemy_run"), 1);
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    ASSERT_TRUE(PressButton("win"));
    ASSERT_TRUE(WaitFor([&] { return !Alive(teacher); }, "the fight's end"));
    EXPECT_EQ(Count(q022_teacher_END), before + 1);
}

// The janitor leads to its mystery's normal ending whatever the outcome; two enemies without a
// Destroy of their own lead nowhere.
TEST_F(EnemyFightTest, TheJanitorLeadsOnWhateverTheOutcome) {
    for (double health : {0.0, 34.0}) {
        const size_t before = Count(game_objects::q001_janitor_endnormal);
        CInstance* janitor = Fight(nenm_015_janitorboss);
        ASSERT_NE(janitor, nullptr);
        play.SetVar(janitor, "enemy_health", ZVRValue(health));
        EndFight(janitor);
        EXPECT_EQ(Count(game_objects::q001_janitor_endnormal), before + 1) << health;
    }
    const int32_t kFollowUps[] = {q007_goodending,  q001_janitor_endnormal, q004_coma_END,
                                  q009_crimson_END, o_quest_007_end,        q011_painting_END,
                                  q014_nails_END,   q016_pax_END,           q022_teacher_END,
                                  q013_seaside_END, q008_hospital_END,      q021_velda_END};
    auto followUps = [&] {
        size_t count = 0;
        for (int32_t object : kFollowUps) count += Count(object);
        return count;
    };
    for (int32_t plain : {nenm_001_ribcagewoman, nenm_090_tapewormsalaryman}) {
        CInstance* encounter = Fight(plain);
        ASSERT_NE(encounter, nullptr);
        const size_t before = followUps();
        play.SetVar(encounter, "enemy_health", ZVRValue(0));
        EndFight(encounter);
        EXPECT_EQ(followUps(), before) << plain << " leads nowhere";
    }
}

// The time warper's turn: of nine actions pressed, the queue takes eight (a ninth is refused while
// all eight slots are taken), the first five play out as themselves, the sixth to the eighth as
// "GLITCH" lines; the ninth never comes.
TEST_F(EnemyFightTest, TheTimeWarpersSixthToEighthActionsGlitchAndTheNinthNeverComes) {
    CInstance* warper = Fight(nenm_051_timewarper);
    ASSERT_NE(warper, nullptr);
    ASSERT_TRUE(PastIntroduction(warper));
    play.SetVar(warper, "enemy_health", ZVRValue(99));
    for (int k = 1; k <= 9; ++k) Queue(warper, "PREP", 20);
    EXPECT_EQ(Var(warper, "slot_now"), 9);
    EXPECT_EQ(Var(warper, "slot_taken"), 160) << "the ninth took no time";
    NewMessages();
    ASSERT_TRUE(PressButton("launch"));
    ASSERT_TRUE(WaitFor([&] { return Var(warper, "turn_active") == 0; }, "the turn's end"));
    const std::vector<std::string> lines = NewMessages();
    const std::string prepared = Entry("combat_new", 20);
    const std::string glitch1 = Text(GridCell(play.Global("LOC_cbt"), 0, 177));
    const std::string glitch2 = Text(GridCell(play.Global("LOC_cbt"), 0, 178));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), prepared), 5);
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), glitch1) + std::count(lines.begin(), lines.end(), glitch2), 3);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(Code(warper, k), "") << k;
}

// Something truly evil bursts into four glitches of one kind, and arms the next burst.
TEST_F(EnemyFightTest, SomethingTrulyEvilBurstsIntoFourGlitchesOfOneKind) {
    CInstance* evil = Fight(nenm_059_somethingtrulyevil);
    ASSERT_NE(evil, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Count(game_objects::o_glitch) > 0; }, "the first burst", 300));
    const std::vector<CInstance*> glitches = play.Instances(game_objects::o_glitch);
    ASSERT_EQ(glitches.size(), 4u);
    for (CInstance* glitch : glitches)
        EXPECT_EQ(Number(play.Var(glitch, "target")), Number(play.Var(glitches[0], "target")));
    EXPECT_GE(ZVAlarm(evil, 2).Number(), 0) << "the next burst armed";
    EXPECT_LT(ZVAlarm(evil, 2).Number(), 300);
}

// The gardener's fight won and closed with "win": the ending is chosen by what the player did.
TEST_F(EnemyFightTest, TheGardenersEndingFollowsWhatTheFightSaw) {
    struct Case {
        const char* what;
        std::vector<const char*> actions;
        double choice;
    };
    const Case cases[] = {{"won without SHIRO WHAT", {}, 3},
                          {"SHIRO WHAT, then the car", {"SHIRO WHAT", "CHOP YOUR WAY OUT (2)"}, 0},
                          {"SHIRO WHAT alone", {"SHIRO WHAT"}, 1}};
    for (const Case& c : cases) {
        const size_t before = Count(game_objects::q019_botany_END);
        CInstance* gardener = Fight(nenm_062_shirothegardener);
        ASSERT_NE(gardener, nullptr) << c.what;
        ASSERT_TRUE(PastIntroduction(gardener)) << c.what;
        for (const char* action : c.actions) Act(gardener, action);
        play.SetVar(gardener, "enemy_health", ZVRValue(0));
        ASSERT_TRUE(WaitFor([&] { return Var(gardener, "won") == 3; }, "the victory screen")) << c.what;
        ASSERT_TRUE(PressButton("win")) << c.what;
        ASSERT_TRUE(WaitFor([&] { return !Alive(gardener); }, "the fight's end")) << c.what;
        EXPECT_EQ(Global("mystery_end_choice"), c.choice) << c.what;
        EXPECT_EQ(Count(game_objects::q019_botany_END), before + 1) << c.what;
        // The solved screen runs a screen of its own: put away before the next fight.
        for (CInstance* screen : play.Instances(game_objects::q019_botany_END)) Command_Destroy(screen);
    }
}

// The player's double takes the played character's face and name; a portrait the roster does not
// list gives the default face and the double's own name.
TEST_F(EnemyFightTest, ThePlayersDoubleWearsThePlayersFace) {
    struct Case {
        int portrait;
        double face;
        const char* grid;  // the name's grid, or null for the double's own name
        int row;
    };
    const Case cases[] = {{160, 4, nullptr, 0},   {152, 4, "LOC_cha", 48},  {154, 4, "LOC_cha", 72},
                          {57, 0, "LOC_cha", 32}, {150, 10, "LOC_ichi", 8}, {316, 11, "LOC_san", 1}};
    for (const Case& c : cases) {
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        CInstance* twin = Fight(nenm_075_youquestionmark);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(Var(twin, "my_face"), c.face) << c.portrait;
        const std::string name =
            c.grid == nullptr ? Entry("e75_setup", 0) : Text(GridCell(play.Global(c.grid), 0, c.row - 1));
        EXPECT_EQ(Text(play.Var(twin, "enemy_name")), name) << c.portrait;
        EXPECT_EQ(Var(twin, "story_combat"), 1);
        EXPECT_EQ(Number(ZVVar(twin, g_VAR_combat_specialmoves)[1]), 3);
        EndFight(twin);
    }
}

}  // namespace enemy_fights
