// The sample of game code running against the engine, installed by the game fixture: records
// bound by name, element writes with computed indices, an event's cursor and with-loop, writes
// through an object index, every call form with its result as its argument, and error reports
// that name the C++ line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/object/event_key.h"
#include "runner/object/instance_queue.h"
#include "runner/object/instance_variables.h"
#include "runner/object/perform_event.h"
#include "tests/interface/combat_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_values.h"

namespace {

using test_values::TextOf;

// ---------------------------------------------------------------------------------------------
// The builtins the code calls, in a plain form the test can predict.

std::vector<std::string> g_debugLines;
int g_chooseLast = 0;  // choose answers its argument at this position from the end

// A string passes through unchanged and other values are formatted as numbers with %g, so 10
// becomes "10" and 12.5 becomes "12.5", without trailing zeros. %g keeps six significant digits,
// which is enough for the totals these tests use and far below the 64 characters of the buffer.
void F_String(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (args[0].Kind() == VALUE_STRING) {
        COPY_RValue(&result, &args[0]);
        return;
    }
    char text[64];
    double number = ZVGetReal(args, 0);
    snprintf(text, sizeof(text), "%g", number);
    ZVCreateString(&result, text);
}
// The argument's text is copied out before the result is written, so the call still works when
// both are the same value. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
void F_StringUpper(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string text = ZVGetString(args, 0);
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    ZVCreateString(&result, text.c_str());
}
// Counts back from the end to make the choice predictable: with three arguments and g_chooseLast
// at 0 the index is 3 - 1 - 0 = 2, the last one. g_chooseLast must stay below argc, or the index
// turns negative.
void F_Choose(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    COPY_RValue(&result, &args[argc - 1 - g_chooseLast]);
}
void F_Floor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, std::floor(ZVGetReal(args, 0)));
}
// Keeps the line in g_debugLines instead of printing it, and leaves the result as the caller
// passed it.
void F_ShowDebugMessage(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    g_debugLines.emplace_back(ZVGetString(args, 0));
}
// Anything that is not an array, or an array value with no storage behind it, counts as length 0
// rather than raising an error.
void F_ArrayLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result,
              args[0].Kind() == VALUE_ARRAY && args[0].pRefArray != nullptr ? args[0].pRefArray->length : 0);
}

// Gives each test a freshly installed game with one encounter, whose Create event has already run,
// and helpers that read its variables and run its scripts with the encounter as both self and
// other.
class CombatGameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_debugLines.clear();
        g_chooseLast = 0;
        // The order of the objects matters: their positions become the indices that the obj_
        // constants of combat_game.h repeat. choose is registered with -1 and relies on argc,
        // while the others take one argument.
        InstallGame(
            CombatGameEntry,
            {
                {"oEncounter",
                 nullptr,
                 {{EVENT_CREATE, 0, "vql_Object_oEncounter_Create_0"},
                  {EVENT_STEP, 0, "vql_Object_oEncounter_Step_0"}}},
                {"o_newgod", nullptr, {}},
                {"o_curtain_white", nullptr, {{EVENT_CREATE, 0, "vql_Object_o_curtain_white_Create_0"}}},
            },
            {
                {"string", F_String, 1},
                {"string_upper", F_StringUpper, 1},
                {"choose", F_Choose, -1},
                {"floor", F_Floor, 1},
                {"show_debug_message", F_ShowDebugMessage, 1},
                {"array_length", F_ArrayLength, 1},
            });
        // The game code uses the constants directly, so a list in another order would make it
        // address the wrong objects. A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(ObjectIndex("oEncounter"), obj_oEncounter);
        ASSERT_EQ(ObjectIndex("o_newgod"), obj_o_newgod);
        ASSERT_EQ(ObjectIndex("o_curtain_white"), obj_o_curtain_white);
        m_encounter = Create("oEncounter");
        ASSERT_NE(m_encounter, nullptr);
        // Set after the encounter is created, so every test starts with an empty log and a doom of
        // 0 whatever the Create event did to them.
        ZVGlobal(g_VAR_log_lines) = ZVArray({});
        ZVGlobal(g_VAR_doom) = 0;
    }

    static ZVRValue L(const char* text) { return ZVString(text); }
    ZVRValue Var(const SZVVar& var) { return ZVRValue(ZVVar(m_encounter, var).Get()); }
    double Number(const SZVVar& var) { return ZVReal(ZVVar(m_encounter, var)); }
    void Step() { Perform_Event(m_encounter, m_encounter, EVENT_STEP, 0); }
    // The pointers refer to the caller's argument list, which lives until the end of the calling
    // expression, so they are good for this one call only. The script's id is bound by
    // InstallGame, so this works only after SetUp.
    ZVRValue Script(const SZVScript& script, std::initializer_list<ZVRValue> args = {}) {
        std::vector<ZVRValue*> pointers;
        for (const ZVRValue& value : args) pointers.push_back(const_cast<ZVRValue*>(&value));
        ZVRValue result;
        ZVVQL_CallScriptFunction(m_encounter, m_encounter, result, static_cast<int>(pointers.size()),
                                 script.id, pointers.data());
        return result;
    }
    // A value that is not an array gives an empty list, so a comparison with expected texts fails
    // normally instead of reading a null array.
    std::vector<std::string> Texts(const ZVRValue& array) {
        std::vector<std::string> texts;
        if (array.kind != VALUE_ARRAY) return texts;
        for (int32_t i = 0; i < array.pRefArray->length; ++i)
            texts.push_back(TextOf(array.pRefArray->m_Array[i]));
        return texts;
    }

    CInstance* m_encounter = nullptr;
};

TEST_F(CombatGameTest, RecordsAreBoundByName) {
    EXPECT_EQ(g_VAR_x.id, BV_x) << "a built-in name binds to the built-in";
    EXPECT_EQ(g_VAR_alarm.id, BV_alarm);
    EXPECT_GE(g_VAR_tally.id, VARIABLE_ID_BASE);
    EXPECT_GE(g_FUNC_choose.index, 0);
    EXPECT_GE(g_Script_vql_Script_tally_add.id, SCRIPT_ID_BASE);
}

TEST_F(CombatGameTest, CreateSetsUpTheTallyAndTheCard) {
    EXPECT_EQ(Number(g_VAR_runner), 310);
    EXPECT_EQ(Var(g_VAR_turn_active).kind, VALUE_BOOL);
    ZVRValue tally = Var(g_VAR_tally);
    ASSERT_EQ(tally.kind, VALUE_ARRAY);
    EXPECT_EQ(tally.pRefArray->length, 3);
    EXPECT_EQ(TextOf(tally[2][1]), "");
    // Reads the instance's own fields, not the variables by name, to show that the event's writes
    // to x and alarm reached the built-ins.
    EXPECT_EQ(m_encounter->i_x, 10.0f);
    EXPECT_EQ(m_encounter->i_timer[0], 5);
    ZVRValue card = Var(g_VAR_card);
    ASSERT_EQ(card.kind, VALUE_STRUCT);
    EXPECT_EQ(TextOf(ZVVar(card.pObj, g_VAR_name)), "Ghoul");
    EXPECT_EQ(ZVReal(ZVVar(card.pObj, g_VAR_hp)), 12);
    EXPECT_EQ(TextOf(ZVVar(card.pObj, g_VAR_moves)[1]), "DODGE");
}

// Element updates through a computed index: compound assignment, a conditional store, a store of
// a builtin's result, and the script's result.
TEST_F(CombatGameTest, ElementsAreUpdatedThroughAComputedIndex) {
    struct TallyCase {
        int row;
        double amount;
        double total;
        const char* text;
    };
    // The cases build on each other and must keep their order. Row 0 goes from 10 to 10 + 2.5 =
    // 12.5; then -20 would give -7.5, but 10 is expected, which exercises the conditional store.
    // Column 0 holds the number and column 1 its text.
    const TallyCase cases[] = {
        {0, 4, 10, "10"}, {0, 2.5, 12.5, "12.5"}, {2, 50, 50, "50"}, {0, -20, 10, "10"}};
    for (const TallyCase& c : cases) {
        ZVRValue total = Script(g_Script_vql_Script_tally_add, {ZVRValue(c.row), ZVRValue(c.amount)});
        EXPECT_EQ(ZVReal(total), c.total) << c.row << " " << c.amount;
        EXPECT_EQ(ZVReal(Var(g_VAR_tally)[c.row][0]), c.total);
        EXPECT_EQ(TextOf(Var(g_VAR_tally)[c.row][1]), c.text);
    }
    EXPECT_EQ(ZVReal(Var(g_VAR_tally)[1][0]), 0) << "the other rows are untouched";
}

// The Step event's cursor calls a script on its way and sends the curtain to the front when done.
TEST_F(CombatGameTest, TheStepRunsTheCursorAndTheWithLoop) {
    ZVVar(m_encounter, g_VAR_turn_active) = true;
    int steps = 0;
    // The limit of 100 turns a cursor that never finishes into a failed step count instead of a
    // hang.
    while (ZVBool(Var(g_VAR_turn_active)) && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 31);
    // The texts lie 30 apart, the first one 30 past the runner's start of 310.
    EXPECT_EQ(Texts(Var(g_VAR_resolved)), (std::vector<std::string>{"340", "370", "400"}));
    CInstance* curtain = Place("o_curtain_white");
    EXPECT_EQ(curtain->i_imagealpha, 1.0f);
    // Only the flag is set again, not the runner, so a single Step is enough to reach the end and
    // move the curtain placed above.
    ZVVar(m_encounter, g_VAR_turn_active) = true;
    Step();
    EXPECT_EQ(curtain->i_depth, -100.0f);
}

TEST_F(CombatGameTest, WritesThroughAnObjectIndexReachEveryInstance) {
    CInstance* screen = Place("o_newgod");
    CInstance* second = Place("o_newgod");
    Script(g_Script_vql_Script_shake, {ZVRValue(5)});
    EXPECT_EQ(ZVReal(ZVVar(screen, g_VAR_stamina_shake)), 5);
    EXPECT_EQ(ZVReal(ZVVar(second, g_VAR_stamina_shake)), 5);
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_doom)), 2) << "floor(5 / 2)";
    EXPECT_EQ(Texts(ZVGlobal(g_VAR_log_lines)), (std::vector<std::string>{"shaken by 5"}));

    // Without a run screen the shake is written nowhere and nothing is reported.
    screen->m_Instflags |= INSTANCE_MARKED;
    second->m_Instflags |= INSTANCE_MARKED;
    // The script carries on past the write that finds no instance: floor(3 / 2) = 1 is added to
    // the earlier 2, giving 3.
    Script(g_Script_vql_Script_shake, {ZVRValue(3)});
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_doom)), 3);
}

// When the result is also the argument, a call form that cleared the result before reading its
// arguments would lose the text, and the final string would not come out.
TEST_F(CombatGameTest, EveryCallFormTakesItsResultAsItsArgument) {
    EXPECT_EQ(TextOf(Script(g_Script_vql_Script_aliasing)), "SHADE");
}

// A script of the test's own that calls a builtin no function is bound to, on a known line.
SZVFunc g_FUNC_never_registered = {"never_registered", -1};
int g_raisingCallLine = 0;
ZVRValue& vql_Script_raising(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    // The call must stay on the line directly below this one; anything inserted between them, even
    // a comment, makes the recorded number wrong.
    g_raisingCallLine = __LINE__ + 1;
    ZVCall(self, other, g_FUNC_never_registered, 1);
    return result;
}

// The first stack-trace text of the error a call raised.
std::string FirstTraceLine(const std::function<void()>& code) {
    try {
        code();
    } catch (const ZVVQLException& exception) {
        // The thrown value is read as a struct with a "stacktrace" array, whose first entry is the
        // frame that raised the error. The bracketed texts returned otherwise make a failed
        // comparison show whether the trace or the error itself was absent.
        const RValue* stack = exception.Value().pObj->FindValue("stacktrace");
        if (stack == nullptr || stack->Kind() != VALUE_ARRAY || stack->pRefArray->length == 0)
            return "<no trace>";
        return TextOf(stack->pRefArray->m_Array[0]);
    }
    return "<no error>";
}

TEST_F(CombatGameTest, AnErrorReportNamesTheScriptAndTheLineOfTheStatement) {
    std::string trace = FirstTraceLine([&] {
        ZVRValue result;
        // Called directly because this script is not in the game's list and so has no record to
        // pass to Script. The null argument list is fine with a count of 0 and no declared
        // parameters.
        vql_Script_raising(m_encounter, m_encounter, result, 0, nullptr);
    });
    EXPECT_EQ(trace, "vql_Script_raising (line " + std::to_string(g_raisingCallLine) + ")");
    // An operator error is reported on the script's frame.
    trace = FirstTraceLine([&] { Script(g_Script_vql_Script_tally_add, {ZVRValue(0), ZVArray({})}); });
    // rfind with position 0 tests for a prefix; the line number is left open because it belongs to
    // the game's source, where edits would move it.
    EXPECT_EQ(trace.rfind("vql_Script_tally_add (line ", 0), 0u) << trace;
}

}  // namespace
