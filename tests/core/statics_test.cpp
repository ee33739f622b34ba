/*
 * Checks the static structs that belong to functions and the links from objects to them. A static
 * is a plain struct with a class name and a hidden text method; it is looked up either by function
 * id, where 100000 is added to a script or code entry index, or through an object, where the
 * prototype link serves as the static link. The fixture registers real scripts and code entries,
 * so it has to drop them after each test.
 */
#include "runner/core/statics.h"

#include <gtest/gtest.h>

#include "runner/core/code_entry.h"
#include "runner/core/object_base.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/struct_text.h"
#include "runner/core/vars_table.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

class StaticsTest : public ScriptRuntimeTest {
protected:
    // Scripts and code entries are released before the base fixture ends its runtime, and the next
    // test starts with none registered.
    void TearDown() override {
        Script_Free();
        Code_FreeEntries();
        ScriptRuntimeTest::TearDown();
    }
};

TEST_F(StaticsTest, StaticStructShape) {
    ZVObjectBase* statics = Code_CreateStatic();
    EXPECT_EQ(statics->m_kind, OBJECT_KIND_STRUCT);
    EXPECT_STREQ(statics->m_className, "[[Method]]");
    EXPECT_EQ(statics->m_pPrototype, nullptr);
    EXPECT_TRUE(statics->IsExtensible());
    EXPECT_STREQ(Code_CreateStatic("[[Instance]]")->m_className, "[[Instance]]");
}

// The struct text method, not enumerable, so that a static prints as a struct.
TEST_F(StaticsTest, StaticStructHasTheStructToString) {
    ZVObjectBase* statics = Code_CreateStatic();
    RValue* member = statics->FindValue("toString");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->flags, 6u);
    ASSERT_EQ(member->Kind(), VALUE_STRUCT);
    // The kind is asserted before the cast below, which does no check of its own.
    ASSERT_EQ(member->pObj->m_kind, OBJECT_KIND_SCRIPTREF);
    EXPECT_EQ(static_cast<CScriptRef*>(member->pObj)->m_callBuiltin, F_VQL_Object_prototype_toString);
}

TEST_F(StaticsTest, StaticOfAFunctionIdIsMadeOnceAndKept) {
    // Declared static because Script_Add receives its address and Script_Free runs in TearDown,
    // after this test's locals are gone.
    static SZVCodeFunc function = {"vql_Script_counter", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)};
    int32_t script = Script_Add(&function);
    ZVObjectBase* first = ZVVQL_GetStaticObject(100000 + script);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ZVVQL_GetStaticObject(100000 + script), first);
    EXPECT_EQ(Script_Data(script)->s_pStaticObject, first);

    // No script with that index: the code entry with that index, if any.
    CCode* code = Code_GetEntry(Code_CreateEntry(7, 0));
    // 100007 less 100000 is index 7, the one given to the code entry above.
    ZVObjectBase* codeStatic = ZVVQL_GetStaticObject(100007);
    ASSERT_NE(codeStatic, nullptr);
    EXPECT_EQ(codeStatic, code->GetStatic());
    // Index 8 has neither a script nor a code entry, and 99999 and -1 lie below the first function
    // id; each must give null.
    EXPECT_EQ(ZVVQL_GetStaticObject(100008), nullptr);
    EXPECT_EQ(ZVVQL_GetStaticObject(99999), nullptr);
    EXPECT_EQ(ZVVQL_GetStaticObject(-1), nullptr);
}

TEST_F(StaticsTest, StructStaticLinkIsItsPrototype) {
    ZVObjectBase* object = test_values::NewStruct();
    ZVObjectBase* statics = Code_CreateStatic();
    ZVVQL_SetStaticObject(object, statics);
    EXPECT_EQ(object->m_pPrototype, statics);
    EXPECT_EQ(ZVVQL_GetStaticObject(object), statics);
    EXPECT_EQ(ZVVQL_GetStaticObject(static_cast<ZVObjectBase*>(nullptr)), nullptr);
}

TEST_F(StaticsTest, ConstructorNameIsSetOnce) {
    ZVObjectBase* object = test_values::NewStruct();
    ZVVQL_SetObjectConstructorName(object, "Enemy");
    // The second name is ignored, since the first call has already named the object; bit 8 of
    // m_flags is set from then on.
    ZVVQL_SetObjectConstructorName(object, "Boss");
    EXPECT_STREQ(object->m_className, "Enemy");
    EXPECT_NE(object->m_flags & 8u, 0u);
    // A null object must be accepted without effect.
    ZVVQL_SetObjectConstructorName(nullptr, "ignored");
}

}  // namespace
