/*
 * Covers code entries from creation to release: binding to a compiled function, running as script,
 * event or constant, growth of the entry table and unlinking on destruction. The fixture installs
 * a table of three stub functions, which note in globals what ran, on which self and with how many
 * arguments. Tests pass a code index and an entry kind to Code_CreateEntry, turn the returned
 * position into a CCode with Code_GetEntry, and run it through Code_Execute or
 * Code_Execute_Special.
 */
#include "runner/core/code_entry.h"

#include <gtest/gtest.h>

#include "runner/core/ref_string.h"
#include "runner/core/statics.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

std::string g_ran;
ZVObjectBase* g_ranSelf = nullptr;
// Starts at -1 so that a script run with 0 arguments differs from one that never ran.
int g_ranArgc = -1;

ZVRValue& vql_Script_answer(ZVObjectBase* self, ZVObjectBase*, ZVRValue& result, int argc, ZVRValue**) {
    g_ran = "script";
    g_ranSelf = self;
    g_ranArgc = argc;
    result = ZVRValue(42);
    return result;
}
ZVRValue& vql_GlobalScript_setup(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    g_ran = "global script";
    return result;
}
void vql_Object_oDoor_Step_0(ZVObjectBase* self, ZVObjectBase*) {
    g_ran = "event";
    g_ranSelf = self;
}

SZVCodeFunc g_functions[] = {
    {"vql_Script_answer", vql_Script_answer},
    {"vql_GlobalScript_setup", vql_GlobalScript_setup},
    {"vql_Object_oDoor_Step_0", vql_Object_oDoor_Step_0},
};

class CodeEntryTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        m_vars = SLLVMVars{};
        m_vars.nZVCode = 3;
        m_vars.pVQLFuncs = g_functions;
        g_VarsTable.LLVMVars = &m_vars;
        g_VarsTable.ZVCode = 3;
        g_ran.clear();
        g_ranSelf = nullptr;
        g_ranArgc = -1;
    }
    void TearDown() override {
        // Entries point into the function table and can hold script values, so they are freed
        // before the base class takes the runtime down.
        Code_FreeEntries();
        ScriptRuntimeTest::TearDown();
    }
    // Declared ahead of the scoped values, so it is destroyed after them: g_VarsTable stops
    // pointing at it while it still exists.
    SLLVMVars m_vars;
    // The installed vars table, put back after the test.
    ScopedValue<SLLVMVars*> m_installedVars{g_VarsTable.LLVMVars};
    ScopedValue<int32_t> m_codeCount{g_VarsTable.ZVCode};
};

TEST_F(CodeEntryTest, EntriesBindToTheFunctionTableAndRunInTheirForm) {
    struct Case {
        int32_t index;
        const char* name;
        int32_t isScript;
        const char* ran;
    } cases[] = {
        {0, "vql_Script_answer", 1, "script"},
        {1, "vql_GlobalScript_setup", 1, "global script"},
        {2, "vql_Object_oDoor_Step_0", 0, "event"},
    };
    ZVObjectBase* self = test_values::NewStruct();
    for (const Case& c : cases) {
        CCode* code = Code_GetEntry(Code_CreateEntry(c.index, 0));
        ASSERT_NE(code, nullptr);
        EXPECT_STREQ(code->i_pName, c.name);
        EXPECT_EQ(code->i_pFunc, &g_functions[c.index]);
        // i_offset is 1 for the script form, global scripts included, and 0 for the event form,
        // which takes only self and other.
        EXPECT_EQ(code->i_offset, c.isScript);
        EXPECT_EQ(code->i_kind, CODE_KIND_CODE);
        // Cleared on each pass, so a case that runs nothing cannot pass on the text left by the
        // one before.
        g_ran.clear();
        ZVRValue result;
        Code_Execute(self, self, code, &result, 3);
        EXPECT_EQ(g_ran, c.ran);
    }
    EXPECT_EQ(g_ranSelf, self);
}

TEST_F(CodeEntryTest, ScriptRunAsCodeGetsNoArguments) {
    CCode* code = Code_GetEntry(Code_CreateEntry(0, 1));
    EXPECT_EQ(code->i_kind, CODE_KIND_EXPRESSION);
    ZVRValue result;
    // Raised beforehand so that the check after the run proves the flag was cleared.
    g_Errors.Code_Error_Occured = true;
    Code_Execute_Special(nullptr, nullptr, code, &result, 5);
    EXPECT_FALSE(g_Errors.Code_Error_Occured) << "cleared before the run";
    EXPECT_EQ(g_ranArgc, 0);
    EXPECT_EQ(result.val, 42);
}

TEST_F(CodeEntryTest, ConstantEntryCopiesItsValue) {
    CCode* code = Code_GetEntry(Code_CreateEntry(0, 2));
    ASSERT_EQ(code->i_kind, CODE_KIND_CONSTANT);
    EXPECT_EQ(code->i_value.kind, VALUE_UNSET);
    ZVCreateString(&code->i_value, "constant");
    ZVRValue result(1.0);
    Code_Execute(nullptr, nullptr, code, &result, 0);
    EXPECT_EQ(g_ran, "") << "nothing runs";
    EXPECT_EQ(test_values::TextOf(result), "constant");
    // One reference belongs to the entry and one to result.
    EXPECT_EQ(code->i_value.pRefString->m_refCount, 2) << "copied with a reference";
}

TEST_F(CodeEntryTest, TableGrowsAndKeepsPositions) {
    // Index -1 still uses up position 0, although no CCode is made for it.
    EXPECT_EQ(Code_CreateEntry(-1, 0), 0);
    EXPECT_EQ(Code_GetEntry(0), nullptr) << "index -1 holds no entry";
    EXPECT_EQ(g_CodeEntry.codeEntries, 3) << "first capacity: the game's code count";
    int32_t total = g_CodeEntry.totalCodeBlocks;
    // Positions 1 to 9 cycle through code indexes 0 to 2, so several entries share one function;
    // position 4 gets index 4 % 3 = 1.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(Code_CreateEntry(i % 3, 0), i);
    EXPECT_EQ(g_CodeEntry.codeCurrEntry, 10);
    EXPECT_GE(g_CodeEntry.codeEntries, 10);
    // The total was read after the empty first position, so only the nine real entries add to it,
    // while codeCurrEntry counts all ten.
    EXPECT_EQ(g_CodeEntry.totalCodeBlocks, total + 9);
    EXPECT_EQ(Code_GetEntry(4)->i_CodeIndex, 1);
    EXPECT_EQ(Code_GetEntry(10), nullptr);
    EXPECT_EQ(Code_GetEntry(-1), nullptr);
    Code_FreeEntries();
    EXPECT_EQ(g_CodeEntry.totalCodeBlocks, total);
}

TEST_F(CodeEntryTest, DestructorUnlinksUnlessDetached) {
    CCode* first = new CCode(0, 0);
    // The top bit moves into i_flags and the remaining 1 is the code index. New entries are linked
    // at the head of the list, so this one precedes first.
    CCode* second = new CCode(0x80000001, 0);
    EXPECT_EQ(second->i_CodeIndex, 1) << "top bit cleared";
    EXPECT_EQ(second->i_flags, 0x80000000u);
    EXPECT_EQ(g_CodeEntry.firstCode, second);
    EXPECT_EQ(second->m_pNext, first);
    int32_t total = g_CodeEntry.totalCodeBlocks;
    delete second;
    EXPECT_EQ(g_CodeEntry.firstCode, first);
    EXPECT_EQ(g_CodeEntry.totalCodeBlocks, total - 1);
    first->i_watch = true;
    // Read before the delete: with i_watch set the destructor leaves firstCode pointing at the
    // freed entry, and the link to the rest would be lost.
    CCode* rest = first->m_pNext;
    delete first;
    EXPECT_EQ(g_CodeEntry.totalCodeBlocks, total - 1) << "a detached entry is left to its owner to unlink";
    g_CodeEntry.firstCode = rest;  // as that owner would
    --g_CodeEntry.totalCodeBlocks;
}

TEST_F(CodeEntryTest, ArgumentRelativeFlag) {
    // Only exactly 1 turns the flag on; 2 and -1 read back as false.
    for (int32_t value : {1, 0, 2, -1}) {
        Code_Main_SET_Argument_Relative(value);
        EXPECT_EQ(Code_Main_GET_Argument_Relative(), value == 1);
    }
}

}  // namespace
