// The town's club rooms as the map's actions open them during a mystery: the history club's
// entry fee, its prices (the spell at 3, the perk at 10 or 15 for portrait 301, taking the first
// offered perk off the run's list) and the fourth purchase of a run, which opens the club's ending
// instead; the study room's prices, the doom ending of the run's old god when a payment passes 99,
// and the fifth research's achievement.
#include <string>

#include "game/clubrooms/clubrooms.h"
#include "tests/game/event_run.h"

namespace clubrooms_tests {

constexpr int32_t kHistoryClub = 70;  // card_action_historyclub
constexpr int32_t kStudyRoom = 26;    // card_action_sukeban
constexpr int32_t kClubEnding = 425;  // ending_club
constexpr int32_t kPerkSmall = game_objects::o_perk_small;
constexpr int32_t kSpellSmall = game_objects::o_spell_small;

class ClubroomsTest : public EventRunTest {
protected:
    double G(const char* name) const { return Number(play.Global(name)); }
    double ListSize(CInstance* holder, const char* list) const {
        return Number(CallBuiltinKept("ds_list_size", {play.Var(holder, list)}));
    }
    CInstance* Open(int32_t card) {
        CInstance* opened = CreateInstance(play, 0, 0, card);
        play.Step(3);
        return opened;
    }
};

// Entering costs 1 doom; the spell costs 3 and ends the visit; the perk costs 10 (15 for the
// investigator of portrait 301), names its card after the offer and takes the first entry off the
// run's perk list.
TEST_F(ClubroomsTest, TheHistoryClubsPrices) {
    play.SetGlobal("historyclub", ZVRValue(0));
    CInstance* club = Open(kHistoryClub);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(G("doom"), 1);
    const size_t spells = play.Instances(kSpellSmall).size();
    ASSERT_TRUE(PressButton("spell"));
    play.Step(2);
    EXPECT_EQ(G("doom"), 4);
    EXPECT_EQ(G("historyclub"), 1);
    EXPECT_EQ(play.Instances(kSpellSmall).size(), spells + 1);
    EXPECT_FALSE(play.Holds(club)) << "the visit ends";

    struct Case {
        int portrait;
        int price;
    };
    for (const Case& c : {Case{156, 10}, Case{301, 15}}) {
        SCOPED_TRACE(testing::Message() << "portrait " << c.portrait);
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        play.SetGlobal("doom", ZVRValue(0));
        play.SetGlobal("historyclub", ZVRValue(0));
        club = Open(kHistoryClub);
        ASSERT_NE(club, nullptr);
        const std::string offer = Text(play.Var(club, "shop")[2][2]);
        const double perks = ListSize(run, "available_upgrades");
        const size_t cards = play.Instances(kPerkSmall).size();
        ASSERT_TRUE(PressButton("upgrade"));
        play.Step();
        EXPECT_EQ(G("doom"), 1 + c.price);
        EXPECT_EQ(ListSize(run, "available_upgrades"), perks > 0 ? perks - 1 : 0);
        ASSERT_EQ(play.Instances(kPerkSmall).size(), cards + 1);
        EXPECT_EQ(Text(play.Var(play.Instances(kPerkSmall).back(), "spell_name")), offer);
    }
}

// The run's fourth purchase grants nothing and costs nothing: the club is gone and its ending
// stands.
TEST_F(ClubroomsTest, TheFourthPurchaseOpensTheClubsEnding) {
    play.SetGlobal("historyclub", ZVRValue(3));
    CInstance* club = Open(kHistoryClub);
    ASSERT_NE(club, nullptr);
    const double doom = G("doom");
    const size_t spells = play.Instances(kSpellSmall).size();
    ASSERT_TRUE(PressButton("spell"));
    play.Step();
    EXPECT_EQ(G("historyclub"), 4);
    EXPECT_EQ(G("doom"), doom);
    EXPECT_EQ(play.Instances(kSpellSmall).size(), spells);
    EXPECT_FALSE(play.Holds(club));
    EXPECT_NE(play.Find(kClubEnding), nullptr);
}

// Studying costs 2 doom and gives 5 experience on leaving the result; a payment that takes doom past
// 99 opens the doom ending of the run's old god (the generic one for a god without its own), one at
// 99 none.
TEST_F(ClubroomsTest, TheStudyRoomsDoomEndingByOldGod) {
    struct Case {
        int doom;
        int god;
        int32_t ending;  // -1: none
    };
    const Case cases[] = {{97, 3, -1}, {98, 3, 484}, {98, 6, 490}, {98, 2, 489}, {98, 4, 485}, {98, 1, 479}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "doom " << c.doom << ", god " << c.god);
        for (int32_t ending : {479, 484, 485, 489, 490})
            for (CInstance* e : play.Instances(ending)) Remove(e);
        play.Step();
        play.SetGlobal("doom", ZVRValue(c.doom));
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("experience", ZVRValue(0));
        CInstance* room = Open(kStudyRoom);
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(PressButton("study"));
        EXPECT_EQ(G("doom"), c.doom + 2);
        for (int32_t ending : {479, 484, 485, 489, 490})
            EXPECT_EQ(play.Find(ending) != nullptr, ending == c.ending) << ending;
        if (c.ending >= 0) {
            Remove(room);
            continue;
        }
        EXPECT_EQ(Number(play.Var(room, "location")), 3);
        ASSERT_TRUE(PressButton("exit"));
        play.Step();
        EXPECT_EQ(G("experience"), 5);
    }
}

// The fifth research unlocks achievement (4, 1) once its cell is empty; each research gives a spell.
TEST_F(ClubroomsTest, TheFifthResearchUnlocksItsAchievement) {
    ZVGlobal(g_VAR_achiev)[4][1] = ZVString("");
    play.SetGlobal("library_researchedspells", ZVRValue(3));
    play.SetGlobal("doom", ZVRValue(0));
    CInstance* room = Open(kStudyRoom);
    ASSERT_NE(room, nullptr);
    for (int research = 4; research <= 5; ++research) {
        const size_t spells = play.Instances(kSpellSmall).size();
        ASSERT_TRUE(PressButton("spell"));
        ASSERT_TRUE(PressButton("back"));
        play.Step();
        EXPECT_EQ(G("library_researchedspells"), research);
        EXPECT_EQ(play.Instances(kSpellSmall).size(), spells + 1) << research;
        EXPECT_EQ(Text(play.GlobalAt("achiev", 4, 1)), research == 5 ? "yes" : "") << research;
    }
    EXPECT_EQ(G("doom"), 6);
}

}  // namespace clubrooms_tests
