// The allies' actions as they resolve: their attack, whose damage follows their number, and the
// distraction, which speeds the fight when it works and costs the acting ally's life when not.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/game/combat_game.h"

namespace {

class CombatAlliesTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
        play.SetGlobal("character_name", ZVString("Kirie"));
        play.SetGlobal("ritual_knpha", ZVRValue(0));
        play.SetGlobal("ouioui", ZVString(""));
        play.SetVar(encounter, "enemy_health", ZVRValue(50));
        name = Text(play.Var(encounter, "enemy_name"));
        NewMessages();
    }
    // An ally card held, titled as the ally's card text says.
    CInstance* AllyCard(const SZVVar& record) {
        CInstance* card = CreateInstance(play, 0, 0, game_objects::o_perk_small);
        if (card != nullptr) play.SetVar(card, "spell_name", ZVRValue(ZVVar(transl, record)[0]));
        return card;
    }
    CInstance* encounter = nullptr;
    std::string name;
};

TEST_F(CombatAlliesTest, TheAlliesAttackGrowsWithTheirNumber) {
    struct Case {
        int allies;
        double low, high;
    };
    const Case cases[] = {{1, 1, 2}, {3, 4, 6}, {0, 1, 1}};
    for (const Case& c : cases) {
        play.SetGlobal("allies", ZVRValue(c.allies));
        std::set<double> seen;
        for (int trial = 0; trial < 20; ++trial) {
            play.SetVar(encounter, "modifier_attack", ZVRValue(1000));
            play.SetVar(encounter, "boost_chance", ZVRValue(10));
            play.SetVar(encounter, "enemy_health", ZVRValue(50));
            Act(encounter, "ALLY ATK");
            seen.insert(50 - Var(encounter, "enemy_health"));
            EXPECT_EQ(Var(encounter, "boost_chance"), 0);
        }
        EXPECT_EQ(*seen.begin(), c.low) << c.allies;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.allies;
    }
    std::vector<std::string> told = NewMessages();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().rfind("Kirie: ", 0), 0u) << told.back();
    EXPECT_NE(told.back().find(" (-1 en comb 199)"), std::string::npos) << told.back();
}

TEST_F(CombatAlliesTest, ADistractionWithoutAlliesOnlySaysSo) {
    play.SetGlobal("allies", ZVRValue(0));
    const double offensive = Var(encounter, "action_offensive");
    Act(encounter, "DISTR");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 172"});
    EXPECT_EQ(Var(encounter, "action_offensive"), offensive);
}

// Seven in ten distractions work and speed every action; the others cost the acting ally, who is
// the first candidate card the visit finds.
TEST_F(CombatAlliesTest, ADistractionSpeedsTheFightOrCostsTheAlly) {
    ZVGlobal(g_VAR_achiev)[3][5] = ZVString("");
    const std::string titles[] = {Text(ZVVar(transl, g_VAR_ally03)[0]), Text(ZVVar(transl, g_VAR_ally05)[0])};
    int worked = 0, failed = 0;
    for (int trial = 0; trial < 40 && (worked == 0 || failed == 0); ++trial) {
        // The ally cards' ends (their panels go after each trial) take their count back.
        play.SetGlobal("allies", ZVRValue(2));
        CInstance* perk = CreateInstance(play, 0, 0, game_objects::o_perk_small);
        play.SetVar(perk, "spell_name", ZVString("a perk, no ally"));
        AllyCard(g_VAR_ally03);
        AllyCard(g_VAR_ally05);
        const double factor = Var(encounter, "mod_allydistract");
        Act(encounter, "DISTR");
        std::vector<std::string> told = NewMessages();
        // One of the two allies acts, whichever the visit of the cards finds first.
        ASSERT_FALSE(told.empty());
        const std::string& title = told[0].rfind(titles[0], 0) == 0 ? titles[0] : titles[1];
        if (Var(encounter, "mini_roll") < 70) {
            ++worked;
            EXPECT_NEAR(Var(encounter, "mod_allydistract"), factor - 0.1, 1e-9);
            EXPECT_NEAR(Var(encounter, "action_support"),
                        Var(encounter, "timemod_general") * Var(encounter, "timemod_support") *
                            Var(encounter, "timemod_fame") * Var(encounter, "mod_allydistract"),
                        1e-9);
            EXPECT_EQ(told, std::vector<std::string>{title + " en comb 169 " + name + "!"});
        } else {
            ++failed;
            std::vector<std::string> lines = {title + " en comb 170 " + name + " en comb 171"};
            if (failed == 1) lines.push_back("en addy 186");  // the achievement, the first time only
            EXPECT_EQ(told, lines);
            EXPECT_EQ(Text(play.GlobalAt("achiev", 3, 5)), "yes");
            play.Step();
            EXPECT_EQ(play.Instances(game_objects::o_perk_small).size(), 2u) << "the acting ally is gone";
        }
        EXPECT_EQ(Var(encounter, "target"), 0);
        for (CInstance* left : play.Instances(game_objects::o_perk_small)) Command_Destroy(left);
        play.Step();
    }
    EXPECT_GT(worked, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace

namespace {
// The sacrifice at the altar takes the first ally card that can be given up; the hiker cannot be:
// held alone, he stays, no one is named, and the price (3 REASON) and the flight from the fight
// come all the same.
TEST_F(CombatAlliesTest, TheSacrificeGivesUpOnlyAnAllyThatCanBe) {
    struct Case {
        const char* ally;  // the ally's text record
        bool givenUp;
    };
    const Case cases[] = {{"ally24", true}, {"ally25", false}};
    for (const Case& c : cases) {
        const ZVRValue record = play.Var(transl, c.ally);
        const std::string title = Text(ZVRValue(record[0]));
        SCOPED_TRACE(title);
        play.SetGlobal("allies", ZVRValue(1));
        play.SetGlobal("sanity", ZVRValue(8));
        play.SetGlobal("mystery_end_choice", ZVRValue(5));
        play.SetVar(encounter, "enemy_health", ZVRValue(50));
        play.SetVar(encounter, "enemy_run", ZVRValue(0));
        CInstance* card = CreateInstance(play, 0, 0, game_objects::o_perk_small);
        ASSERT_NE(card, nullptr);
        play.SetVar(card, "spell_name", ZVString(title.c_str()));
        Act(encounter, "SACRIFICE");
        const std::vector<std::string> told = NewMessages();
        play.Step();
        EXPECT_EQ(play.Holds(card), !c.givenUp);
        const bool named = std::any_of(told.begin(), told.end(), [&](const std::string& line) {
            return line == "en comb 173 " + title + " en comb 174";
        });
        EXPECT_EQ(named, c.givenUp);
        EXPECT_EQ(Number(play.Global("sanity")), 5) << "the price";
        EXPECT_EQ(Var(encounter, "enemy_run"), 1) << "the flight";
        EXPECT_EQ(Var(encounter, "enemy_health"), 0);
        EXPECT_EQ(Number(play.Global("mystery_end_choice")), 0);
        for (CInstance* left : play.Instances(game_objects::o_perk_small)) Command_Destroy(left);
        play.Step();
    }
}
}  // namespace
