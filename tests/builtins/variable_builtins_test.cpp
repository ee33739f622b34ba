// The variable builtins by name: global, instance and struct variables, built-in names on
// instances and on structs, the internal-name refusal, removal and listing.
#include "runner/builtins/variable_builtins.h"

#include <string>

#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_variables_scope.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace instance_test {
namespace {

using test_values::Num;
using test_values::Str;
using test_values::StructOf;
using test_values::TextOf;

// Each test has two live instances of oEnemy and one empty struct as targets. The builtins run by
// name, the way a script reaches them.
class VariableBuiltinsTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        InitVariableFunctions();
        CreateGlobalObjects(8);
        // The object comes first because Place takes its index; the two instances let a test tell
        // whether a lookup by object goes past one of them.
        oEnemy = AddObject("oEnemy");
        first = Place(oEnemy);
        second = Place(oEnemy);
        m_struct = test_values::NewStruct();
    }

    // Turns a result into text so that one comparison checks kind and value together: the number 5
    // shows as 5, the string as "5" in quotes. Numbers are cut to int, so 7.9 would show as 7; the
    // numbers expected in these tests are whole.
    static std::string Show(const ZVRValue& value) {
        switch (value.Kind()) {
            case VALUE_NUMBER:
                return std::to_string(static_cast<int>(value.val));
            case VALUE_BOOL:
                return value.val != 0 ? "true" : "false";
            case VALUE_UNDEFINED:
                return "undefined";
            case VALUE_UNSET:
                return "unset";
            case VALUE_STRING:
                return "\"" + TextOf(value) + "\"";
            default:
                return "kind " + std::to_string(value.Kind());
        }
    }
    // The instance first is passed as both self and other, so a self selector among the arguments
    // resolves to first.
    std::string Run(const char* name, ZVArgs args) { return Show(Call(name, args, first, first)); }

    RunnerBuiltinVariables m_table;
    SavedGlobalRoots m_roots;
    ScopedValue<bool> m_namedVariables{g_VariableRegistry.subFunctionsOption, true};
    int32_t oEnemy = -1;
    CInstance* first = nullptr;
    CInstance* second = nullptr;
    ZVObjectBase* m_struct = nullptr;
};

TEST_F(VariableBuiltinsTest, GlobalVariablesByName) {
    ZVRValue x = Str("x");
    EXPECT_EQ(Run("variable_global_exists", {&x}), "false");
    EXPECT_EQ(Run("variable_global_get", {&x}), "undefined") << "an instance-group built-in name";
    ZVRValue gold = Str("gold");
    ZVRValue ten(10);
    EXPECT_EQ(Run("variable_global_exists", {&gold}), "false") << "an unknown name";
    EXPECT_EQ(Run("variable_global_set", {&gold, &ten}), "undefined");
    EXPECT_EQ(Run("variable_global_exists", {&gold}), "true");
    EXPECT_EQ(Run("variable_global_get", {&gold}), "10");

    // A global-group built-in name stores an ordinary global cell: no setter runs.
    ZVRValue room = Str("room");
    ZVRValue five(5);
    EXPECT_EQ(Run("variable_global_set", {&room, &five}), "undefined");
    // A setter run for room would have shown here as a requested room; the value 5 is found only
    // under the global name.
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_NONE);
    EXPECT_EQ(Run("variable_global_get", {&room}), "5");
    // An instance-group built-in name changes nothing.
    EXPECT_EQ(Run("variable_global_set", {&x, &five}), "undefined");
    EXPECT_EQ(Run("variable_global_exists", {&x}), "false");
}

TEST_F(VariableBuiltinsTest, InstanceAndStructVariables) {
    // The instance is named by its id as a number, the form in which scripts pass it.
    ZVRValue id(static_cast<double>(first->i_id));
    ZVRValue x = Str("x");
    EXPECT_EQ(Run("variable_instance_exists", {&id, &x}), "true") << "the getter runs";
    ZVRValue target = StructOf(m_struct);
    EXPECT_EQ(Run("variable_struct_exists", {&target, &x}), "false");
    ZVRValue hp = Str("hp");
    // An object index as the target stands for its instances, of which there are two here.
    ZVRValue object(oEnemy);
    EXPECT_EQ(Run("variable_instance_exists", {&object, &hp}), "false");
    // Only second gets hp. The next answer can be true only if the lookup goes on past first,
    // which lacks the variable.
    second->SetVar(VarId("hp"), Num(3));
    EXPECT_EQ(Run("variable_instance_exists", {&object, &hp}), "true") << "any live instance of the object";
    second->m_Instflags |= INSTANCE_MARKED;
    EXPECT_EQ(Run("variable_instance_exists", {&object, &hp}), "false") << "a destroyed one does not count";
    // The mark is taken off again so that second is an ordinary live instance for the rest of the
    // test.
    second->m_Instflags &= ~INSTANCE_MARKED;

    ZVRValue noone(SELECTOR_NOONE);
    EXPECT_EQ(Run("variable_instance_get", {&noone, &hp}), "undefined");
    // The field is written directly, so the 14 read back by name shows that the getter reads the
    // instance itself and not a stored variable.
    first->i_x = 14;
    EXPECT_EQ(Run("variable_instance_get", {&id, &x}), "14");
    ZVRValue seven(7);
    EXPECT_EQ(Run("variable_instance_set", {&id, &x, &seven}), "undefined");
    EXPECT_EQ(first->i_x, 7.0f) << "the setter moved the instance";
    EXPECT_EQ(Run("variable_struct_set", {&target, &x, &seven}), "undefined");
    EXPECT_EQ(Run("variable_struct_exists", {&target, &x}), "true");
    EXPECT_EQ(Run("variable_struct_get", {&target, &x}), "7") << "an ordinary variable on a struct";
    // Self is first, whose x was set to 7 above; the struct also holds an x of 7, in a cell of its
    // own.
    ZVRValue self(SELECTOR_SELF);
    EXPECT_EQ(Run("variable_instance_get", {&self, &x}), "7");
}

TEST_F(VariableBuiltinsTest, SetPreAndSetPostAnswerTheWrittenAndThePreviousValue) {
    ZVRValue target = StructOf(m_struct);
    ZVRValue v = Str("v");
    ZVRValue one(1), two(2);
    EXPECT_EQ(Run("variable_struct_set_post", {&target, &v, &one}), "unset") << "v did not exist";
    EXPECT_EQ(Run("variable_struct_get", {&target, &v}), "1");
    // Here v goes from 1 to 2 and the answer is the old 1. The next call writes 1 over that 2, so
    // its answer of 1 can only be the value written.
    EXPECT_EQ(Run("variable_struct_set_post", {&target, &v, &two}), "1");
    EXPECT_EQ(Run("variable_struct_set_pre", {&target, &v, &one}), "1");
    EXPECT_EQ(Run("variable_struct_get", {&target, &v}), "1");
    // The refusal looks at the name and not at the target: the instance form raises the same error
    // as the struct form, although both are given a struct.
    ZVRValue internal = Str("@@hidden");
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("variable_instance_set", {&target, &internal, &one});
              }),
              "illegal to use internal names (names that start with @@)");
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("variable_struct_set_pre", {&target, &internal, &one});
              }),
              "illegal to use internal names (names that start with @@)");
}

TEST_F(VariableBuiltinsTest, RemovingAndListingNames) {
    ZVRValue target = StructOf(m_struct);
    ZVRValue one(1);
    for (const char* name : {"alpha", "beta", "gamma"}) {
        ZVRValue text = Str(name);
        Run("variable_struct_set", {&target, &text, &one});
    }
    EXPECT_EQ(Run("variable_struct_names_count", {&target}), "3");
    ZVRValue names = Call("variable_struct_get_names", {&target}, first, first);
    // Kind and length are asserted, not just expected, because the loop below reads three elements
    // through pRefArray.
    ASSERT_EQ(names.kind, VALUE_ARRAY);
    ASSERT_EQ(names.pRefArray->length, 3);
    // The names are joined and searched one by one, so the test does not depend on the order in
    // which the struct lists them.
    std::string listed;
    for (int32_t i = 0; i < 3; ++i) listed += TextOf(names.pRefArray->m_Array[i]) + " ";
    for (const char* name : {"alpha", "beta", "gamma"})
        EXPECT_NE(listed.find(name), std::string::npos) << listed;

    ZVRValue beta = Str("beta");
    EXPECT_EQ(Run("variable_struct_remove", {&target, &beta}), "undefined");
    EXPECT_EQ(Run("variable_struct_exists", {&target, &beta}), "false");
    EXPECT_EQ(Run("variable_struct_names_count", {&target}), "2");
    EXPECT_EQ(Run("variable_struct_remove", {&target, &beta}), "undefined") << "removing again does nothing";

    // An object without instances has nothing to list: the count answers -1, while the list of
    // names is still an array, of length 0.
    ZVRValue nobody(AddObject("oNobody"));
    EXPECT_EQ(Run("variable_instance_names_count", {&nobody}), "-1");
    ZVRValue empty = Call("variable_instance_get_names", {&nobody}, first, first);
    ASSERT_EQ(empty.kind, VALUE_ARRAY);
    EXPECT_EQ(empty.pRefArray->length, 0);
}

TEST_F(VariableBuiltinsTest, DirectEntriesForCompiledCode) {
    ZVRValue target = StructOf(m_struct);
    ZVRValue value = Str("kept");
    // These entries take the name as a C string and the instances as pointers. The effect is read
    // back through the builtins by name, which shows that both ways reach the same variable.
    ZVVQL_variable_struct_set(first, first, &target, "note", &value);
    ZVRValue note = Str("note");
    EXPECT_EQ(Run("variable_struct_get", {&target, &note}), "\"kept\"");
    ZVVQL_variable_struct_remove(first, first, &target, "note");
    EXPECT_EQ(Run("variable_struct_exists", {&target, &note}), "false");
}

}  // namespace
}  // namespace instance_test
