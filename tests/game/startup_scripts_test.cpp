// The start-up hooks' globals and the legacy object depth table, on the booted game.
#include "game/game.h"
#include "game/startup/startup.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_conversions.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

namespace {

// Runs the depth script the way game code would call it, with the global object as both self and
// other. The arguments go in as an array of pointers, so the argument value must outlive the call;
// the answer comes back through the result reference.
double DepthOf(double object) {
    ZVRValue result;
    ZVRValue argument(object);
    ZVRValue* args[] = {&argument};
    vql_Script_object_get_depth(g_GlobalObjects.global, g_GlobalObjects.global, result, 1, args);
    return Number(result);
}

// The kind is tested first, so the callable check only runs on a struct; a number or an undefined
// value gives false at once.
bool IsMethod(RValue value) {
    return value.Kind() == VALUE_STRUCT && JS_IsCallable(&value);
}
}  // namespace

using StartupScriptsTest = BootedGameTest;

TEST_F(StartupScriptsTest, TheHooksLeaveParticleSlotsAndTheThreeDepthArrays) {
    BootToMenu();
    for (const char* name : {"__part_emit", "__part_type"}) {
        RValue slots = play.Global(name);
        ASSERT_EQ(Length(slots), 16) << name;
        for (int i = 0; i < 16; ++i) EXPECT_EQ(Number(play.GlobalAt(name, i)), -1) << name << " " << i;
    }
    EXPECT_EQ(Length(play.Global("__objectDepths")), 512);
    EXPECT_EQ(Length(play.Global("__objectNames")), 512);
    // These two slots hold the number 0 where a name would stand, so the kind is checked as well
    // as the value.
    for (int slot : {162, 477}) {
        EXPECT_EQ(play.GlobalAt("__objectNames", slot).Kind(), VALUE_NUMBER) << slot;
        EXPECT_EQ(Number(play.GlobalAt("__objectNames", slot)), 0) << slot;
        EXPECT_EQ(Number(play.GlobalAt("__objectDepths", slot)), 0) << slot;
    }
    // A slot is a position in the table, not an object index: there are 512 slots, while object
    // numbers run past that, such as 879.
    EXPECT_EQ(Number(play.GlobalAt("__objectDepths", 495)), -999999) << "overload's slot";
}

TEST_F(StartupScriptsTest, ObjectDepthsComeFromTheTableByNameAndZeroElsewhere) {
    BootToMenu();
    struct Case {
        double object;
        double depth;
    };
    // The indices -1 and 100000 fall outside the bound array on either side, and must give 0 like
    // an object without a table depth.
    const Case cases[] = {
        {game_objects::overload, -999999},
        {876 /* o_cursor */, -199999},
        {game_objects::underload, 99},
        {197 /* mac_town */, 5},
        {game_objects::o_curtain_big, -10},
        {game_objects::omenu_front, -2},
        {879 /* obj_clickable */, 0},
        {-1, 0},
        {100000, 0},
        {game_objects::oGod_console, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DepthOf(c.object), c.depth) << c.object;
    // The bound array ends at the highest object index the table names.
    int32_t length = Length(play.Global("__objectID2Depth"));
    // A length of n makes n - 1 the last index, so it must exceed overload's index; 898 allows 897
    // at most.
    EXPECT_GT(length, game_objects::overload);
    EXPECT_LE(length, 898);
}

TEST_F(StartupScriptsTest, LegacyCreationUsesTheTableDepth) {
    BootToMenu();
    ZVRValue result;
    ZVRValue x(0), y(0), object(game_objects::o_curtain_big);
    ZVRValue* args[] = {&x, &y, &object};
    // Counted first, so curtains already present after the boot do not upset the check.
    size_t before = play.Instances(game_objects::o_curtain_big).size();
    vql_Script_instance_create(g_GlobalObjects.global, g_GlobalObjects.global, result, 3, args);
    std::vector<CInstance*> curtains = play.Instances(game_objects::o_curtain_big);
    ASSERT_EQ(curtains.size(), before + 1);
    // No depth was passed in, so -10 can only come from the lookup. The last instance listed is
    // taken as the new one.
    EXPECT_EQ(curtains.back()->i_depth, -10.0f);
}

// A definition function defines its script's global on self: the global object at start-up, an
// instance when an instance runs it.
TEST_F(StartupScriptsTest, ADefinitionFunctionDefinesTheMethodOnItsSelf) {
    BootToMenu();
    EXPECT_TRUE(IsMethod(play.Global("game_init"))) << "defined at start-up";
    CInstance* menu = play.Find(game_objects::omenu_front);
    ASSERT_NE(menu, nullptr);
    // Checked before the call, so that the method found afterwards must come from running the
    // definition on the menu.
    EXPECT_FALSE(IsMethod(play.Var(menu, "action_restart_game")));
    ZVRValue result;
    vql_GlobalScript_action_restart_game(menu, menu, result, 0, nullptr);
    EXPECT_TRUE(IsMethod(play.Var(menu, "action_restart_game")));
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
}
