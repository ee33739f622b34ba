// The gossip card's talks with a student, on a started run's roster: joining at charisma of the
// student's recruitment less their spook (and not with three allies), intimidating at a score of
// 100 (three allies or not; a failure costs 5 doom and the student), the info's two lines, and the
// story's price.
#include <string>
#include <vector>

#include "game/gossip/gossip.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace gossip_talk_tests {

constexpr uint32_t kSeed = 5;
constexpr int32_t kPerkSmall = 221;
constexpr int kStudent = 3;           // the student at slot 0
constexpr int32_t kGossipCard = 240;  // card_actiongossip

class GossipTalkTest : public RunFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartRun(kSeed, 1, 4));
        card = CreateInstance(play, 0, 0, kGossipCard);
        ASSERT_NE(card, nullptr);
        ZVRValue whoin = CallBuiltinKept("ds_list_create", {});
        for (int s : {kStudent, 0, 1, 2, 4, 5}) CallBuiltinKept("ds_list_add", {whoin, ZVRValue(s)});
        play.SetVar(card, "whoin", whoin);
        play.SetVar(card, "yy", ZVArray({0, 0, 0, 0}));
        play.SetVar(card, "thing_pressed", ZVString("join0"));
        Roster("student_taken", 0);
    }
    CInstance* Run() const { return play.Find(game_objects::overload); }
    // The roster list `list` at the student of slot 0.
    double Roster(const char* list) const {
        return Number(CallBuiltinKept("ds_list_find_value", {play.Var(Run(), list), ZVRValue(kStudent)}));
    }
    void Roster(const char* list, double value) {
        CallBuiltinKept("ds_list_set", {play.Var(Run(), list), ZVRValue(kStudent), ZVRValue(value)});
    }
    double G(const char* name) const { return Number(play.Global(name)); }
    int AllyCards() const {
        int n = 0;
        const std::string name = Text(
            CallBuiltinKept("ds_list_find_value", {play.Var(Run(), "student_name"), ZVRValue(kStudent)}));
        for (CInstance* c : play.Instances(kPerkSmall)) n += Text(play.Var(c, "spell_name")) == name ? 1 : 0;
        return n;
    }
    void Talk(PFUNC_ZVC_SCRIPT script) { RunScript(script, card, {ZVRValue(0)}); }
    std::string Shown() const { return Text(play.Var(card, "my_text")); }
    std::string Record(const char* record, int element) const {
        return Text(play.Var(play.Find(game_objects::_transl), record)[element]);
    }

    CInstance* card = nullptr;
};

// Joining: charisma equal to recruitment − spook recruits (the student taken, an ally card named
// after the roster, its log line); one less, or three allies held, is refused: the portrait jumps,
// the student stays.
TEST_F(GossipTalkTest, JoiningTakesRecruitmentLessSpookAndFewerThanThreeAllies) {
    struct Case {
        int recruitment, spook, charisma, allies;
        bool joins;
    };
    const Case cases[] = {{8, 0, 8, 0, true},
                          {8, 0, 7, 0, false},
                          {9, 10, 0, 2, true},
                          {7, 0, 7, 3, false},
                          {7, 10, 9, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "recruitment " << c.recruitment << ", spook " << c.spook
                                        << ", charisma " << c.charisma << ", allies " << c.allies);
        Roster("student_taken", 0);
        Roster("student_recruitment", c.recruitment);
        Roster("student_spook", c.spook);
        play.SetGlobal("charisma", ZVRValue(c.charisma));
        play.SetGlobal("allies", ZVRValue(c.allies));
        play.SetVar(card, "yy", ZVArray({0, 0, 0, 0}));
        const int before = AllyCards();
        NewLogMessages log(play);
        Talk(vql_Script_gossip_recruit);
        EXPECT_EQ(Roster("student_taken"), c.joins ? 1 : 0);
        EXPECT_EQ(AllyCards(), before + (c.joins ? 1 : 0));
        EXPECT_EQ(Number(play.Var(card, "yy")[0]), c.joins ? 0 : 4);
        EXPECT_EQ(Text(play.Var(card, "thing_pressed")), "");
        EXPECT_EQ(Number(play.Var(card, "length")), 0);
        EXPECT_EQ(Number(play.Var(card, "my_length")), static_cast<double>(Shown().size()));
        const std::vector<std::string> lines = log.Take();
        EXPECT_EQ(lines.size(), c.joins ? 1u : 0u);
        if (c.joins && !lines.empty()) {
            EXPECT_EQ(lines[0].back(), '!');
        }
    }
}

// Intimidation: strength × 2 + dexterity × 1.5 + 20 with a weapon + doom × 1.1 + spook; 100
// succeeds even with three allies, 99.9 fails and costs 5 doom and the student; without a weapon
// the score lacks 20.
TEST_F(GossipTalkTest, IntimidationScoresAgainstOneHundred) {
    struct Case {
        const char* weapon;
        double spook;
        int allies;
        bool succeeds;
    };
    const Case cases[] = {{"Knife", 12, 3, true},
                          {"Knife", 11.9, 0, false},
                          {"No Weapon", 32, 3, true},
                          {"No Weapon", 12, 0, false},
                          {"Knife", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weapon << ", spook " << c.spook << ", allies " << c.allies);
        Roster("student_taken", 0);
        Roster("student_spook", c.spook);
        play.SetGlobal("strength", ZVRValue(10));
        play.SetGlobal("dexterity", ZVRValue(10));
        play.SetGlobal("doom", ZVRValue(30));
        play.SetGlobal("allies", ZVRValue(c.allies));
        play.SetGlobal("item_eq_name", ZVString(c.weapon));
        const int before = AllyCards();
        Talk(vql_Script_gossip_force);
        const double weapon = std::string(c.weapon) == "No Weapon" ? 0 : 20;
        EXPECT_DOUBLE_EQ(Number(play.Var(card, "intimidation_value")), 20 + 15 + weapon + 30 * 1.1 + c.spook);
        EXPECT_EQ(Roster("student_taken"), 1) << "the student leaves either way";
        EXPECT_EQ(AllyCards(), before + (c.succeeds ? 1 : 0));
        EXPECT_EQ(G("doom"), c.succeeds ? 30 : 35);
        const std::string outcome = Record("trnsl_add_gossip", c.succeeds ? 42 : 43);
        EXPECT_EQ(Shown().substr(Shown().size() - outcome.size()), outcome);
        EXPECT_EQ(Shown().rfind("(" + Record("trnsl_add_gossip", 41) + ": ", 0), 0u) << Shown();
    }
}

// The story: below 5 experience it is refused and changes nothing; with 5 it leaves 0 and raises the
// student's spook by 10, which the info's mood line reads (above 10, exactly 10, below).
TEST_F(GossipTalkTest, StoriesCostFiveExperienceForTenSpook) {
    Roster("student_spook", 0);
    play.SetGlobal("experience", ZVRValue(4));
    Talk(vql_Script_gossip_story);
    EXPECT_EQ(Shown(), Record("trnsl_add_gossip", 39));
    EXPECT_EQ(Roster("student_spook"), 0);
    EXPECT_EQ(G("experience"), 4);

    play.SetGlobal("experience", ZVRValue(5));
    Talk(vql_Script_gossip_story);
    EXPECT_EQ(Roster("student_spook"), 10);
    EXPECT_EQ(G("experience"), 0);
    const std::string name = Text(
        CallBuiltinKept("ds_list_find_value", {play.Var(Run(), "student_realname"), ZVRValue(kStudent)}));
    EXPECT_EQ(Shown(), name + " " + Record("trnsl_add_gossip", 40));

    struct Case {
        double spook;
        std::vector<int> moods;
    };
    const Case cases[] = {{0, {0, 1}}, {10, {2, 3}}, {20, {4}}};
    for (const Case& c : cases) {
        Roster("student_spook", c.spook);
        Talk(vql_Script_gossip_info);
        const std::string second = Text(play.Var(card, "part2"));
        bool known = false;
        for (int m : c.moods) known = known || second == Record("mood_gossip", m);
        EXPECT_TRUE(known) << "spook " << c.spook << ": " << second;
        EXPECT_EQ(Shown(), Text(play.Var(card, "part1")) + "#" + second);
        EXPECT_EQ(Text(play.Var(card, "part1")).rfind(name + " ", 0), 0u);
    }
}

}  // namespace gossip_talk_tests
