// The actions of particular story fights: the bargain against enemy 59 and the gardener's fight
// against enemy 62.
#include "tests/game/combat_game.h"

namespace {

// The tests share one encounter made by Encounter(1) and resolve story actions on it by their
// codes through Act, so an action can be tried without queueing a turn or staging the fight it
// belongs to.
class CombatStoryTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        encounter = Encounter(1);
        // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so the tests can
        // use encounter without a null check of their own.
        ASSERT_NE(encounter, nullptr);
        play.SetVar(encounter, "something_progressa", ZVRValue(0));
        play.SetVar(encounter, "something_progressb", ZVRValue(0));
        play.SetGlobal("doom", ZVRValue(5));
        play.SetGlobal("mystery_end_choice", ZVRValue(0));
        // NewMessages hands back the lines told since its last call. Calling it here drops those
        // of the set-up, so a test's first check sees just the lines of its own actions.
        NewMessages();
    }
    CInstance* encounter = nullptr;
};

// Stamina and reason given up open the deeper offers; their sum above 3 ends the fight.
TEST_F(CombatStoryTest, TheBargainTradesStaminaAndReasonForItsEnd) {
    play.SetGlobal("body", ZVRValue(5));
    Act(encounter, "EVIL_STAMINA1");
    Act(encounter, "EVIL_REASON1");
    EXPECT_EQ(Global("body"), 3);
    EXPECT_EQ(Global("sanity"), 8);
    // Stamina goes back to 5 so that the second offer's price can be read like the first one's: 5
    // - 2 = 3.
    play.SetGlobal("body", ZVRValue(5));
    Act(encounter, "EVIL_STAMINA2");
    EXPECT_EQ(Global("body"), 3);
    // Two stamina offers have raised something_progressa from 0 to 3, and one reason offer has
    // raised something_progressb from 0 to 1.
    EXPECT_EQ(Var(encounter, "something_progressa"), 3);
    EXPECT_EQ(Var(encounter, "something_progressb"), 1);
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{"en comb 165", "en comb 165", "en comb 165"}));
    // At 3 the deeper offer only says no.
    Act(encounter, "EVIL_STAMINA2");
    EXPECT_EQ(Var(encounter, "something_progressa"), 3);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 166"});
    // This offer takes all the reason that is left, from 8 down to 0.
    Act(encounter, "EVIL_REASON3");
    EXPECT_EQ(Global("sanity"), 0);
    EXPECT_EQ(Var(encounter, "something_progressb"), 1) << "the last offer counts nothing";
    // The entry is emptied first, so the "yes" read at the end must come from the action.
    ZVGlobal(g_VAR_achiev)[9][6] = ZVString("");
    // The sum is now 3 + 1 = 4, just past the limit of 3. Ending the bargain lowers doom by 10,
    // from 5 to -5, so the value is not held at 0.
    Act(encounter, "EVIL_ENCOUNTER");
    EXPECT_EQ(Global("doom"), -5);
    EXPECT_EQ(Var(encounter, "enemy_run"), 1);
    EXPECT_EQ(Var(encounter, "enemy_health"), 0);
    EXPECT_EQ(Text(play.GlobalAt("achiev", 9, 6)), "yes");
}

TEST_F(CombatStoryTest, TheGardenerIsLedProtectedOrRevealed) {
    play.SetVar(encounter, "walked", ZVRValue(0));  // as the gardener's set-up leaves it
    // Ten walks leave the fight going and the eleventh ends it.
    for (int walk = 1; walk <= 10; ++walk) Act(encounter, "LEAD SHIRO");
    EXPECT_EQ(Var(encounter, "enemy_run"), 0);
    Act(encounter, "LEAD SHIRO");
    EXPECT_EQ(Var(encounter, "enemy_run"), 1);
    EXPECT_EQ(Global("mystery_end_choice"), 2);
    EXPECT_NE(play.Console().find("walked 11"), std::string::npos);
    Act(encounter, "PROTECT SHIRO");
    EXPECT_EQ(Var(encounter, "braced"), 1);

    // The first encounter already has enemy_run at 1, so the reveal gets a fresh one.
    CInstance* reveal = Encounter(1);
    ASSERT_NE(reveal, nullptr);
    // The starting values of health, special moves and runner all differ from the ones expected
    // below, so a reveal that left them alone would fail.
    play.SetVar(reveal, "enemy_health", ZVRValue(4));
    play.SetVar(reveal, "combat_specialmoves", ZVArray({5, 0}));
    play.SetVar(reveal, "runner", ZVRValue(320));
    Act(reveal, "SHIRO WHAT");
    EXPECT_EQ(Var(reveal, "enemy_health"), 16);
    EXPECT_EQ(Var(reveal, "runner"), 420);
    EXPECT_EQ(Text(play.Var(reveal, "enemy_type")), "plant");
    // Row 0 of enemy_penalty belongs to the first enemy, row 1 to the second.
    EXPECT_EQ(Text(ZVVar(reveal, g_VAR_enemy_penalty)[0][1]), "ALL");
    EXPECT_EQ(Number(ZVVar(reveal, g_VAR_combat_specialmoves)[0]), 0);
    EXPECT_EQ(Text(play.Var(reveal, "subtitle")), Text(ZVVar(transl, g_VAR_e62_subtitle)[1]));
    std::vector<CInstance*> cards = play.Instances(game_objects::o_combat_message);
    // The size is asserted before cards[0] is read, because indexing an empty vector is undefined.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(Text(play.Var(cards[0], "my_text")), "en comb 162");
}

// The chopping comes first and changes the background to 30. Of the two MINIVAN actions the first
// grants the card, and the second tells a different line and adds no row.
TEST_F(CombatStoryTest, TheMinivanGivesItsFlamethrowerOnce) {
    play.SetVar(encounter, "broken", ZVRValue(false));
    Act(encounter, "CHOP YOUR WAY OUT (2)");
    EXPECT_EQ(Var(encounter, "my_background"), 30);
    Act(encounter, "MINIVAN");
    Act(encounter, "MINIVAN");
    const std::string flamethrower = CardName(game_objects::itm_114_flamethrower, "item_name");
    EXPECT_EQ(RowNames(game_objects::o_item_small), std::vector<std::string>{flamethrower});
    // Three actions give four lines: one for the chopping, two for the first MINIVAN (its own and
    // the grant), one for the second.
    EXPECT_EQ(NewMessages(),
              (std::vector<std::string>{"en comb 161", "en comb 157",
                                        GrantLine("popup_newcard", 0, flamethrower, false), "en comb 158"}));
    Act(encounter, "CHOP YOUR WAY OUT (1)");
    EXPECT_EQ(Var(encounter, "enemy_run"), 1);
    EXPECT_EQ(Global("mystery_end_choice"), 2);
    EXPECT_TRUE(NewMessages().empty()) << "the way out says nothing";
}

}  // namespace

namespace {

// The altar takes the first ally card the visit finds among its candidates, whatever happens the
// fight ends as a flight with the ending choice 0.
TEST_F(CombatStoryTest, TheSacrificeEndsTheFightWithOrWithoutAnAlly) {
    play.SetGlobal("ritual_knpha", ZVRValue(0));
    CInstance* hiker = CreateInstance(play, 0, 0, game_objects::o_perk_small);
    play.SetVar(hiker, "spell_name", ZVRValue(Record("ally25")[0]));
    // With no candidate among the cards the action still ends the fight, but tells nothing.
    Act(encounter, "SACRIFICE");
    EXPECT_EQ(Global("sanity"), 7);
    EXPECT_EQ(Var(encounter, "enemy_run"), 1);
    EXPECT_TRUE(NewMessages().empty()) << "the hiker is no candidate";
    CInstance* student = CreateInstance(play, 0, 0, game_objects::o_perk_small);
    play.SetVar(student, "spell_name", ZVString("en chara 196 E"));
    Act(encounter, "SACRIFICE");
    // The ally's name is set between the two message codes, all in a single line.
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en comb 173 en chara 196 E en comb 174"});
    play.Step();
    // Two cards were laid out and one was given up, so one is left after the step.
    EXPECT_EQ(play.Instances(game_objects::o_perk_small).size(), 1u);
}

TEST_F(CombatStoryTest, KillingTheGuestsWoundsThenEnds) {
    // The flag in column 1 of a row is what a killing clears. Row 0 starts false, so the guests
    // still to be killed begin at row 1.
    play.SetGlobal("q18family_member", ZVArray({ZVArray({0, false}), ZVArray({0, true}), ZVArray({0, true}),
                                                ZVArray({0, true})}));
    play.SetVar(encounter, "enemy_health", ZVRValue(40));
    Act(encounter, "KILL GUEST");
    // The first killing costs the enemy 15 health, 40 - 15 = 25, and sets the ending choice to 1.
    // The second ends the fight and raises the choice to 2.
    EXPECT_EQ(Var(encounter, "enemy_health"), 25);
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{"en comb 180", "en comb 181"}));
    Act(encounter, "KILL GUEST");
    EXPECT_EQ(Var(encounter, "enemy_run"), 1);
    EXPECT_EQ(Global("mystery_end_choice"), 2);
    EXPECT_FALSE(ZVBool(play.GlobalAt("q18family_member", 2, 1)));
    EXPECT_TRUE(ZVBool(play.GlobalAt("q18family_member", 3, 1))) << "the third takes no part";
}

// Two tool-opened turns of the manhole reach 120, and the fight ends as a flight with ending 1.
TEST_F(CombatStoryTest, TheManholeOpensTheJanitorsWayOut) {
    play.SetVar(encounter, "my_card", ZVRValue(ZVVar(transl, g_VAR_e15)));
    // This entry is the counter that the manhole actions raise, so it has to start from 0.
    ZVGlobal(g_VAR_mystery_trigger)[0] = 0;
    Act(encounter, "MANHOLEB");
    // The action itself does not set won; the encounter's step does, so a step follows each action
    // before the check.
    play.Step();
    EXPECT_EQ(Var(encounter, "won"), 0);
    Act(encounter, "MANHOLEB");
    play.Step();
    EXPECT_EQ(Var(encounter, "won"), 1);
    EXPECT_EQ(Var(encounter, "enemy_run"), 1);
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    Act(encounter, "MANHOLEA");
    double counter = Number(play.GlobalAt("mystery_trigger", 0));
    // The counter stood at 120, so this action adds either 20 or 30, and the test accepts both.
    EXPECT_TRUE(counter == 140 || counter == 150) << counter;
    Act(encounter, "BURN IT ALL DOWN");
    EXPECT_EQ(Global("mystery_end_choice"), 2);
    EXPECT_EQ(RowNames(game_objects::o_status_small),
              std::vector<std::string>{CardName(game_objects::stat_022_burn, "spell_name")});
}

TEST_F(CombatStoryTest, SpecialStrikesGlitchesAndThePanel) {
    play.SetVar(encounter, "enemy_health", ZVRValue(40));
    play.SetGlobal("sidequest_completed", ZVRValue(1));
    Act(encounter, "ATK.TEACHER");
    play.SetGlobal("sidequest_completed", ZVRValue(0));
    Act(encounter, "ATK.TEACHER");
    // The two strikes take 16 together, 40 - 16 = 24. The line told depends on
    // sidequest_completed: "en san 9" when it is 1, "en san 8" when it is 0.
    EXPECT_EQ(Var(encounter, "enemy_health"), 24);
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{"en san 9", "en san 8"}));
    Act(encounter, "UNPLUG A PATIENT");
    EXPECT_TRUE(ZVBool(play.Var(encounter, "patient_killed")));
    // Unplugging takes 15 more, 24 - 15 = 9.
    EXPECT_EQ(Var(encounter, "enemy_health"), 9);
    EXPECT_EQ(Global("sanity"), 7);
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{"en comb 176", "en comb 177"}));
    Act(encounter, "GLITCH");
    std::vector<std::string> glitch = NewMessages();
    ASSERT_EQ(glitch.size(), 1u);
    // Either of two lines may come, so the test checks for membership and not for one fixed text.
    EXPECT_TRUE(glitch[0] == "en comb 178" || glitch[0] == "en comb 179") << glitch[0];
    play.SetGlobal("ally_voruro", ZVRValue(1));
    // Experience is compared with its value just before the looks. Three looks pay 7 in all, not 7
    // each, and tell one line.
    const double experience = Global("experience");
    for (int look = 0; look < 3; ++look) Act(encounter, "EYE");
    EXPECT_TRUE(ZVBool(play.Var(encounter, "eye_display")));
    EXPECT_EQ(Global("experience"), experience + 7);
    EXPECT_EQ(NewMessages().size(), 1u);
}

}  // namespace
