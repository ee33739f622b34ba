// The combat game's code running against the engine, installed by the game fixture: the queue
// and its timeline turn by turn, the end of a turn, the losses of the event cards, every call
// form with its result as its argument, and error reports that name the C++ line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/object/event_key.h"
#include "runner/object/instance_queue.h"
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
void F_StringUpper(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string text = ZVGetString(args, 0);
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    ZVCreateString(&result, text.c_str());
}
void F_Choose(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    COPY_RValue(&result, &args[argc - 1 - g_chooseLast]);
}
void F_Floor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, std::floor(ZVGetReal(args, 0)));
}
void F_ShowDebugMessage(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    g_debugLines.emplace_back(ZVGetString(args, 0));
}
void F_ArrayLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result,
              args[0].Kind() == VALUE_ARRAY && args[0].pRefArray != nullptr ? args[0].pRefArray->length : 0);
}

class CombatGameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_debugLines.clear();
        g_chooseLast = 0;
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
        ASSERT_EQ(ObjectIndex("oEncounter"), obj_oEncounter);
        ASSERT_EQ(ObjectIndex("o_newgod"), obj_o_newgod);
        ASSERT_EQ(ObjectIndex("o_curtain_white"), obj_o_curtain_white);
        m_encounter = Create("oEncounter");
        ASSERT_NE(m_encounter, nullptr);
        // The run's globals, as the run set-up would leave them.
        ZVGlobal(g_VAR_ritual) = ZVArray({ZVArray({1, 0, 0, 0, 0, 0}), ZVArray({false})});
        ZVGlobal(g_VAR_achiev) =
            ZVArray({ZVArray({}), ZVArray({}), ZVArray({L(""), L(""), L(""), L(""), L("")})});
        ZVGlobal(g_VAR_log_lines) = ZVArray({});
        for (const SZVVar* global :
             {&g_VAR_status_weirdlump, &g_VAR_status_collapsedlung, &g_VAR_experience, &g_VAR_body,
              &g_VAR_sanity, &g_VAR_backstory, &g_VAR_upgrade_morbidinspiration, &g_VAR_chosen_god,
              &g_VAR_kturufu_reason, &g_VAR_doom})
            ZVGlobal(*global) = 0;
        ZVGlobal(g_VAR_ritual_active) = L("");
    }

    static ZVRValue L(const char* text) { return ZVString(text); }
    ZVRValue Var(const SZVVar& var) { return ZVRValue(ZVVar(m_encounter, var).Get()); }
    double Number(const SZVVar& var) { return ZVReal(ZVVar(m_encounter, var)); }
    void Step() { Perform_Event(m_encounter, m_encounter, EVENT_STEP, 0); }
    ZVRValue Script(const SZVScript& script, std::initializer_list<ZVRValue> args = {}) {
        std::vector<ZVRValue*> pointers;
        for (const ZVRValue& value : args) pointers.push_back(const_cast<ZVRValue*>(&value));
        ZVRValue result;
        ZVVQL_CallScriptFunction(m_encounter, m_encounter, result, static_cast<int>(pointers.size()),
                                 script.id, pointers.data());
        return result;
    }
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
    EXPECT_GE(g_VAR_slot.id, VARIABLE_ID_BASE);
    EXPECT_GE(g_FUNC_choose.index, 0);
    EXPECT_GE(g_Script_vql_Script_newcombat_slot.id, SCRIPT_ID_BASE);
}

TEST_F(CombatGameTest, CreateSetsUpTheQueueAndTheCard) {
    EXPECT_EQ(Number(g_VAR_slot_max), 200);
    EXPECT_EQ(Number(g_VAR_slot_now), 1);
    EXPECT_EQ(Var(g_VAR_turn_active).kind, VALUE_BOOL);
    ZVRValue slot = Var(g_VAR_slot);
    ASSERT_EQ(slot.kind, VALUE_ARRAY);
    EXPECT_EQ(slot.pRefArray->length, 9) << "row 0 is not used";
    EXPECT_EQ(TextOf(slot[8][1]), "");
    EXPECT_EQ(m_encounter->i_x, 10.0f);
    EXPECT_EQ(m_encounter->i_timer[0], 5);
    ZVRValue card = Var(g_VAR_card);
    ASSERT_EQ(card.kind, VALUE_STRUCT);
    EXPECT_EQ(TextOf(ZVVar(card.pObj, g_VAR_name)), "Ghoul");
    EXPECT_EQ(ZVReal(ZVVar(card.pObj, g_VAR_hp)), 12);
    EXPECT_EQ(TextOf(ZVVar(card.pObj, g_VAR_moves)[1]), "DODGE");
}

struct SlotCase {
    const char* name;
    double taken;
    double cost;
    bool queued;
    double shown;
};

TEST_F(CombatGameTest, NewSlotQueuesWhatFits) {
    const SlotCase cases[] = {
        {"fits exactly", 150, 50, true, 50},
        {"half a unit too much", 150, 50.5, false, 0},
        {"a cheap action shows 10", 0, 4, true, 10},
        {"free action", 0, 0, true, 10},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        Script(g_Script_vql_Script_combatsequence_clear);
        ZVVar(m_encounter, g_VAR_slot_taken) = c.taken;
        Script(g_Script_vql_Script_newcombat_slot, {L("ATK"), ZVRValue(c.cost)});
        EXPECT_EQ(Number(g_VAR_slot_now), c.queued ? 2 : 1);
        EXPECT_EQ(Number(g_VAR_slot_taken), c.taken + (c.queued ? c.cost : 0));
        EXPECT_EQ(ZVReal(Var(g_VAR_slot)[1][0]), c.shown);
    }
    Script(g_Script_vql_Script_combatsequence_clear);
    for (int i = 0; i < 9; ++i) Script(g_Script_vql_Script_newcombat_slot, {L("KICK"), ZVRValue(1)});
    EXPECT_EQ(Number(g_VAR_slot_now), 9) << "eight slots; a ninth action is refused";
    EXPECT_EQ(Number(g_VAR_slot_taken), 8);
}

TEST_F(CombatGameTest, ATurnResolvesItsSlotsAndEndsAfterSixtyEightSteps) {
    Script(g_Script_vql_Script_newcombat_slot, {L("ATK"), ZVRValue(30)});
    Script(g_Script_vql_Script_newcombat_slot, {L("DODGE"), ZVRValue(4)});
    ZVVar(m_encounter, g_VAR_turn_active) = true;
    ZVVar(m_encounter, g_VAR_prepared) = true;
    int steps = 0;
    while (ZVBool(Var(g_VAR_turn_active)) && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 68);
    EXPECT_EQ(Texts(Var(g_VAR_resolved)), (std::vector<std::string>{"ATK", "DODGE"}));
    EXPECT_EQ(Number(g_VAR_runner), 310);
    EXPECT_EQ(Number(g_VAR_slot_now), 1);
    EXPECT_EQ(m_encounter->i_timer[1], 20);
    EXPECT_EQ(TextOf(ZVGlobal(g_VAR_achiev)[2][4]), "unlocked") << "a prepared turn without an attack";
    // The end of the turn made the white curtain, and the timeline sent it to the front.
    CInstance* curtain = m_room->m_Active.m_pFirst;
    while (curtain != nullptr && curtain->i_objectindex != obj_o_curtain_white) curtain = curtain->m_pNext;
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->i_imagealpha, 1.0f);
    EXPECT_EQ(curtain->i_depth, -100.0f);
}

TEST_F(CombatGameTest, TheBudgetOfTheNextTurnFollowsTheStatuses) {
    ZVGlobal(g_VAR_status_weirdlump) = 1;
    ZVGlobal(g_VAR_status_collapsedlung) = 1;
    ZVVar(m_encounter, g_VAR_turn_active) = true;
    for (int i = 0; i < 68; ++i) Step();
    EXPECT_EQ(Number(g_VAR_slot_max), 160);
}

TEST_F(CombatGameTest, TheEndOfATurnJudgesTheRitual) {
    ZVVar(m_encounter, g_VAR_temp_ritual) = ZVArray({0, 1, 2, 3, 4, 5});
    ZVGlobal(g_VAR_ritual) = ZVArray({ZVArray({6, 1, 2, 3, 4, 5}), ZVArray({true})});
    ZVVar(m_encounter, g_VAR_enemy_type) = L("ghost");
    ZVVar(m_encounter, g_VAR_enemy_health) = 30;
    Script(g_Script_vql_Script_combat_sequenceend);
    EXPECT_EQ(Texts(ZVGlobal(g_VAR_log_lines)), (std::vector<std::string>{"the ghost is banished"}));
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_experience)), 20);
    EXPECT_EQ(Number(g_VAR_enemy_health), 0);
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_ritual)[0][0]), 1);
    EXPECT_FALSE(ZVBool(ZVGlobal(g_VAR_ritual)[1][0]));

    // Five gestures with two right: the count line.
    ZVGlobal(g_VAR_log_lines) = ZVArray({});
    ZVVar(m_encounter, g_VAR_temp_ritual) = ZVArray({0, 1, 2, 0, 0, 0});
    ZVGlobal(g_VAR_ritual) = ZVArray({ZVArray({6, 1, 2, 3, 4, 5}), ZVArray({true})});
    Script(g_Script_vql_Script_combat_sequenceend);
    EXPECT_EQ(Texts(ZVGlobal(g_VAR_log_lines)), (std::vector<std::string>{"wrong gestures: 2"}));

    // A special enemy's telegraph, when choose draws 1.
    ZVGlobal(g_VAR_log_lines) = ZVArray({});
    ZVVar(m_encounter, g_VAR_special) = 1;
    ZVVar(m_encounter, g_VAR_enemy_telegraph) = L("It gathers itself.");
    Script(g_Script_vql_Script_combat_sequenceend);
    EXPECT_EQ(Number(g_VAR_enemy_strongattack), 1);
    EXPECT_EQ(Texts(ZVGlobal(g_VAR_log_lines)), (std::vector<std::string>{"It gathers itself."}));
}

TEST_F(CombatGameTest, LossesChangeTheRunAndShakeTheRunScreen) {
    CInstance* screen = Place("o_newgod");
    ZVGlobal(g_VAR_body) = 10;
    ZVGlobal(g_VAR_sanity) = 10;
    ZVGlobal(g_VAR_chosen_god) = 7;
    ZVGlobal(g_VAR_upgrade_morbidinspiration) = 1;
    Script(g_Script_vql_Script_event_stamina_loss, {ZVRValue(3)});
    Script(g_Script_vql_Script_event_reason_loss, {ZVRValue(4)});
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_body)), 7);
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_sanity)), 6);
    EXPECT_EQ(ZVReal(ZVVar(screen, g_VAR_stamina_shake)), 2);
    EXPECT_EQ(ZVReal(ZVVar(screen, g_VAR_reason_shake)), 2);
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_doom)), 2) << "floor((4 + 1) / 2)";
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_experience)), 1);
    EXPECT_EQ(g_debugLines, (std::vector<std::string>{"Did-ivez took: 2 REASON so far"}));

    // Without a run screen the shake is written nowhere and nothing is reported.
    screen->m_Instflags |= INSTANCE_MARKED;
    ZVGlobal(g_VAR_backstory) = 6;
    Script(g_Script_vql_Script_event_stamina_loss, {ZVRValue(-1)});
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_body)), 8);
    EXPECT_EQ(Texts(ZVGlobal(g_VAR_log_lines)).back(), "healed");
}

TEST_F(CombatGameTest, EveryCallFormTakesItsResultAsItsArgument) {
    EXPECT_EQ(TextOf(Script(g_Script_vql_Script_aliasing)), "SHADE");
}

// A script of the test's own that calls a builtin no function is bound to, on a known line.
SZVFunc g_FUNC_never_registered = {"never_registered", -1};
int g_raisingCallLine = 0;
ZVRValue& vql_Script_raising(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    g_raisingCallLine = __LINE__ + 1;
    ZVCall(self, other, g_FUNC_never_registered, 1);
    return result;
}

// The first stack-trace text of the error a call raised.
std::string FirstTraceLine(const std::function<void()>& code) {
    try {
        code();
    } catch (const ZVVQLException& exception) {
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
        vql_Script_raising(m_encounter, m_encounter, result, 0, nullptr);
    });
    EXPECT_EQ(trace, "vql_Script_raising (line " + std::to_string(g_raisingCallLine) + ")");
    // An operator error is reported on the script's frame.
    ZVVar(m_encounter, g_VAR_slot_taken) = ZVArray({});
    trace = FirstTraceLine([&] { Script(g_Script_vql_Script_newcombat_slot, {L("ATK"), ZVRValue(5)}); });
    EXPECT_EQ(trace.rfind("vql_Script_newcombat_slot (line ", 0), 0u) << trace;
}

}  // namespace
