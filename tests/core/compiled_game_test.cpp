// A small compiled game, written as the script compiler writes game code: a vars table with
// variable, builtin and function records that the test binds by name, then scripts and an
// event that read and write self variables by slot id, call a builtin by its bound index, call
// another script by id and directly, and keep a static across calls.
#include <gtest/gtest.h>

#include <string>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/extension_functions.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/variable_registry.h"
#include "runner/interface/zorvo.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The game side: its records and functions, as the game's own source holds them.

SZVVar g_VAR_hp = {"hp", -1};
SZVVar g_VAR_label = {"label", -1};
SZVVar g_VAR_calls = {"calls", -1};  // a static of scr_add_bonus
SZVVar g_VAR_list = {"list", -1};
SZVVar* g_Vars[] = {&g_VAR_hp, &g_VAR_label, &g_VAR_calls, &g_VAR_list, nullptr};

SZVFunc g_FUNC_test_add = {"test_add", 0};
SZVFunc g_FUNC_string = {"test_string", 0};
SZVFunc* g_Funcs[] = {&g_FUNC_test_add, &g_FUNC_string, nullptr};

ZVRValue& vql_Script_scr_add_bonus(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                   ZVRValue** args);
ZVRValue& vql_Script_scr_heal(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                              ZVRValue** args);
void vql_Object_oPlayer_Create_0(ZVObjectBase* self, ZVObjectBase* other);

SZVScript g_Script_vql_Script_scr_add_bonus = {"vql_Script_scr_add_bonus", 100000};
SZVScript g_Script_vql_Script_scr_heal = {"vql_Script_scr_heal", 100001};
SZVCodeFunc g_VQLFuncs[] = {
    {"vql_Script_scr_add_bonus", vql_Script_scr_add_bonus, &g_Script_vql_Script_scr_add_bonus},
    {"vql_Script_scr_heal", vql_Script_scr_heal, &g_Script_vql_Script_scr_heal},
    {"vql_Object_oPlayer_Create_0", vql_Object_oPlayer_Create_0},
};

// scr_add_bonus(amount): hp = test_add(hp, amount); counts its calls in a static; answers hp.
ZVRValue& vql_Script_scr_add_bonus(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                   ZVRValue** args) {
    SZVStackTrace trace("vql_Script_scr_add_bonus", 1);
    ZVLocalArgs arguments(argc, 1, args);

    trace.line = 2;  // static calls = 0;
    ZVObjectBase* statics = ZVGetStatic(g_Script_vql_Script_scr_add_bonus);
    if (ZVGetVar(statics, g_VAR_calls).kind == VALUE_UNSET) ZVSetVar(statics, g_VAR_calls, ZVRValue(0));

    trace.line = 3;  // calls++;
    {
        ZVVarWrite calls(statics, g_VAR_calls);
        ++*calls;
    }

    trace.line = 4;  // hp = test_add(hp, amount);
    ZVRValue sum;
    ZVRValue hp(ZVGetVar(self, g_VAR_hp));
    ZVCallBuiltin(self, other, sum, g_FUNC_test_add, {&hp, &arguments[0]});
    ZVSetVar(self, g_VAR_hp, sum);

    trace.line = 5;  // return hp;
    result = ZVGetVar(self, g_VAR_hp);
    return result;
}

// scr_heal(amount): adds the bonus once through the script id and once by a direct call, then
// writes a label made by a builtin; answers the last bonus result.
ZVRValue& vql_Script_scr_heal(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                              ZVRValue** args) {
    SZVStackTrace trace("vql_Script_scr_heal", 1);
    ZVLocalArgs arguments(argc, 1, args);

    trace.line = 2;
    ZVRValue first;
    ZVCallScript(self, other, first, g_Script_vql_Script_scr_add_bonus, {&arguments[0]});

    trace.line = 3;
    ZVRValue* direct[] = {&arguments[0]};
    vql_Script_scr_add_bonus(self, other, result, 1, direct);

    trace.line = 4;
    ZVRValue label;
    ZVRValue hp(ZVGetVar(self, g_VAR_hp));
    ZVCallBuiltin(self, other, label, g_FUNC_string, {&hp});
    ZVSetVar(self, g_VAR_label, label);
    return result;
}

void vql_Object_oPlayer_Create_0(ZVObjectBase* self, ZVObjectBase*) {
    SZVStackTrace trace("vql_Object_oPlayer_Create_0", 1);
    ZVSetVar(self, g_VAR_hp, ZVRValue(10));
}

// ---------------------------------------------------------------------------------------------
// The engine side: two builtins, and the binding the loader performs.

void F_TestAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    result.val = ZVGetReal(args, 0) + ZVGetReal(args, 1);
    result.kind = VALUE_NUMBER;
}

void F_TestString(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVCreateString(&result, ("hp " + std::to_string(ZVGetInt32(args, 0))).c_str());
}

class CompiledGameTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        Clear();
        Function_Add("unrelated", F_TestString, 1, false);
        Function_Add("test_add", F_TestAdd, 2, false);
        Function_Add("test_string", F_TestString, 1, false);

        m_vars = SLLVMVars{};
        m_vars.nZVCode = 3;
        m_vars.ppVars = g_Vars;
        m_vars.ppFuncs = g_Funcs;
        m_vars.pVQLFuncs = g_VQLFuncs;
        m_vars.ppZVStackTrace = &SZVStackTrace::s_pStart;
        g_VarsTable.LLVMVars = &m_vars;
        g_VarsTable.ZVCode = m_vars.nZVCode;

        // The scripts of the game data: one per script entry of the function table.
        Script_Add(&g_VQLFuncs[0]);
        Script_Add(&g_VQLFuncs[1]);

        for (SZVVar** var = g_Vars; *var; ++var)
            (*var)->id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, (*var)->pName);
        for (SZVFunc** func = g_Funcs; *func; ++func) Code_Function_Find((*func)->pName, &(*func)->index);
        for (SZVCodeFunc& entry : g_VQLFuncs) {
            int32_t id = 0;
            if (entry.pScript && Code_Function_Find(entry.pName, &id) && id > 0) entry.pScript->id = id;
        }
    }
    void TearDown() override {
        Clear();
        ScriptRuntimeTest::TearDown();
    }
    static void Clear() {
        Code_FreeEntries();
        FINALIZE_Code_Function();
        Script_Free();
    }

    static double Number(const ZVRValue& value) { return value.kind == VALUE_NUMBER ? value.val : -999; }

    SLLVMVars m_vars;
    // The installed vars table, put back after the test.
    ScopedValue<SLLVMVars*> m_installedVars{g_VarsTable.LLVMVars};
    ScopedValue<int32_t> m_codeCount{g_VarsTable.ZVCode};
};

TEST_F(CompiledGameTest, RecordsBindByName) {
    EXPECT_GE(g_VAR_hp.id, VARIABLE_ID_BASE);
    EXPECT_GE(g_VAR_label.id, VARIABLE_ID_BASE);
    EXPECT_NE(g_VAR_hp.id, g_VAR_label.id);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "calls"), g_VAR_calls.id);
    EXPECT_EQ(g_FUNC_test_add.index, 1);
    EXPECT_EQ(g_FUNC_string.index, 2);
    EXPECT_EQ(g_Script_vql_Script_scr_add_bonus.id, SCRIPT_ID_BASE + 0);
    EXPECT_EQ(g_Script_vql_Script_scr_heal.id, SCRIPT_ID_BASE + 1);
}

TEST_F(CompiledGameTest, GameRunsAgainstItsSelfVariablesBuiltinsScriptsAndStatics) {
    RValue selfValue;
    selfValue.flags = 0;
    ZVSetInstance(&selfValue);
    ZVObjectBase* self = selfValue.pObj;

    // The creation event runs through its code entry, in the event form.
    CCode* create = Code_GetEntry(Code_CreateEntry(2, 0));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->i_offset, 0);
    RValue ignored = {{0}, 0, VALUE_UNDEFINED};
    Code_Execute(self, self, create, &ignored, 0);
    EXPECT_EQ(Number(ZVGetVar(self, g_VAR_hp)), 10);

    // Each heal adds the bonus twice: through the script id and by the direct call.
    ZVRValue amount(5);
    ZVRValue result;
    ZVCallScript(self, self, result, g_Script_vql_Script_scr_heal, {&amount});
    EXPECT_EQ(Number(result), 20);
    EXPECT_EQ(Number(ZVGetVar(self, g_VAR_hp)), 20);
    EXPECT_EQ(ZVGetVar(self, g_VAR_label).kind, VALUE_STRING);
    EXPECT_STREQ(RefString_Text(ZVGetVar(self, g_VAR_label).pRefString), "hp 20");

    ZVObjectBase* statics = ZVGetStatic(g_Script_vql_Script_scr_add_bonus);
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(Number(ZVGetVar(statics, g_VAR_calls)), 2);

    // The static lives on across calls and is the same struct each time.
    ZVCallScript(self, self, result, g_Script_vql_Script_scr_heal, {&amount});
    EXPECT_EQ(Number(result), 30);
    EXPECT_EQ(ZVGetStatic(g_Script_vql_Script_scr_add_bonus), statics);
    EXPECT_EQ(Number(ZVGetVar(statics, g_VAR_calls)), 4);

    // Another struct has its own variables; the static is shared.
    RValue otherValue;
    otherValue.flags = 0;
    ZVSetInstance(&otherValue);
    ZVObjectBase* other = otherValue.pObj;
    ZVSetVar(other, g_VAR_hp, ZVRValue(1));
    ZVRValue* direct[] = {&amount};
    vql_Script_scr_add_bonus(other, other, result, 1, direct);
    EXPECT_EQ(Number(result), 6);
    EXPECT_EQ(Number(ZVGetVar(self, g_VAR_hp)), 30);
    EXPECT_EQ(Number(ZVGetVar(statics, g_VAR_calls)), 5);

    // The script's static struct is the one its method values carry.
    ZVRValue method;
    ZVSetScriptRef(&method, vql_Script_scr_add_bonus, other);
    EXPECT_EQ(static_cast<CScriptRef*>(method.pObj)->m_pStatic, statics);
    ZVCallMethod(self, self, result, method, {&amount});
    EXPECT_EQ(Number(result), 11) << "runs on the bound struct";
    EXPECT_EQ(Number(ZVGetVar(statics, g_VAR_calls)), 6);
}

TEST_F(CompiledGameTest, ScriptEntriesRunInTheScriptFormThroughCodeEntries) {
    RValue selfValue;
    selfValue.flags = 0;
    ZVSetInstance(&selfValue);
    ZVSetVar(selfValue.pObj, g_VAR_hp, ZVRValue(1));
    CCode* bonus = Code_GetEntry(Code_CreateEntry(0, 0));
    ASSERT_NE(bonus, nullptr);
    EXPECT_STREQ(bonus->i_pName, "vql_Script_scr_add_bonus");
    EXPECT_EQ(bonus->i_offset, 1);
    // Run as code, a script gets no arguments: its one parameter is undefined, which the
    // builtin refuses.
    ZVRValue result;
    std::string error =
        CaptureScriptError([&] { Code_Execute(selfValue.pObj, selfValue.pObj, bonus, &result, 0); });
    EXPECT_NE(error.find("test_add"), std::string::npos) << error;
}

TEST_F(CompiledGameTest, AnErrorInsideTheGameReportsTheScriptFrames) {
    RValue selfValue;
    selfValue.flags = 0;
    ZVSetInstance(&selfValue);
    ZVSetVar(selfValue.pObj, g_VAR_hp, ZVRValue(1));
    SZVFunc unbound = {"never_registered", -1};
    ZVRValue result;
    std::string error = CaptureScriptError([&] {
        SZVStackTrace trace("vql_Script_caller", 7);
        ZVCallBuiltin(selfValue.pObj, selfValue.pObj, result, unbound, {});
    });
    EXPECT_EQ(error, "unable to call builtin \"never_registered\": it names no function (index -1)");
    EXPECT_EQ(SZVStackTrace::s_pStart, nullptr) << "every frame popped while the exception passed";
}

// Two owners write one shared array variable: with copy-on-write the second owner's write
// copies the array apart; without it both see the write.
TEST_F(CompiledGameTest, ArrayVariableWrittenFromTwoOwners) {
    ScopedValue<bool> copyOnWriteOption(g_ScriptArray.copyOnWriteEnabled);
    ScopedValue<int64_t> arrayOwner(g_ScriptArray.currentArrayOwner);
    for (bool copyOnWrite : {true, false}) {
        SCOPED_TRACE(copyOnWrite ? "copy-on-write" : "shared");
        g_ScriptArray.copyOnWriteEnabled = copyOnWrite;
        RValue a, b;
        a.flags = b.flags = 0;
        ZVSetInstance(&a);
        ZVSetInstance(&b);

        g_ScriptArray.currentArrayOwner = 1;  // code running on a
        ZVSetVarElement(a.pObj, g_VAR_list, 0, ZVRValue(1));
        ZVSetVarElement(a.pObj, g_VAR_list, 1, ZVRValue(2));
        ZVSetVar(b.pObj, g_VAR_list, ZVGetVar(a.pObj, g_VAR_list));  // b.list = a.list

        g_ScriptArray.currentArrayOwner = 2;  // code running on b
        ZVSetVarElement(b.pObj, g_VAR_list, 0, ZVRValue(99));

        EXPECT_EQ(Number(ZVGetVar(b.pObj, g_VAR_list)[0]), 99);
        EXPECT_EQ(Number(ZVGetVar(a.pObj, g_VAR_list)[0]), copyOnWrite ? 1 : 99);
        EXPECT_EQ(Number(ZVGetVar(a.pObj, g_VAR_list)[1]), 2);
        EXPECT_EQ(ZVGetVar(a.pObj, g_VAR_list).pRefArray == ZVGetVar(b.pObj, g_VAR_list).pRefArray,
                  !copyOnWrite);
    }
}

}  // namespace
