// Queuing actions: the wheel's presses by list, equipment and kind of fight, and the replay of a
// saved bar with today's availability and times.
#include <algorithm>

#include "tests/game/combat_game.h"

namespace {

class CombatInputTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        for (const char* global : {"strength", "dexterity", "knowledge", "perception", "charisma", "allies",
                                   "status_ghastlypresence", "status_swollenjoint", "upgrade_defthandling"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("item_eq_name", ZVString("knife"));
        play.SetGlobal("item_eq_time", ZVRValue(100));
        play.SetGlobal("item_eq_boost", ZVString("str"));
        play.SetGlobal("item_eq_firearm", ZVArray({0, 0}));
        play.SetGlobal("spelleffect_teeth", ZVRValue(false));
        play.SetGlobal("item_acc_name", ZVString(""));
        encounter = Encounter(1);
        ASSERT_NE(encounter, nullptr);
    }
    // The codes a press of `cell` queues with the list `style` shown, from an empty bar.
    std::vector<std::string> Press(int style, const char* cell) {
        Run(vql_Script_combatsequence_clear, encounter);
        play.SetVar(encounter, "style", ZVRValue(style));
        play.SetVar(encounter, "thing_pressed", ZVString(cell));
        Run(vql_Script_combat_clickactions, encounter);
        return Queued();
    }
    std::vector<std::string> Load(const std::vector<const char*>& codes) {
        Run(vql_Script_combatsequence_clear, encounter);
        for (const char* code : codes) Run(vql_Script_combat_loadactions, encounter, {ZVString(code)});
        return Queued();
    }
    std::vector<std::string> Queued() {
        std::vector<std::string> codes;
        for (int k = 1; k < Var(encounter, "slot_now"); ++k)
            codes.push_back(Text(ZVVar(encounter, g_VAR_slot)[k][1]));
        return codes;
    }
    double Cost(int k) { return Number(ZVVar(encounter, g_VAR_slot)[k][0]); }
    using Codes = std::vector<std::string>;

    CInstance* encounter = nullptr;
};

TEST_F(CombatInputTest, EachListPutsItsActionsOnTheWheel) {
    struct Case {
        int style;
        const char* cell;
        Codes codes;
    };
    const Case cases[] = {
        {0, "wheelup", {"ATK"}},     {0, "wheelupright", {"S.ATK"}}, {0, "wheelupleft", {"KICK"}},
        {0, "wheelleft", {"PREP"}},  {0, "wheeldown", {"+"}},        {1, "wheelup", {"IMPROV"}},
        {1, "wheelright", {"CMB"}},  {1, "wheelupright", {"EYE"}},   {2, "wheelup", {"ESCAPE"}},
        {2, "wheelleft", {"DODGE"}}, {2, "wheelright", {"BRACE"}},   {2, "wheelupright", {"MED"}},
        {3, "wheelup", {"BOW"}},     {3, "wheelupleft", {"CLAP"}},   {3, "wheelupright", {"PRAY"}},
        {3, "wheeldownleft", {}},    {0, "wheelupleftleft", {}},     {1, "wheeldown", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Press(c.style, c.cell), c.codes) << c.style << " " << c.cell;
        EXPECT_EQ(Text(play.Var(encounter, "thing_pressed")), "") << "the press is taken";
    }
    // Costs: the weapon attack at the tooltip's time, the kick at 55 offensive units.
    play.SetVar(encounter, "attack_timer", ZVRValue(88));
    play.SetVar(encounter, "action_offensive", ZVRValue(1.1));
    Press(0, "wheelup");
    EXPECT_EQ(Cost(1), 88);
    Press(0, "wheelupleft");
    EXPECT_DOUBLE_EQ(Cost(1), 60.5);
}

// Against a ghost without the crucifix the blows give way to the ghost actions, and the other way
// round with it.
TEST_F(CombatInputTest, AGhostTakesTheCrucifixOrTheSpirit) {
    play.SetVar(encounter, "enemy_type", ZVString("ghost"));
    play.SetGlobal("funds", ZVRValue(3));
    EXPECT_EQ(Press(0, "wheelup"), Codes{});
    EXPECT_EQ(Press(0, "wheelupleft"), Codes{});
    EXPECT_EQ(Press(3, "wheeldownleft"), Codes{"SEVER"});
    EXPECT_EQ(Press(3, "wheelleft"), Codes{"OFFERING"});
    play.SetGlobal("item_eq_name", ZVString("No Weapon"));
    EXPECT_EQ(Press(3, "wheeldownleft"), Codes{"SVR KICK"});
    play.SetGlobal("item_eq_name", ZVString("knife"));
    play.SetGlobal("item_acc_name", ZVRValue(ZVVar(transl, g_VAR_trnsl_bronzecrucifix)[0]));
    EXPECT_EQ(Press(0, "wheelup"), Codes{"ATK"});
    EXPECT_EQ(Press(3, "wheeldownleft"), Codes{});
}

TEST_F(CombatInputTest, TheTutorialAndTheGhastlyPresenceCloseActions) {
    play.SetVar(encounter, "combat_tutorial", ZVRValue(1));
    EXPECT_EQ(Press(0, "wheelup"), Codes{});
    EXPECT_EQ(Press(0, "wheeldown"), Codes{});
    EXPECT_EQ(Press(0, "wheelupleft"), Codes{"KICK"});
    EXPECT_EQ(Press(1, "wheelup"), Codes{"IMPROV"});
    EXPECT_EQ(Var(encounter, "tutorial_improv"), 1);
    play.SetVar(encounter, "combat_tutorial", ZVRValue(0));
    play.SetGlobal("status_ghastlypresence", ZVRValue(1));
    EXPECT_EQ(Press(0, "wheelupleft"), Codes{});
    EXPECT_NE(play.Console().find("massiv 0/enemy_canattack 1/has_ghastly 1"), std::string::npos);
    EXPECT_EQ(Press(0, "wheelleft"), Codes{"PREP"});
    EXPECT_EQ(Press(1, "wheelup"), Codes{"IMPROV"});
    EXPECT_EQ(Var(encounter, "tutorial_improv"), 0) << "not counted under the presence";
}

TEST_F(CombatInputTest, RunningIsForbiddenByTheEnemyTheOldGodOrAJoint) {
    struct Case {
        bool canRun;
        int god;
        int joint;
        Codes codes;
    };
    const Case cases[] = {{true, 0, 0, {"ESCAPE"}}, {false, 0, 0, {}}, {true, 6, 0, {}}, {true, 0, 1, {}}};
    for (const Case& c : cases) {
        play.SetVar(encounter, "can_run", ZVRValue(c.canRun));
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("status_swollenjoint", ZVRValue(c.joint));
        EXPECT_EQ(Press(2, "wheelup"), c.codes) << c.canRun << " " << c.god << " " << c.joint;
        EXPECT_EQ(Load({"ESCAPE"}), c.codes);
    }
}

// A saved bar is replayed with today's rules: what is no longer available or no longer fits is
// dropped, and the replay goes on with the next entry.
TEST_F(CombatInputTest, ASavedBarIsReplayedWithTodaysRules) {
    play.SetGlobal("strength", ZVRValue(4));
    EXPECT_EQ(Load({"ATK", "S.ATK", "", "NO SUCH", "CLAP"}), (Codes{"ATK", "CLAP"}))
        << "88 + 134 do not fit together";
    EXPECT_EQ(Cost(1), 88);
    EXPECT_EQ(Load({"S.ATK"}), Codes{"S.ATK"});
    EXPECT_EQ(Cost(1), 134);
    // A firearm with deft handling, boosted by dexterity.
    play.SetGlobal("item_eq_boost", ZVString("dex"));
    play.SetGlobal("dexterity", ZVRValue(3));
    play.SetGlobal("item_eq_firearm", ZVArray({1, 4}));
    play.SetGlobal("upgrade_defthandling", ZVRValue(1));
    Load({"ATK"});
    EXPECT_EQ(Cost(1), 71);
    Load({"S.ATK"});
    EXPECT_EQ(Cost(1), 108);
    // Without a weapon only the kick of the blows is restored.
    play.SetGlobal("item_eq_name", ZVString("No Weapon"));
    EXPECT_EQ(Load({"ATK", "S.ATK", "SEVER", "KICK"}), Codes{"KICK"});
    // Codes only the wheel knows are dropped.
    EXPECT_EQ(Load({"EYE", "PROTECT SHIRO", "ATK.TEACHER"}), Codes{});
    // A kick that no longer fits still counts for the tutorial.
    Run(vql_Script_combatsequence_clear, encounter);
    play.SetVar(encounter, "slot_taken", ZVRValue(190));
    Run(vql_Script_combat_loadactions, encounter, {ZVString("KICK")});
    EXPECT_EQ(Var(encounter, "tutorial_kick"), 1);
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
    // The boost writes its line even when it is refused.
    play.SetVar(encounter, "combat_tutorial", ZVRValue(1));
    EXPECT_EQ(Load({"+"}), Codes{});
    EXPECT_NE(play.Console().find("canattack 1: 1 /hascross 1: 1 /ghastly 0: 0"), std::string::npos);
}

TEST_F(CombatInputTest, TheEvilFightOffersItsBargainsAsItProgresses) {
    play.SetVar(encounter, "enemy_normal", ZVRValue(false));
    play.SetVar(encounter, "something_progressa", ZVRValue(0));
    play.SetVar(encounter, "something_progressb", ZVRValue(0));
    const std::vector<const char*> all = {"EVIL_STAMINA1", "EVIL_STAMINA2", "EVIL_STAMINA3",  "EVIL_REASON1",
                                          "EVIL_REASON2",  "EVIL_REASON3",  "EVIL_ENCOUNTER", "ATK"};
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {2, 2}};
    for (const Case& c : cases) {
        play.SetVar(encounter, "something_progressa", ZVRValue(c.a));
        play.SetVar(encounter, "something_progressb", ZVRValue(c.b));
        Codes loaded;
        for (const char* code : all) {
            Codes one = Load({code});
            loaded.insert(loaded.end(), one.begin(), one.end());
        }
        // The stamina and the reason side each open by their own counter; the encounter needs more than 3.
        size_t stamina = 0, reason = 0;
        for (const std::string& code : loaded) {
            stamina += code.rfind("EVIL_STAMINA", 0) == 0;
            reason += code.rfind("EVIL_REASON", 0) == 0;
        }
        EXPECT_EQ(stamina, static_cast<size_t>(1 + (c.a > 0) + (c.a > 1))) << c.a << " " << c.b;
        EXPECT_EQ(reason, static_cast<size_t>(1 + (c.b > 0) + (c.b > 1))) << c.a << " " << c.b;
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "EVIL_ENCOUNTER"), c.a + c.b > 3 ? 1 : 0);
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "ATK"), 0);
    }
}

}  // namespace
