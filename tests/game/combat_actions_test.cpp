// The investigator's actions as they resolve when their slot comes due, on a seeded generator:
// the weapon attack and the strong attack, the kick, the bite and the shot, the boost, the enemy's
// weakness, the choice of target and the side effects of striking.
#include <set>
#include <utility>

#include "tests/game/combat_game.h"
#include "tests/support/builtin_call.h"

namespace {

class CombatActionsTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        // A knife: damage 3, sharp, stabs.
        play.SetGlobal("item_eq_name", ZVString("knife"));
        play.SetGlobal("item_eq_basechance", ZVRValue(0));
        play.SetGlobal("item_eq_damage", ZVRValue(3));
        play.SetGlobal("item_eq_type", ZVString("sharp"));
        play.SetGlobal("item_eq_attack", ZVArray({ZVString(""), ZVString("STAB"), ZVString("STAB")}));
        play.SetGlobal("item_eq_firearm", ZVArray({0, 5}));
        play.SetGlobal("level", ZVRValue(0));
        encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        play.SetVar(encounter, "enemy_health", ZVRValue(50));
        name = Text(play.Var(encounter, "enemy_name"));
        NewMessages();
    }
    // Every hit lands (the roll is below 100) or none does.
    void AlwaysHit() { play.SetVar(encounter, "modifier_attack", ZVRValue(1000)); }
    void NeverHit() { play.SetVar(encounter, "enemy_power", ZVRValue(1000)); }
    double Health() { return Var(encounter, "enemy_health"); }
    std::string Line(const std::string& head, double damage) {
        return head + " " + name + "! (-" + std::to_string(static_cast<int>(damage)) + " en comb 199)";
    }

    CInstance* encounter = nullptr;
    std::string name;
};

// Each strike's damage, with the strong attack's floor, the desperate struggle's factor, the
// injuries and the floor of 1.
TEST_F(CombatActionsTest, StrikesDealTheirDamageAndSayIt) {
    struct Case {
        const char* code;
        double weapon;
        double desperate;
        double injuries;
        double damage;
    };
    const Case cases[] = {{"ATK", 3, 1, 0, 3},   {"S.ATK", 3, 1, 0, 4}, {"ATK", 3, 2, 0, 6},
                          {"S.ATK", 3, 2, 0, 9}, {"ATK", 2, 1, 1, 1},   {"KICK", 3, 1, 0, 2},
                          {"KICK", 3, 2, 0, 4},  {"KICK", 3, 1, 1, 1}};
    for (const Case& c : cases) {
        play.SetGlobal("item_eq_damage", ZVRValue(c.weapon));
        play.SetVar(encounter, "desp_mod", ZVRValue(c.desperate));
        play.SetGlobal("status_cutarmsinew", ZVRValue(c.injuries));
        play.SetGlobal("status_tornmuscle", ZVRValue(c.injuries));
        AlwaysHit();
        play.SetVar(encounter, "enemy_health", ZVRValue(50));
        Act(encounter, c.code);
        EXPECT_EQ(Health(), 50 - c.damage) << c.code << " " << c.weapon << " " << c.desperate;
        std::vector<std::string> told = NewMessages();
        ASSERT_EQ(told.size(), 1u) << c.code;
        std::string kicked = Text(play.Var(encounter, "iu")) == "PUNCH" ? "en comb 136" : "en comb 137";
        EXPECT_EQ(told[0], Line(std::string(c.code) == "KICK" ? kicked : "en comb 138", c.damage)) << c.code;
        EXPECT_EQ(Var(encounter, "attacked_this_turn"), 1);
    }
}

TEST_F(CombatActionsTest, AMissSaysSoAndKeepsThePreparedBonus) {
    NeverHit();
    play.SetVar(encounter, "modifier_attack", ZVRValue(100));
    play.SetVar(encounter, "boost_chance", ZVRValue(10));
    Act(encounter, "ATK");
    EXPECT_EQ(Health(), 50);
    EXPECT_EQ(Var(encounter, "rolled"), 0);
    EXPECT_EQ(Var(encounter, "modifier_attack"), 100) << "a miss keeps the prepared bonus";
    EXPECT_EQ(Var(encounter, "boost_chance"), 0);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 102"});
    // A hit uses it up; a kick adds it and leaves it.
    play.SetVar(encounter, "enemy_power", ZVRValue(0));
    Act(encounter, "KICK");
    EXPECT_EQ(Var(encounter, "modifier_attack"), 100);
    Act(encounter, "ATK");
    EXPECT_EQ(Var(encounter, "modifier_attack"), 0);
}

// Two boosts add 20 to the next roll only: with a chance of 80 the attack then always hits, and
// the kick after it rolls without them.
TEST_F(CombatActionsTest, BoostsRaiseTheNextRollOnly) {
    play.SetVar(encounter, "enemy_power", ZVRValue(-80));
    int hits = 0, kicks = 0;
    for (int trial = 0; trial < 40; ++trial) {
        Act(encounter, "+");
        Act(encounter, "+");
        EXPECT_EQ(Var(encounter, "boost_chance"), 20);
        Act(encounter, "ATK");
        hits += static_cast<int>(Var(encounter, "rolled"));
        EXPECT_EQ(Var(encounter, "boost_chance"), 0);
        play.SetGlobal("status_panic", ZVRValue(8));  // a kick's chance of 0
        Act(encounter, "KICK");
        kicks += static_cast<int>(Var(encounter, "rolled"));
        play.SetGlobal("status_panic", ZVRValue(0));
    }
    EXPECT_EQ(hits, 40);
    EXPECT_EQ(kicks, 0);
    // Without the boosts the same attack misses now and then.
    int plain = 0;
    for (int trial = 0; trial < 40; ++trial) {
        Act(encounter, "ATK");
        plain += static_cast<int>(Var(encounter, "rolled"));
    }
    EXPECT_LT(plain, 40);
    EXPECT_GT(plain, 20);
}

TEST_F(CombatActionsTest, TheWeaknessCostsOneMoreAndIsToldOncePerFight) {
    SetTable(1, 8, ZVString("sharp"));
    for (int hit = 1; hit <= 2; ++hit) {
        AlwaysHit();
        Act(encounter, "ATK");
        std::vector<std::string> expected = {Line("en comb 138", 4)};
        if (hit == 1) expected.push_back("en comb 273");
        EXPECT_EQ(NewMessages(), expected) << hit;
        EXPECT_EQ(Health(), 50 - 4 * hit);
    }
    // A custom enemy's weakness is its own, and it is never told.
    play.SetVar(encounter, "custom", ZVRValue(true));
    play.SetVar(encounter, "my_weakness", ZVString("sharp"));
    play.SetVar(encounter, "weakness_learn", ZVRValue(false));
    AlwaysHit();
    Act(encounter, "ATK");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{Line("en comb 138", 4)});
}

TEST_F(CombatActionsTest, TheChosenTargetOfAPairTakesTheBlow) {
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    play.SetVar(encounter, "second_target", ZVRValue(1));
    play.SetVar(encounter, "s_enemy_name", ZVString("twin"));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(10));
    AlwaysHit();
    Act(encounter, "ATK");
    EXPECT_EQ(Var(encounter, "s_enemy_health"), 7);
    EXPECT_EQ(Health(), 50);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 138 twin! (-3 en comb 199)"});
    // A bite and a shot strike the first enemy whatever the target.
    play.SetGlobal("ammo", ZVRValue(3));
    play.SetGlobal("status_ringingears", ZVRValue(1));
    for (const char* code : {"TEETH", "FIRE"}) {
        play.SetVar(encounter, "modifier_attack", ZVRValue(1000));
        Act(encounter, code);
    }
    EXPECT_EQ(Var(encounter, "s_enemy_health"), 7);
    EXPECT_EQ(Health(), 50 - 3 - 5);
}

TEST_F(CombatActionsTest, CodesAreMatchedExactly) {
    AlwaysHit();
    for (const char* code : {"atk", " ATK", "ATK ", "", "NO SUCH"}) {
        Act(encounter, code);
        EXPECT_EQ(Health(), 50) << code;
        EXPECT_EQ(Var(encounter, "attacked_this_turn"), 0) << code;
    }
    Run(vql_Script_combat_action, encounter);
    EXPECT_TRUE(NewMessages().empty());
}

TEST_F(CombatActionsTest, TheShotUsesAmmunitionAndRingsTheEars) {
    play.SetGlobal("ammo", ZVRValue(0));
    play.SetGlobal("status_ringingears", ZVRValue(0));
    Act(encounter, "FIRE");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en small 137"});
    EXPECT_EQ(Global("ammo"), 0);
    EXPECT_TRUE(play.Instances(game_objects::o_status_small).empty());
    EXPECT_EQ(Var(encounter, "attacked_this_turn"), 0);

    // A miss still rings the ears and slows every action by a fifth.
    play.SetGlobal("ammo", ZVRValue(2));
    const double offensive = Var(encounter, "action_offensive");
    NeverHit();
    Act(encounter, "FIRE");
    EXPECT_EQ(Global("ammo"), 1);
    const std::string ringing = CardName(game_objects::stat_041_ringingears, "spell_name");
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{"en comb 102", "en comb 193",
                                                       GrantLine("popup_newinjury", 0, ringing, true)}));
    EXPECT_EQ(RowNames(game_objects::o_status_small), std::vector<std::string>{ringing});
    EXPECT_DOUBLE_EQ(Var(encounter, "action_offensive"), offensive * 1.2);

    play.SetGlobal("status_ringingears", ZVRValue(1));
    play.SetVar(encounter, "enemy_power", ZVRValue(0));
    AlwaysHit();
    Act(encounter, "FIRE");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 140 " + name + "!"});
    EXPECT_EQ(Health(), 45);
}

TEST_F(CombatActionsTest, TheJapaneseLinePutsTheUnitBeforeTheFigure) {
    play.SetGlobal("language", ZVRValue(1));
    AlwaysHit();
    Act(encounter, "ATK");
    EXPECT_EQ(NewMessages(),
              std::vector<std::string>{"\xE3\x81\x82\xE3\x81\xAA\xE3\x81\x9F\xE3\x81\xAF" + name +
                                       "\xE3\x82\x92\xE7\xAA\x81\xE3\x81\x8D\xE5\x88\xBA\xE3\x81\x97"
                                       "\xE3\x81\x9F! (ja comb 199 -3)"});
}

// A kick of 10 or more earns its achievement once.
TEST_F(CombatActionsTest, AHeavyKickEarnsItsAchievement) {
    ZVGlobal(g_VAR_achiev)[2][0] = ZVString("");
    play.SetVar(encounter, "extra_damage", ZVArray({8, 0, 0, 0}));
    AlwaysHit();
    Act(encounter, "KICK");
    EXPECT_EQ(Text(play.GlobalAt("achiev", 2, 0)), "yes");
}

// The side effects of a hit: the scissors draw doom in three hits of eight; an ordinary weapon
// against an ordinary enemy sets off nothing.
TEST_F(CombatActionsTest, ScissorsCostDoomOnSomeHits) {
    const double doom = Global("doom");
    for (int trial = 0; trial < 40; ++trial) {
        AlwaysHit();
        Act(encounter, "ATK");
    }
    EXPECT_EQ(Global("doom"), doom);
    play.SetGlobal("item_eq_name", ZVRValue(ZVVar(transl, g_VAR_trnsl_scissors)[0]));
    for (int trial = 0; trial < 40; ++trial) {
        AlwaysHit();
        Act(encounter, "ATK");
    }
    EXPECT_GT(Global("doom"), doom + 5);
    EXPECT_LT(Global("doom"), doom + 30);
}

// A slashing hit plays the slash picture over the fight, one for each hit, at its own random
// offset within (-20..10, -10..10); a miss, or a stab, plays none. Each plays its frames once at
// 0.8 a step and goes in the step its animation runs past the last frame.
TEST_F(CombatActionsTest, SlashingHitsPlayTheSlashOnceEach) {
    auto slashes = [&] { return play.Instances(game_objects::oeff_combatslash); };
    AlwaysHit();
    Act(encounter, "ATK");
    EXPECT_EQ(Var(encounter, "rolled"), 1);
    EXPECT_TRUE(slashes().empty()) << "a stab";
    play.SetGlobal("item_eq_attack", ZVArray({ZVString(""), ZVString("SLASH"), ZVString("SLASH")}));
    NeverHit();
    Act(encounter, "ATK");
    EXPECT_TRUE(slashes().empty()) << "a miss";
    play.SetVar(encounter, "enemy_power", ZVRValue(0));
    constexpr int kHits = 12;
    std::set<std::pair<double, double>> offsets;
    for (int hit = 0; hit < kHits; ++hit) {
        play.SetVar(encounter, "enemy_health", ZVRValue(50));
        AlwaysHit();  // a hit uses the bonus up
        Act(encounter, "ATK");
    }
    const std::vector<CInstance*> made = slashes();
    ASSERT_EQ(made.size(), static_cast<size_t>(kHits)) << "one for each hit, none replaced";
    for (CInstance* slash : made) {
        const double xx = Var(slash, "xx"), yy = Var(slash, "yy");
        EXPECT_TRUE(xx >= -20 && xx <= 10 && xx == static_cast<int>(xx)) << xx;
        EXPECT_TRUE(yy >= -10 && yy <= 10 && yy == static_cast<int>(yy)) << yy;
        EXPECT_EQ(Var(slash, "depth"), -100);
        EXPECT_NEAR(Var(slash, "image_speed"), 0.8, 1e-6);
        offsets.insert({xx, yy});
    }
    EXPECT_GT(offsets.size(), 1u) << "each draws its own offset";
    // Each plays the sheet its object is given: it stands while its frame is within the sheet,
    // and goes at once after.
    const double sheet = Var(made[0], "sprite_index");
    ASSERT_GE(sheet, 0) << "the effect draws its own sprite, so it has one";
    const double frames = Number(CallBuiltinKept("sprite_get_number", {ZVRValue(sheet)}));
    ASSERT_GT(frames, 1);
    int steps = 0;
    while (!slashes().empty() && steps < 1000) {
        for (CInstance* slash : slashes()) EXPECT_LT(Var(slash, "image_index"), frames);
        play.Step();
        ++steps;
    }
    EXPECT_TRUE(slashes().empty());
    EXPECT_NEAR(steps, frames / 0.8, 1.5) << "played once, no timer of its own";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
