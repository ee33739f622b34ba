// The checked variable read of compiled code: which instance each selector reads, and the three
// script errors of a failed read.
#include "runner/object/checked_variable_read.h"

#include <string>

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/object/variable_get_value.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace instance_test {
namespace {

using test_values::Array;
using test_values::Num;
using test_values::Str;
using test_values::TextOf;

// Reads variables of placed instances and structs through the checked read and compares the
// outcome as text. Read folds both results into one string, the number or the message of the
// raised script error, so one table can hold successes and failures. SetUp registers the variable
// hp, whose id the tests use for writing and reading. The read depends on process-wide state,
// namely the global struct and the flags of earlier accesses, and some tests set these on purpose
// before they read. The last test calls the underlying reads directly.
class CheckedVariableReadTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        m_hp = VarId("hp");
    }
    // The number read through the checked read, or the message of the error it raised.
    std::string Read(int32_t selector, int32_t id, int32_t index = ARRAY_INDEX_NO_INDEX) {
        ZVRValue value;
        std::string error =
            CaptureScriptError([&] { ZVVQL_ErrCheck_Variable_GetValue(selector, id, index, &value); });
        // On an error the value is not looked at; the message is the result.
        if (error != "<no error>") return error;
        // The cast drops a fraction, so the tests store whole numbers. A value of another kind
        // gives a text that no expected number equals.
        return value.Kind() == VALUE_NUMBER ? std::to_string(static_cast<int>(value.val)) : "<not a number>";
    }

    int m_hp = -1;
    SavedGlobalRoots m_savedRoots;
    ScopedValue<bool> m_instanceNotFound{g_VariableGetValue.instanceNotFound};
};

TEST_F(CheckedVariableReadTest, SelectorsReadTheFirstInstanceThatCounts) {
    int32_t oTest = AddObject("oTest");
    int32_t oOther = AddObject("oOther");
    // Placed before the live instance of the same object, so a read that ignored the mark would
    // return 1. The values 1 to 4 differ, which tells from the result alone who answered.
    CInstance* gone = Place(oTest);
    CInstance* first = Place(oTest);
    CInstance* other = Place(oOther);
    gone->SetVar(m_hp, ZVRValue(1));
    first->SetVar(m_hp, ZVRValue(2));
    other->SetVar(m_hp, ZVRValue(3));
    gone->m_Instflags |= INSTANCE_MARKED;  // destroyed this step: no longer counts
    ZVObjectBase* global = test_values::NewStruct();
    global->SetVar(m_hp, ZVRValue(4));
    // The global selector reads this struct and no instance.
    g_GlobalObjects.global = global;

    struct Case {
        const char* name;
        int32_t selector;
        const char* expected;
    };
    // Object index and whole room both expect 2, so the marked instance has to be passed over in
    // either search.
    const Case cases[] = {
        {"object index skips the marked instance", oTest, "2"},
        {"another object", oOther, "3"},
        {"the whole room", SELECTOR_ALL, "2"},
        {"an instance by its id", other->i_id, "3"},
        {"the global struct", SELECTOR_GLOBAL, "4"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.selector, m_hp), c.expected) << c.name;
}

TEST_F(CheckedVariableReadTest, FailedReadsRaiseTheirCausesMessage) {
    int32_t oTest = AddObject("oTest");
    int32_t oEmpty = AddObject("oEmpty");
    CInstance* instance = Place(oTest);
    CInstance* provisional = Place(oTest);
    provisional->m_Instflags |= 0x100000;  // destroyed provisionally under rollback
    int32_t id = instance->i_id;
    // Three elements: index 2 is the last valid one and gives 7, index 3 is the first past the
    // end.
    instance->SetVar(m_hp, Array({Num(5), Num(6), Num(7)}));
    int unset = VarId("never_set");
    // The messages contain the ids of variables and instances, which are handed out at run time,
    // so the expected texts are put together from them.
    const std::string hp = std::to_string(m_hp);
    const std::string unsetId = std::to_string(unset);
    const std::string sid = std::to_string(id);
    const std::string pid = std::to_string(provisional->i_id);

    struct Case {
        const char* name;
        int32_t selector;
        int variable;
        // ARRAY_INDEX_NO_INDEX means that no element was asked for and shows up in messages as
        // -2147483648. That keeps it apart from -1, which is an ordinary index that is out of
        // range.
        int32_t index;
        std::string expected;
    };
    // An index error names the index, the array's length, then instance.variable and in brackets
    // the variable and index again. A failed search quotes the selector, with a name only when it
    // is the index of an object: oEmpty has one, while an instance id or a negative selector gives
    // <undefined>.
    const Case cases[] = {
        {"element in range", id, m_hp, 2, "7"},
        {"index past the end", id, m_hp, 3,
         "Variable Index [3] out of range [3] - " + sid + "." + hp + "(" + hp + ",3)"},
        {"negative index", id, m_hp, -1,
         "Variable Index [-1] out of range [3] - " + sid + "." + hp + "(" + hp + ",-1)"},
        {"object without instances", oEmpty, m_hp, ARRAY_INDEX_NO_INDEX,
         "Unable to find any instance for object index '" + std::to_string(oEmpty) + "' name 'oEmpty'"},
        {"instance destroyed provisionally", provisional->i_id, m_hp, ARRAY_INDEX_NO_INDEX,
         "Unable to find any instance for object index '" + pid + "' name '<undefined>'"},
        {"noone", SELECTOR_NOONE, m_hp, ARRAY_INDEX_NO_INDEX,
         "Unable to find any instance for object index '-4' name '<undefined>'"},
        {"variable never set", id, unset, ARRAY_INDEX_NO_INDEX,
         "Variable Get " + sid + " (" + unsetId + ", -2147483648)"},
        {"self, which compiled code reads directly, selects nothing here", SELECTOR_SELF, m_hp, 0,
         "Unable to find any instance for object index '-1' name '<undefined>'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.selector, c.variable, c.index), c.expected) << c.name;
}

TEST_F(CheckedVariableReadTest, StaleFlagsOfAnEarlierAccessDoNotChangeTheMessage) {
    CInstance* instance = Place(AddObject("oTest"));
    // Both flags are left as a failed access would leave them. The instance exists and no index is
    // given, so a read that trusted either flag would raise the index error or the
    // missing-instance error instead of the one expected.
    g_ArrayAccess.indexOutOfRange = true;
    g_VariableGetValue.instanceNotFound = true;
    int unset = VarId("never_set");
    EXPECT_EQ(Read(instance->i_id, unset), "Variable Get " + std::to_string(instance->i_id) + " (" +
                                               std::to_string(unset) + ", -2147483648)");
}

TEST_F(CheckedVariableReadTest, PrototypeVariablesAndBuiltInsAreRead) {
    CInstance* instance = Place(AddObject("oTest"));
    ZVObjectBase* prototype = test_values::NewStruct();
    prototype->SetVar(m_hp, Str("inherited"));
    ZVObjectBase* object = test_values::NewStruct();
    // The object has no hp of its own, so the text can only come from its prototype.
    object->m_pPrototype = prototype;
    ZVRValue value;
    EXPECT_TRUE(Variable_GetValue_Direct(object, m_hp, ARRAY_INDEX_NO_INDEX, &value, false, false));
    EXPECT_EQ(TextOf(value), "inherited");

    // A built-in of the instance group goes through its getter.
    Variable_BuiltIn_Add(
        "score",
        [](ZVObjectBase* self, int32_t, RValue* out) {
            // The half added to the id gives a number the test has stored nowhere, so finding it
            // proves that the getter ran for this instance. The getter must set the kind as well
            // as the value.
            out->val = self->InstanceId() + 0.5;
            out->kind = VALUE_NUMBER;
            return true;
        },
        nullptr, false);
    // Taken after the addition, when builtin_numb already counts the new entry, so that score
    // falls before the start of the global variables and is read from the instance.
    ScopedValue<int32_t> globalsStart(g_BuiltinVariables.startGlobalVariables,
                                      g_BuiltinVariables.builtin_numb);
    // The index found here serves as the variable id in the read below.
    int32_t builtin = Variable_BuiltIn_Find("score");
    ZVRValue read;
    EXPECT_TRUE(Variable_GetValue(instance->i_id, builtin, ARRAY_INDEX_NO_INDEX, &read, false, false));
    EXPECT_EQ(read.val, instance->i_id + 0.5);
    FINALIZE_Variable_Main();
}

}  // namespace
}  // namespace instance_test
