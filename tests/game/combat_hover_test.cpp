// The combat screen's tooltips as the pointer finds them while a turn is planned: the "retarget"
// button, the style buttons, the enemy's statistics and every layout of the wheel, with the edges
// of a wheel cell and the gamepad's pointer. A cell's tooltip reads as the description of the code
// the cell asks for.
#include <functional>
#include <iterator>
#include <vector>

#include "tests/game/combat_screen.h"

namespace {

// The middle of wheel cell (column, row).
std::pair<int32_t, int32_t> Cell(int32_t column, int32_t row) {
    return {452 + 21 * column, 215 + 21 * row};
}

class CombatHoverTest : public CombatScreenTest {
protected:
    void SetUp() override {
        CombatScreenTest::SetUp();
        encounter = Fighting(1);
        ASSERT_NE(encounter, nullptr);
        Frame();
        idle = Reading("NOTHING");
    }
    std::string Tooltip(const char* variable) const { return Text(play.Var(encounter, variable)); }
    std::string Label(int i) { return Entry("combat_new", i); }
    // What the tooltip reads for a code: the description written for it, with what the
    // description writes put back as it was.
    std::string Reading(const std::string& code) {
        const char* written[] = {"shown", "shown_double", "shown_jp", "attack_timer"};
        std::vector<ZVRValue> kept;
        for (const char* var : written) kept.push_back(play.Var(encounter, var));
        ZVRValue bonus = ZVVar(encounter, g_VAR_extra_damage)[1];
        play.SetVar(encounter, "shown", ZVString("<no description>"));
        Run(vql_Script_newcombat_movedesc, encounter, {ZVString(code.c_str())});
        std::string reading = Tooltip("shown");
        for (size_t i = 0; i < std::size(written); ++i) play.SetVar(encounter, written[i], kept[i]);
        ZVVar(encounter, g_VAR_extra_damage)[1] = bonus;
        return reading;
    }

    // Everything a layout looks at, as an ordinary fight with a knife in hand leaves it.
    void Plain() {
        for (const char* global :
             {"allies", "spelleffect_teeth", "status_ghastlypresence", "status_swollenjoint", "chosen_god",
              "funds", "paxdemo", "sidequest", "language"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("item_eq_name", ZVString("knife"));
        play.SetGlobal("item_eq_firearm", ZVArray({0, 0}));
        play.SetGlobal("item_acc_name", ZVString(""));
        play.SetGlobal("mystery_trigger", ZVArray({0, 0, 0, 0}));
        play.SetGlobal("device", ZVRValue(99));
        ZVVar(encounter, g_VAR_combat_specialmoves) = ZVArray({0, 0});
        for (const char* var : {"style", "combat_tutorial", "something_progressa", "something_progressb"})
            play.SetVar(encounter, var, ZVRValue(0));
        for (const char* var : {"enemy_normal", "can_run"}) play.SetVar(encounter, var, ZVRValue(true));
        for (const char* var : {"custom", "desperate_check", "second_enemy", "turn_active"})
            play.SetVar(encounter, var, ZVRValue(false));
        play.SetVar(encounter, "enemy_type", ZVString("human"));
        play.SetVar(encounter, "my_number", ZVRValue(1));
        play.SetVar(encounter, "my_card", Record("e01"));
        play.SetVar(encounter, "enemy_name", ZVString("Ann"));
        play.SetVar(encounter, "my_background", ZVRValue(1));
    }

    CInstance* encounter = nullptr;
    std::string idle;
};

// The hover test's cell: edges excluded, the gap between cells in none, the special column to the
// left; a cell of another style never answers.
TEST_F(CombatHoverTest, AWheelCellIsInsideItsEdgesAndOfItsStyle) {
    Plain();
    struct Case {
        int32_t x, y;
        const char* code;
    };
    const Case offensive[] = {
        {444, 215, "NOTHING"}, {445, 215, "KICK"},          {460, 215, "KICK"},    {461, 215, "NOTHING"},
        {463, 215, "NOTHING"}, {466, 215, "WEAPON ATTACK"}, {452, 207, "NOTHING"}, {452, 208, "KICK"},
        {452, 223, "KICK"},    {452, 224, "NOTHING"},       {473, 236, "NOTHING"},  // the centre has no
                                                                                    // action
    };
    for (const Case& c : offensive) {
        Hover(c.x, c.y);
        EXPECT_EQ(Tooltip("shown"), Reading(c.code)) << c.x << "," << c.y;
    }
    // The special column, one cell to the left.
    ZVVar(encounter, g_VAR_combat_specialmoves)[1] = 4;
    const Case special[] = {{423, 215, "NOTHING"},
                            {424, 215, "ATTACK THE TEACHER"},
                            {439, 215, "ATTACK THE TEACHER"},
                            {440, 215, "NOTHING"}};
    for (const Case& c : special) {
        Hover(c.x, c.y);
        EXPECT_EQ(Tooltip("shown"), Reading(c.code)) << c.x << "," << c.y;
    }
    // The defensive style over the offensive kick's cell: that cell is nothing there.
    ZVVar(encounter, g_VAR_combat_specialmoves)[1] = 0;
    play.SetVar(encounter, "style", ZVRValue(2));
    Hover(452, 215);
    EXPECT_EQ(Tooltip("shown"), idle);
}

// With a gamepad the cursor object's pointer counts and the mouse does not.
TEST_F(CombatHoverTest, TheGamepadsPointerTakesTheMousesPlace) {
    Plain();
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    play.SetGlobal("device", ZVRValue(0));
    play.SetVar(cursor, "offset_x", ZVRValue(Cell(0, 1).first));
    play.SetVar(cursor, "offset_y", ZVRValue(Cell(0, 1).second));
    Hover(Cell(0, 0).first, Cell(0, 0).second);
    EXPECT_EQ(Tooltip("shown"), Reading("PREPARE ATTACK"));
    play.SetVar(cursor, "offset_x", ZVRValue(5));
    Hover(Cell(0, 0).first, Cell(0, 0).second);
    EXPECT_EQ(Tooltip("shown"), idle);
    play.SetGlobal("device", ZVRValue(99));
}

// The areas tested before the wheel: "retarget" with two enemies, the style buttons with their time
// factors (narrowed in the tutorial's first stage), and the enemy's statistics.
TEST_F(CombatHoverTest, TheButtonsAndStatisticsComeBeforeTheWheel) {
    Plain();
    Hover(600, 100);
    EXPECT_EQ(Tooltip("shown"), idle);
    EXPECT_EQ(Tooltip("shown_double"), "");
    EXPECT_EQ(drawn->TextAt(9, 200), idle) << "the turn display draws the tooltip";

    Hover(390, 263);  // retarget, one enemy
    EXPECT_EQ(Tooltip("shown"), idle);
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(5));
    Hover(390, 263);
    EXPECT_EQ(Tooltip("shown_double"), Label(30));
    EXPECT_EQ(Tooltip("shown"), Label(31));
    EXPECT_EQ(drawn->TextAt(10, 200), Label(30));

    // A style's tooltip replaces the main text only; its last line is the combat texts' row 10 in
    // the language shown.
    auto styleText = [&](int style, const std::string& factor, const std::string& sign) {
        std::string row10 =
            Text(Run(vql_Script_scrScript, encounter, {ZVRValue(10), play.Global("LOC_cbt")}));
        return Label(4 + style) + "#[" + Label(8) + ": " + factor + sign + "]\r\n" + row10;
    };
    play.SetVar(encounter, "action_offensive", ZVRValue(1));
    play.SetVar(encounter, "action_spiritual", ZVRValue(2));
    Hover(320, 218);
    EXPECT_EQ(Tooltip("shown"), styleText(0, "1", "x"));
    EXPECT_EQ(Tooltip("shown_double"), Label(30)) << "kept from the retarget tooltip";
    play.SetGlobal("language", ZVRValue(1));
    Hover(339, 237);
    EXPECT_EQ(Tooltip("shown"), styleText(3, "2", "倍"));
    play.SetGlobal("language", ZVRValue(0));

    struct Case {
        double tutorial;
        int32_t x, y;
        bool styleText;
    };
    const Case tutorial[] = {{1, 320, 218, true},  {1, 339, 218, false}, {1, 320, 237, false},
                             {1, 339, 237, false}, {2, 339, 218, true},  {2, 339, 237, true}};
    for (const Case& c : tutorial) {
        play.SetVar(encounter, "combat_tutorial", ZVRValue(c.tutorial));
        Hover(c.x, c.y);
        EXPECT_EQ(Tooltip("shown").find("#[") != std::string::npos, c.styleText)
            << c.tutorial << " " << c.x << "," << c.y;
    }
    play.SetVar(encounter, "combat_tutorial", ZVRValue(0));

    // The statistics, each with its own description.
    const std::pair<int32_t, const char*> statistics[] = {
        {36, "enemy's health"}, {57, "enemy's damage"}, {78, "enemy's power"}};
    for (auto [y, code] : statistics) {
        Hover(20, y);
        EXPECT_EQ(Tooltip("shown"), Reading(code)) << y;
    }
}

// Every layout of the wheel, by the situation the fight is in: the offered code for the pointer
// over a cell.
TEST_F(CombatHoverTest, TheWheelsLayoutsOfferTheirActions) {
    using Setting = std::function<void()>;
    auto global = [&](const char* name, ZVRValue value) {
        return [this, name, value] { play.SetGlobal(name, value); };
    };
    auto var = [&](const char* name, ZVRValue value) {
        return [this, name, value] { play.SetVar(encounter, name, value); };
    };
    auto moves = [&](double a, double b) {
        return [this, a, b] { ZVVar(encounter, g_VAR_combat_specialmoves) = ZVArray({a, b}); };
    };
    auto both = [](Setting a, Setting b) {
        return [a, b] {
            a();
            b();
        };
    };
    const Setting none = [] {};
    const std::string gardener = Entry("e62_setup", 0);
    const Setting progress =
        both(var("something_progressa", ZVRValue(2)), var("something_progressb", ZVRValue(2)));
    const Setting ghost = var("enemy_type", ZVString("ghost"));
    const Setting unarmed = global("item_eq_name", ZVString("No Weapon"));
    // Arrays are made when the case runs (the collector does not know the table).
    // The gardener's fight at the minivan, as its Create leaves it.
    const Setting atTheMinivan = [this, gardener] {
        play.SetVar(encounter, "enemy_name", ZVString(gardener));
        play.SetVar(encounter, "my_background", ZVRValue(30));
        play.SetVar(encounter, "broken", ZVRValue(false));
    };
    // A custom enemy, its pictures' switch far off.
    const Setting custom = [this] {
        play.SetVar(encounter, "custom", ZVRValue(true));
        play.SetVar(encounter, "numb", ZVRValue(0));
        play.SetVar(encounter, "custom_fanevent",
                    ZVArray({ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100000})}));
    };
    // The old man's fight, with neither of his guests' family at hand.
    const Setting oldMan = [this] {
        play.SetVar(encounter, "enemy_name", Record("e58_setup")[0]);
        play.SetGlobal("q18family_member", ZVArray({ZVArray({0, 0}), ZVArray({0, 0}), ZVArray({0, 0})}));
    };
    const Setting firearm = [this] { play.SetGlobal("item_eq_firearm", ZVArray({1, 0})); };
    const Setting dude = [this] {
        play.SetVar(encounter, "my_card", Record("e87"));
        play.SetGlobal("mystery_trigger", ZVArray({0, 0, 1, 0}));
    };
    struct Case {
        const char* what;
        int style;
        Setting set;
        int32_t column, row;
        const char* code;
    };
    const Case cases[] = {
        // The progress wheel of an encounter that is no ordinary fight.
        {"progress", 0, var("enemy_normal", ZVRValue(false)), 0, 0, "EVIL_STAMINA1"},
        {"progress", 0, var("enemy_normal", ZVRValue(false)), 2, 0, "EVIL_REASON1"},
        {"progress", 0, var("enemy_normal", ZVRValue(false)), 0, 1, "NOTHING"},
        {"progress", 0, var("enemy_normal", ZVRValue(false)), 1, 0, "NOTHING"},
        {"progress 2+2", 0, both(var("enemy_normal", ZVRValue(false)), progress), 0, 1, "EVIL_STAMINA2"},
        {"progress 2+2", 0, both(var("enemy_normal", ZVRValue(false)), progress), 2, 2, "EVIL_REASON3"},
        {"progress 2+2", 0, both(var("enemy_normal", ZVRValue(false)), progress), 1, 0, "EVIL_ENCOUNTER"},
        // The offensive style of an ordinary fight.
        {"plain", 0, none, 0, 0, "KICK"},
        {"plain", 0, none, 1, 0, "WEAPON ATTACK"},
        {"plain", 0, none, 2, 0, "STRONG ATTACK"},
        {"plain", 0, none, 1, 2, "BOOST"},
        {"plain", 0, none, 0, 1, "PREPARE ATTACK"},
        {"plain", 0, none, 2, 1, "NEEDS FIREARM"},
        {"plain", 0, none, 2, 2, "NOTHING"},
        {"plain", 0, none, 0, 2, "NOTHING"},
        {"unarmed", 0, unarmed, 1, 0, "NEEDS WEAPON"},
        {"unarmed", 0, unarmed, 2, 0, "NEEDS WEAPON"},
        {"firearm", 0, firearm, 2, 1, "FIRE WEAPON"},
        {"teeth", 0, global("spelleffect_teeth", ZVRValue(true)), 2, 2, "TEETH"},
        {"ghastly", 0, global("status_ghastlypresence", ZVRValue(1)), 0, 0, "GHASTLY"},
        {"ghastly", 0, global("status_ghastlypresence", ZVRValue(1)), 2, 0, "GHASTLY"},
        {"ghastly", 0, global("status_ghastlypresence", ZVRValue(1)), 0, 1, "GHASTLY"},
        {"tutorial 1", 0, var("combat_tutorial", ZVRValue(1)), 0, 0, "KICK"},
        {"tutorial 1", 0, var("combat_tutorial", ZVRValue(1)), 1, 0, "NOTHING"},
        {"tutorial 1", 0, var("combat_tutorial", ZVRValue(1)), 0, 1, "NOTHING"},
        {"tutorial 2", 0, var("combat_tutorial", ZVRValue(2)), 1, 0, "WEAPON ATTACK"},
        {"ally", 0, global("allies", ZVRValue(1)), 0, 2, "ALLY_ATTACK"},
        {"teacher", 0, moves(0, 4), 0, 0, "ENEMY MASSIVE"},
        {"teacher", 0, moves(0, 4), 2, 0, "ENEMY MASSIVE"},
        {"teacher", 0, moves(0, 4), -1, 0, "ATTACK THE TEACHER"},
        {"patient", 0, moves(4, 0), -1, 0, "UNPLUG"},
        {"sacrifice", 0, both(moves(2, 0), global("allies", ZVRValue(1))), -1, 0, "SACRIFICE ALLY"},
        {"sacrifice", 0, moves(2, 0), -1, 0, "NEEDS ALLY"},
        {"sacrifice", 0, moves(2, 0), -1, 1, "SPECIALRUN"},
        {"priest", 0, moves(0, 3), -1, 0, "PRIEST"},
        {"priest", 0, moves(0, 3), -1, 1, "SPECIALRUN"},
        {"priest", 0, moves(0, 3), 0, 0, "ENEMY MASSIVE"},
        {"enemy 75", 0, both(moves(0, 3), var("my_number", ZVRValue(75))), -1, 0, "NOTHING"},
        {"enemy 75", 0, both(moves(0, 3), var("my_number", ZVRValue(75))), -1, 1, "SPECIALRUN"},
        {"enemy 75", 0, both(moves(0, 3), var("my_number", ZVRValue(75))), 0, 0, "KICK"},
        {"dude", 0, dude, -1, 0, "DUDE1"},
        {"dude", 0, dude, -1, 1, "NOTHING"},
        {"dude", 0, dude, -1, 2, "DUDE3"},
        {"gardener", 0, atTheMinivan, -1, 1, "BREAK IN CAR"},
        {"gardener", 0, atTheMinivan, -1, 0, "NOTHING"},
        {"gardener, axe", 0, both(atTheMinivan, global("item_eq_name", Record("trnsl_fireaxe")[0])), -1, 0,
         "AXEPLANTS"},
        {"old man", 0, oldMan, -1, 0, "SACRIFICE GUEST"},
        // The escort.
        {"escort", 1, moves(5, 0), 0, 0, "SHIROPROTECT"},
        {"escort", 1, moves(5, 0), 1, 0, "SHIROCONTINUE"},
        {"escort", 1, moves(5, 0), 0, 2, "NOTHING"},
        {"escort, side quest", 1, both(moves(5, 0), global("sidequest", ZVRValue(1))), 0, 2, "SHIROWHATS"},
        {"escort", 1, moves(5, 0), 1, 2, "NEEDAXE"},
        {"escort, axe", 1, both(moves(5, 0), global("item_eq_name", Record("trnsl_fireaxe")[0])), 1, 2,
         "AXEPLANTS"},
        // A ghost without the crucifix: the whole grid but its centre.
        {"ghost", 0, ghost, 0, 0, "GHOST ATTACK"},
        {"ghost", 0, ghost, 2, 2, "GHOST ATTACK"},
        {"ghost", 0, both(ghost, global("allies", ZVRValue(2))), 0, 2, "GHOST ATTACK"},
        {"ghost", 0, ghost, 1, 1, "NOTHING"},
        {"ghost", 0, ghost, -1, 0, "NOTHING"},
        {"ghost, crucifix", 0, both(ghost, global("item_acc_name", Record("trnsl_bronzecrucifix")[0])), 0, 0,
         "KICK"},
        // Support.
        {"support", 1, none, 0, 1, "NEEDS ALLY"},
        {"support", 1, global("allies", ZVRValue(1)), 0, 1, "ALLY DISTRACT"},
        {"support", 1, none, 0, 0, "NOTHING"},
        {"support, camera", 1, global("item_acc_name", Record("trnsl_camera")[0]), 0, 0, "FLASH"},
        {"support", 1, none, 1, 0, "IMPROVISED WEAPON"},
        {"support", 1, none, 2, 0, "ASSESS"},
        {"support, custom", 1, custom, 2, 0, "NOTHING"},
        {"support, demo", 1, global("paxdemo", ZVRValue(1)), 2, 0, "NOTHING"},
        {"support", 1, none, 2, 1, "COMBAT SKILL"},
        {"support", 1, none, 1, 2, "DESPERATE FAIL"},
        {"support", 1, var("desperate_check", ZVRValue(true)), 1, 2, "DESPERATE STRUGGLE"},
        // Defence.
        {"defence", 2, none, 1, 0, "RUN"},
        {"defence, old god 6", 2, global("chosen_god", ZVRValue(6)), 1, 0, "RUN ATORASU"},
        {"defence, old god 6, joint", 2,
         both(global("chosen_god", ZVRValue(6)), global("status_swollenjoint", ZVRValue(1))), 1, 0,
         "RUN ATORASU"},
        {"defence, joint", 2, global("status_swollenjoint", ZVRValue(1)), 1, 0, "CAN'T RUN"},
        {"defence, no running", 2, var("can_run", ZVRValue(false)), 1, 0, "CAN'T RUN"},
        {"defence, no running, old god 6", 2,
         both(var("can_run", ZVRValue(false)), global("chosen_god", ZVRValue(6))), 1, 0, "CAN'T RUN"},
        {"defence", 2, none, 0, 1, "DODGE"},
        {"defence", 2, none, 2, 1, "BRACE FOR IMPACT"},
        {"defence, manhole", 2, moves(1, 0), -1, 1, "MANHOLE WITHOUT CROWBAR"},
        {"defence, manhole, crowbar", 2,
         both(moves(1, 0), global("item_eq_name", Record("trnsl_crowbar")[0])), -1, 1,
         "MANHOLE WITH CROWBAR"},
        {"defence, janitor", 2, moves(0, 1), -1, 0, "JANITOR BURN"},
        // The spirit.
        {"spirit, rambler", 3, moves(3, 0), -1, 0, "RAMBLING"},
        {"spirit", 3, none, 0, 0, "CLAP"},
        {"spirit", 3, none, 1, 0, "BOW"},
        {"spirit", 3, none, 2, 0, "PRAY"},
        {"spirit", 3, none, 0, 1, "NOTHING"},
        {"spirit, ghost", 3, ghost, 0, 1, "NO CASH"},
        {"spirit, ghost, funds", 3, both(ghost, global("funds", ZVRValue(5))), 0, 1, "OFFERING"},
        {"spirit, ghost", 3, ghost, 0, 2, "SEVER"},
        {"spirit, ghost, unarmed", 3, both(ghost, unarmed), 0, 2, "SVR KICK"},
    };
    for (const Case& c : cases) {
        Plain();
        play.SetVar(encounter, "style", ZVRValue(c.style));
        c.set();
        auto [x, y] = Cell(c.column, c.row);
        Hover(x, y);
        EXPECT_EQ(Tooltip("shown"), Reading(c.code))
            << c.what << " style " << c.style << " cell " << c.column << "," << c.row;
    }
}

// Meditation has a rectangle of its own in the defensive style, over the spiritual prayer's cell.
TEST_F(CombatHoverTest, MeditationIsOnlyOfTheDefensiveStyle) {
    struct Case {
        int style;
        const char* code;
    };
    for (const Case& c :
         {Case{2, "MEDITATE"}, Case{3, "PRAY"}, Case{1, "ASSESS"}, Case{0, "STRONG ATTACK"}}) {
        Plain();
        play.SetVar(encounter, "style", ZVRValue(c.style));
        Hover(497, 214);
        EXPECT_EQ(Tooltip("shown"), Reading(c.code)) << c.style;
    }
}

// Texts stay while the pointer rests where the escort's empty code is asked for, and while a turn
// plays out; the idle text comes back over nothing.
TEST_F(CombatHoverTest, TheTooltipStaysUntilAnotherIsWritten) {
    Plain();
    play.SetVar(encounter, "style", ZVRValue(1));
    ZVVar(encounter, g_VAR_combat_specialmoves)[0] = 5;
    Hover(Cell(0, 0).first, Cell(0, 0).second);
    const std::string protect = Reading("SHIROPROTECT");
    EXPECT_EQ(Tooltip("shown"), protect);
    for (auto [column, row] : {std::pair{2, 1}, std::pair{2, 2}}) {
        Hover(Cell(column, row).first, Cell(column, row).second);
        EXPECT_EQ(Tooltip("shown"), protect) << column << "," << row;
    }
    Hover(600, 100);
    EXPECT_EQ(Tooltip("shown"),
              Text(Run(vql_Script_scrScript, encounter, {ZVRValue(71), play.Global("LOC_cbt")})))
        << "the escort's own idle text";

    play.SetVar(encounter, "style", ZVRValue(0));
    ZVVar(encounter, g_VAR_combat_specialmoves)[0] = 0;
    Hover(Cell(0, 0).first, Cell(0, 0).second);
    const std::string kick = Reading("KICK");
    EXPECT_EQ(Tooltip("shown"), kick);
    play.SetVar(encounter, "turn_active", ZVRValue(true));
    Hover(600, 100);
    EXPECT_EQ(Tooltip("shown"), kick);
    EXPECT_EQ(drawn->TextAt(9, 200), kick) << "still drawn while the turn plays";
}

// The special column of the gardener's and the old man's fights asks only for what such a fight
// has: the minivan stands whole from the fight's own set-up, and without mystery 18's guests' table
// (another fight with the old man's name, such as a custom enemy's) no guest is offered.
TEST_F(CombatHoverTest, TheSpecialColumnReadsOnlyWhatTheFightSetUp) {
    const auto [x, y] = Cell(-1, 0);
    Plain();
    play.SetVar(encounter, "enemy_name", Record("e58_setup")[0]);
    ASSERT_EQ(Number(CallBuiltinKept("variable_global_exists", {ZVString("q18family_member")})), 0)
        << "no mystery 18 in this run";
    Hover(x, y);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_EQ(Tooltip("shown"), Reading("SACRIFICE GUEST"));
    // The guest's icon stands in the special column only while the mystery's table holds a guest.
    const int32_t iconX = ZVInt(play.Var(encounter, "bxa")) - 21, iconY = ZVInt(play.Var(encounter, "bya"));
    Frame();
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_NE(Shown(iconX, iconY), (Placeholder{25, 3}));
    play.SetGlobal("q18family_member", ZVArray({ZVArray({0, 0}), ZVArray({0, true}), ZVArray({0, false})}));
    Frame();
    EXPECT_EQ(Shown(iconX, iconY), (Placeholder{25, 3}));

    Plain();
    play.SetVar(encounter, "enemy_name", ZVString(Entry("e62_setup", 0)));
    play.SetVar(encounter, "my_background", ZVRValue(30));
    Hover(Cell(-1, 1).first, Cell(-1, 1).second);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_EQ(Tooltip("shown"), Reading("BREAK IN CAR"));
}

}  // namespace
