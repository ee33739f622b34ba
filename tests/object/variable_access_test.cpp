// Variable access by target: every selector through the compiled forms and the error-reporting
// forms, built-in variables on instances against the same ids on structs, the managed-object
// guard, instance look-up and object names.
#include "runner/object/variable_get_value.h"

#include <string>

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/conversions.h"
#include "runner/object/checked_variable_read.h"
#include "runner/object/instance_queue.h"
#include "runner/object/rollback_state.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_variables_scope.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace instance_test {
namespace {

using test_values::Array;
using test_values::Num;
using test_values::Str;
using test_values::TextOf;

// Variables are read and written through targets (object indices, instance ids, selectors,
// structs), and the compiled forms are compared with the error-reporting ones. SetUp builds the
// small world the expected texts rely on: a1 and a2 of oA, child of oChild, whose parent is oA,
// and oEmpty without instances. The variable v is 1, 2 and 3 on them and 5 on the global struct.
// CompiledRead, CheckedRead and Written turn a call's outcome into one string, either the value or
// the error raised, so that a table can compare them.
class VariableAccessTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        m_v = VarId("v");
        m_global = test_values::NewStruct();
        g_GlobalObjects.global = m_global;
        oA = AddObject("oA");
        oChild = AddObject("oChild", oA);
        oEmpty = AddObject("oEmpty");
        Link();
        a1 = Place(oA);
        a2 = Place(oA);
        child = Place(oChild);
        a1->SetVar(m_v, Num(1));
        a2->SetVar(m_v, Num(2));
        child->SetVar(m_v, Num(3));
        m_global->SetVar(m_v, Num(5));
    }

    // A read's result: the number (or "undefined", "unset", the text) or the error raised.
    static std::string Show(const ZVRValue& value) {
        switch (value.Kind()) {
            case VALUE_NUMBER:
                // The number is cut to a whole one, so 2.7 would show as "2"; the tests compare
                // fractions nowhere through this helper.
                return std::to_string(static_cast<int>(value.val));
            case VALUE_UNDEFINED:
                return "undefined";
            case VALUE_UNSET:
                return "unset";
            case VALUE_STRING:
                return TextOf(value);
            default:
                // An unexpected kind, such as an array, appears by its number in the failure text.
                return "kind " + std::to_string(value.Kind());
        }
    }
    // The compiled read, with the preset number 0 that compiled code gives the result.
    std::string CompiledRead(int32_t target, int32_t id, int32_t index = ARRAY_INDEX_NO_INDEX) {
        // Because of this preset, an expected "0" means that the read raised nothing and left the
        // result alone; no instance holds 0 when the selector table is read.
        ZVRValue value(0);
        std::string error = CaptureScriptError([&] { ZVVQL_Variable_GetValue(target, id, index, &value); });
        // An error wins over whatever the value holds by then.
        return error != "<no error>" ? error : Show(value);
    }
    std::string CheckedRead(int32_t target, int32_t id, int32_t index = ARRAY_INDEX_NO_INDEX) {
        ZVRValue value(0);
        std::string error =
            CaptureScriptError([&] { ZVVQL_ErrCheck_Variable_GetValue(target, id, index, &value); });
        return error != "<no error>" ? error : Show(value);
    }
    // The values of v on a1, a2 and child after the write, or the error the write raised.
    std::string Written(bool compiled, int32_t target, double value) {
        // All three start from 0, so a 7 in the answer marks exactly the instances the write
        // reached. "7 0 7 " means a1 and child but not a2, and the space after each number is part
        // of the expected text. A write to the global struct shows as "0 0 0 ", since only the
        // three instances are listed.
        for (CInstance* instance : {a1, a2, child}) instance->SetVar(m_v, Num(0));
        ZVRValue written(value);
        std::string error = CaptureScriptError([&] {
            if (compiled) {
                ZVVQL_Variable_SetValue(target, m_v, ARRAY_INDEX_NO_INDEX, &written);
            } else {
                Variable_SetValue(target, m_v, ARRAY_INDEX_NO_INDEX, &written);
            }
        });
        if (error != "<no error>") return error;
        std::string values;
        for (CInstance* instance : {a1, a2, child}) values += Show(ZVGetVar(instance, {"v", m_v})) + " ";
        return values;
    }

    SavedGlobalRoots m_savedRoots;
    // One test clears this flag and lets a failed name look-up set it, so it is held here for the
    // length of a test.
    ScopedValue<bool> m_instanceNotFound{g_VariableGetValue.instanceNotFound};
    ScopedValue<bool> m_namedVariables{g_VariableRegistry.subFunctionsOption,
                                       true};  // names read back for messages
    int m_v = -1;
    ZVObjectBase* m_global = nullptr;
    int32_t oA = -1, oChild = -1, oEmpty = -1;
    CInstance* a1 = nullptr;
    CInstance* a2 = nullptr;
    CInstance* child = nullptr;
};

// One target with the text expected from each of the four forms; they are kept apart because the
// forms disagree on which failures raise an error and how it is worded.
struct SelectorCase {
    const char* name;
    int32_t target;
    std::string compiledRead;
    std::string checkedRead;
    std::string compiledWrite;
    std::string reportingWrite;
};

TEST_F(VariableAccessTest, EverySelectorInTheCompiledAndTheErrorReportingForms) {
    const std::string missing = std::to_string(kFirstInstanceId + 99999);
    // From here on a2 counts as gone for the table: writes through oA skip it, and its own id
    // reads as no instance.
    a2->m_Instflags |= INSTANCE_MARKED;  // destroyed this step
    const std::string gone = std::to_string(a2->i_id);
    // An object that exists is named in the message; an index or id without an object gives
    // '<undefined>' or '(null)' instead, depending on the form.
    const std::string emptyError =
        "Unable to find any instance for object index '" + std::to_string(oEmpty) + "' name 'oEmpty'";
    // A write through oA reaches child as well, because child's object descends from oA. For all,
    // the compiled read takes the last instance (child, 3) and the checked read the first (a1, 1).
    // The compiled read of noone gives undefined without an error. The error-reporting write is
    // silent for a2's id, whose instance is merely marked, but raises for an id that no instance
    // has.
    const SelectorCase cases[] = {
        {"object index: its first live instance", oA, "1", "1", "7 0 7 ", "7 0 7 "},
        {"a child object", oChild, "3", "3", "0 0 7 ", "0 0 7 "},
        {"an object without instances", oEmpty, "0", emptyError, "0 0 0 ", emptyError},
        {"no object has the index", 9999, "0",
         "Unable to find any instance for object index '9999' name '<undefined>'", "0 0 0 ",
         "Unable to find any instance for object index '9999' name '(null)'"},
        {"an instance id", child->i_id, "3", "3", "0 0 7 ", "0 0 7 "},
        {"a destroyed instance's id", a2->i_id, "0",
         "Unable to find any instance for object index '" + gone + "' name '<undefined>'", "0 0 0 ",
         "0 0 0 "},
        {"an id no instance has", kFirstInstanceId + 99999, "0",
         "Unable to find any instance for object index '" + missing + "' name '<undefined>'", "0 0 0 ",
         "Unable to find any instance for object index '" + missing + "'"},
        {"all: the last live instance that has it", SELECTOR_ALL, "3", "1", "7 0 7 ", "7 0 7 "},
        {"noone", SELECTOR_NOONE, "undefined",
         "Unable to find any instance for object index '-4' name '<undefined>'", "0 0 0 ", "0 0 0 "},
        {"global", SELECTOR_GLOBAL, "5", "5", "0 0 0 ", "0 0 0 "},
        {"self, resolved by compiled code", SELECTOR_SELF,
         "Variable Get -1 (" + std::to_string(m_v) + ", -2147483648)",
         "Unable to find any instance for object index '-1' name '<undefined>'", "0 0 0 ", "0 0 0 "},
    };
    for (const SelectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The writes of the row before left other values behind, so the three instances are set
        // again. The global struct is not: after the row "global" its v is 7, and a later row that
        // reads it would have to expect that.
        for (CInstance* instance : {a1, child}) instance->SetVar(m_v, Num(instance == a1 ? 1 : 3));
        a2->SetVar(m_v, Num(2));
        // Both reads come before the writes, because Written sets the instances to 0 first.
        EXPECT_EQ(CompiledRead(c.target, m_v), c.compiledRead);
        EXPECT_EQ(CheckedRead(c.target, m_v), c.checkedRead);
        EXPECT_EQ(Written(true, c.target, 7), c.compiledWrite);
        EXPECT_EQ(Written(false, c.target, 7), c.reportingWrite);
    }
}

TEST_F(VariableAccessTest, AllReadsTheLastInstanceThatHasTheVariable) {
    // This instance is placed last, and a2 and child have no w, so the answer 30 and not 10 shows
    // that the later of the two holders is read.
    CInstance* third = Place(oEmpty);
    int w = VarId("w");
    a1->SetVar(w, Num(10));
    third->SetVar(w, Num(30));
    EXPECT_EQ(CompiledRead(SELECTOR_ALL, w), "30");
    int nobody = VarId("nobody_has_it");
    // With a room but no holder the read raises. The last number in the message is the "no index"
    // value passed in, printed as it is.
    EXPECT_EQ(CompiledRead(SELECTOR_ALL, nobody),
              "Variable Get -3 (" + std::to_string(nobody) + ", -2147483648)");
    g_RunnerState.runRoom = nullptr;
    ZVRValue value(0);
    // Called directly, since the helper would hide the false answer. The room is put back by hand
    // afterwards.
    EXPECT_FALSE(ZVVQL_Variable_GetValue(SELECTOR_ALL, w, ARRAY_INDEX_NO_INDEX, &value))
        << "no room, no error";
    g_RunnerState.runRoom = m_room;
}

TEST_F(VariableAccessTest, ReadsOfAnInstanceThatWasFoundReportTheirCause) {
    // Two cells, so index 1 is the last valid one and index 2 is the first past the end.
    a1->SetVar(m_v, Array({Num(4), Num(5)}));
    const std::string id = std::to_string(oA);
    const std::string v = std::to_string(m_v);
    EXPECT_EQ(CompiledRead(oA, m_v, 1), "5");
    // The first bracket is the index asked for and the second the array's length; both happen to
    // be 2 here.
    EXPECT_EQ(CompiledRead(oA, m_v, 2),
              "Variable Index [2] out of range [2] - " + id + "." + v + "(" + v + ",2)");
    int unset = VarId("unset_variable");
    EXPECT_EQ(CompiledRead(oA, unset),
              "Variable Get " + id + " (" + std::to_string(unset) + ", -2147483648)");
    // A stale status of an earlier access never chooses the message.
    g_ArrayAccess.indexOutOfRange = true;
    EXPECT_EQ(CompiledRead(oA, unset),
              "Variable Get " + id + " (" + std::to_string(unset) + ", -2147483648)");
}

TEST_F(VariableAccessTest, TargetValuesObjectsDirectlyNumbersAsSelectors) {
    ZVRValue value;
    // The struct value names its object itself, so no selector or instance look-up decides the
    // result, whereas the number below is looked up as an instance id.
    ZVRValue structTarget = test_values::StructOf(m_global);
    EXPECT_TRUE(ZVVQL_Variable_GetValue(structTarget, m_v, ARRAY_INDEX_NO_INDEX, &value));
    EXPECT_EQ(Show(value), "5");
    EXPECT_TRUE(ZVVQL_Variable_GetValue(ZVRValue(static_cast<double>(child->i_id)), m_v, ARRAY_INDEX_NO_INDEX,
                                        &value));
    EXPECT_EQ(Show(value), "3");
    int never = VarId("never");
    // The message carries the object's address, which differs from run to run, so the expected
    // text is built with the same "%p" format. The line break at its end belongs to the message.
    EXPECT_EQ(CaptureScriptError(
                  [&] { ZVVQL_Variable_GetValue(structTarget, never, ARRAY_INDEX_NO_INDEX, &value); }),
              "Unable to get variable never from object " + std::string([&] {
                  char text[32];
                  snprintf(text, sizeof(text), "%p", static_cast<void*>(m_global));
                  return std::string(text);
              }()) +
                  "\n");

    ZVRValue seven(7);
    // A reference value works as a target just as the plain id does.
    EXPECT_TRUE(Variable_SetValue(test_values::Ref(child->i_id), m_v, ARRAY_INDEX_NO_INDEX, &seven));
    EXPECT_EQ(Show(ZVGetVar(child, {"v", m_v})), "7");
    EXPECT_FALSE(Variable_SetValue(Str("text"), m_v, ARRAY_INDEX_NO_INDEX, &seven))
        << "not a number: nothing";
    EXPECT_TRUE(ZVVQL_Variable_SetValue(structTarget, m_v, ARRAY_INDEX_NO_INDEX, &seven));
    EXPECT_EQ(Show(ZVGetVar(m_global, {"v", m_v})), "7");
}

// On a struct a built-in name is an ordinary variable under the built-in's id; on an instance the
// same id goes through the getter and setter.
TEST_F(VariableAccessTest, BuiltInIdsAreGettersOnInstancesAndVariablesOnStructs) {
    // The table has to exist before the two look-ups by name below.
    RunnerBuiltinVariables table;
    int32_t x = Variable_BuiltIn_Find("x");
    int32_t id = Variable_BuiltIn_Find("id");
    ZVRValue value(40.0);
    // The same id and value take two routes: on a1 the setter changes the i_x field, while on the
    // struct the write makes a variable cell.
    EXPECT_TRUE(Variable_SetValue_Direct(a1, x, ARRAY_INDEX_NO_INDEX, &value));
    EXPECT_EQ(a1->i_x, 40.0f) << "the instance moved";
    EXPECT_TRUE(Variable_SetValue_Direct(m_global, x, ARRAY_INDEX_NO_INDEX, &value));
    EXPECT_NE(m_global->InternalReadZVVar(x), nullptr) << "the struct holds a cell under x's id";
    ZVRValue read;
    EXPECT_TRUE(Variable_GetValue_Direct(m_global, x, ARRAY_INDEX_NO_INDEX, &read));
    EXPECT_EQ(Show(read), "40");
    // The built-in id refuses to be set, and the error names the variable, not the instance.
    EXPECT_EQ(CaptureScriptError([&] { Variable_SetValue_Direct(a1, id, ARRAY_INDEX_NO_INDEX, &value); }),
              "unable to set built in variable id\n");
    // The error-checking read and the error-reporting write apply getters and setters through a
    // target; the compiled forms read and write slots.
    a1->i_x = 12;
    // The checked read runs the getter and sees the field just set to 12. The compiled read looks
    // for a slot under x's id, which is 0 in the message, finds none on the instance and raises.
    EXPECT_EQ(CheckedRead(a1->i_id, x), "12");
    EXPECT_EQ(CompiledRead(a1->i_id, x), "Variable Get " + std::to_string(a1->i_id) + " (0, -2147483648)");
    ZVRValue moved(3.0);
    // An object index as target runs the setter on the object's instance, so child moves to 3.
    EXPECT_TRUE(Variable_SetValue(oChild, x, ARRAY_INDEX_NO_INDEX, &moved));
    EXPECT_EQ(child->i_x, 3.0f);
}

TEST_F(VariableAccessTest, CheckedReadThroughATargetValue) {
    ZVRValue value;
    ZVVQL_ErrCheck_Variable_GetValue(test_values::StructOf(m_global), m_v, ARRAY_INDEX_NO_INDEX, &value);
    EXPECT_EQ(Show(value), "5");
    ZVVQL_ErrCheck_Variable_GetValue(test_values::Ref(child->i_id), m_v, ARRAY_INDEX_NO_INDEX, &value);
    EXPECT_EQ(Show(value), "3");
    int never = VarId("never");
    // The compiled read of the same kind of target raises "Unable to get variable" for a missing
    // name; the checked one hands back an unset value, and the caller has to test for it.
    EXPECT_EQ(CaptureScriptError([&] {
                  ZVVQL_ErrCheck_Variable_GetValue(test_values::StructOf(m_global), never,
                                                   ARRAY_INDEX_NO_INDEX, &value);
              }),
              "<no error>")
        << "a struct is read without an error";
    EXPECT_EQ(Show(value), "unset");
    // The preset 9 tells a destination left alone from one that was overwritten.
    value = ZVRValue(9);
    ZVVQL_ErrCheck_Variable_GetValue(Str("text"), m_v, ARRAY_INDEX_NO_INDEX, &value);
    EXPECT_EQ(Show(value), "9") << "any other value reads nothing";
    // A number as target is looked up as an object index, so here the missing instance does raise.
    EXPECT_EQ(CaptureScriptError([&] {
                  ZVVQL_ErrCheck_Variable_GetValue(ZVRValue(static_cast<double>(oEmpty)), m_v,
                                                   ARRAY_INDEX_NO_INDEX, &value);
              }),
              "Unable to find any instance for object index '" + std::to_string(oEmpty) + "' name 'oEmpty'");
}

TEST_F(VariableAccessTest, DirectReadsOfMissingVariables) {
    int missing = VarId("missing");
    // Starting from 9 shows that the failed read changes the destination to unset and does not
    // leave the old value there.
    ZVRValue value(9);
    EXPECT_FALSE(Variable_GetValue_Direct(a1, missing, ARRAY_INDEX_NO_INDEX, &value));
    EXPECT_EQ(value.kind, VALUE_UNSET);
    // The unset value raises once it is used as a number, not when it is read.
    EXPECT_EQ(CaptureScriptError([&] { REAL_RValue_Ex(&value); }), "REAL argument is unset");
    // Prepared for a write, the variable is made as an empty array on the object.
    EXPECT_TRUE(Variable_GetValue_Direct(a1, missing, 0, &value, true, true));
    const RValue* made = a1->InternalReadZVVar(missing);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), VALUE_ARRAY);
    // The same through a target, compiled: the first instance gets the array.
    int other = VarId("other_missing");
    EXPECT_TRUE(ZVVQL_Variable_GetValue(oA, other, 0, &value, true, true));
    ASSERT_NE(a1->InternalReadZVVar(other), nullptr);
    EXPECT_EQ(a1->InternalReadZVVar(other)->Kind(), VALUE_ARRAY);
}

TEST_F(VariableAccessTest, QueuedInstancesCountForTheirObject) {
    int32_t oQueued = AddObject("oQueued");
    CInstance* queued = Place(oEmpty);
    queued->SetVar(m_v, Num(8));
    // The instance was placed under oEmpty and is not yet in the list of oQueued, so the two reads
    // below can find it only through the change queue.
    queued->ChangeObjectIndex(oQueued);  // in the object-change queue until the lists are relinked
    EXPECT_EQ(CompiledRead(oQueued, m_v), "8");
    EXPECT_EQ(CheckedRead(oQueued, m_v), "8");
    // The look-up for a holder wants a live instance in the object's own list first.
    EXPECT_EQ(
        CaptureScriptError([&] { ZVVQL_FindInstance(oQueued); }),
        "Unable to find any instance for object index '" + std::to_string(oQueued) + "' name 'oQueued'");
    // The lists were not relinked in this test, so the queue still names the instance and is
    // emptied by hand.
    g_InstanceChangeArray.Clear();
}

TEST_F(VariableAccessTest, FindInstanceAndObjectNames) {
    // a1 was placed before a2, and the first instance of the object is the answer.
    EXPECT_EQ(ZVVQL_FindInstance(oA), a1);
    EXPECT_EQ(ZVVQL_FindInstance(child->i_id), child);
    a2->m_Instflags |= INSTANCE_MARKED;
    // The same mark hides a2 from a compiled read by id, so the two look-ups must not be exchanged
    // for each other.
    EXPECT_EQ(ZVVQL_FindInstance(a2->i_id), a2) << "by id, whatever its flags";
    EXPECT_EQ(CaptureScriptError([&] { ZVVQL_FindInstance(oEmpty); }),
              "Unable to find any instance for object index '" + std::to_string(oEmpty) + "' name 'oEmpty'");

    // The selector picks which of the two objects gives the name: the first for self, the second
    // for other.
    EXPECT_STREQ(Variable_GetObjectName(a1, a1, SELECTOR_SELF, 0), "oA");
    EXPECT_STREQ(Variable_GetObjectName(a1, child, SELECTOR_OTHER, 0), "oChild");
    ZVObjectBase* plain = test_values::NewStruct();
    // A struct's class name is shortened for messages: a "___struct___" name becomes "struct", and
    // "vql_Script_Point" loses its prefix and becomes "Point".
    plain->m_className = "___struct___12";
    EXPECT_STREQ(Variable_GetObjectName(plain, plain, SELECTOR_SELF, 0), "struct");
    plain->m_className = "vql_Script_Point";
    EXPECT_STREQ(Variable_GetObjectName(plain, plain, SELECTOR_SELF, 0), "Point");
    // Cleared first, so that the check below proves this look-up set it. The object exists but has
    // no instance, and that is enough for the unknown name.
    g_VariableGetValue.instanceNotFound = false;
    EXPECT_STREQ(Variable_GetObjectName(a1, a1, oEmpty, 0), "<unknown_object>");
    EXPECT_TRUE(g_VariableGetValue.instanceNotFound);
}

TEST_F(VariableAccessTest, ManagedInstancesRefuseWritesUnderTheGuard) {
    // The refusal is set up from three parts: managed objects enabled, the flag on the instance's
    // object, and a guard count other than 0. The guard's own text is added to the end of the
    // error.
    ScopedValue<bool> managed(g_RollbackRunnerState.enableManagedObjects, true);
    Object(oA)->m_Flags |= OBJECT_FLAG_MANAGED;
    ScopedValue<int32_t> guard(g_RollbackRunnerState.managedObjectGuard, 1);
    ScopedValue<const char*> why(g_RollbackRunnerState.managedObjectGuardError, "Draw events are read-only.");
    ZVRValue value(9);
    EXPECT_EQ(
        CaptureScriptError([&] { Variable_SetValue_Direct(a1, m_v, ARRAY_INDEX_NO_INDEX, &value); }),
        "Writing to variable 'v' in managed object 'oA' which is read-only. Draw events are read-only.");
    // The old 1 is still there, so the write was stopped before it stored anything.
    EXPECT_EQ(Show(ZVGetVar(a1, {"v", m_v})), "1");
    // Without the guard the plain 9 below is accepted while the reference is still refused, so the
    // reference rule does not depend on the guard.
    g_RollbackRunnerState.managedObjectGuard = 0;
    ZVRValue reference = test_values::Ref(a2->i_id);  // a2 is not managed
    EXPECT_EQ(
        CaptureScriptError([&] { Variable_SetValue_Direct(a1, m_v, ARRAY_INDEX_NO_INDEX, &reference); }),
        "Writing reference to unmanaged object 'oA' to variable 'v' in managed object 'oA'.");
    EXPECT_TRUE(Variable_SetValue_Direct(a1, m_v, ARRAY_INDEX_NO_INDEX, &value));
    EXPECT_EQ(Show(ZVGetVar(a1, {"v", m_v})), "9");
}

// The checked read fills a fresh cell and releases what the destination held afterwards, also
// when the destination is the cell being read.
TEST_F(VariableAccessTest, CheckedReadReleasesItsDestination) {
    ZVRValue keep = Str("held twice");
    // Both values share one string, so its count is 2; the read replaces destination's share with
    // the number 1 and the count must fall to 1.
    ZVRValue destination = keep;
    ASSERT_EQ(keep.pRefString->m_refCount, 2);
    ZVVQL_ErrCheck_Variable_GetValue(a1->i_id, m_v, ARRAY_INDEX_NO_INDEX, &destination);
    EXPECT_EQ(Show(destination), "1");
    EXPECT_EQ(keep.pRefString->m_refCount, 1);

    ZVSetVar(m_global, {"v", m_v}, Str("own"));
    RValue* cell = m_global->InternalReadZVVar(m_v);
    // The cell is source and destination at once and holds the string's single reference.
    // Releasing it before the copy would free the string while it is still needed; copying first
    // takes the count to 2 and the release brings it back to 1.
    ZVVQL_ErrCheck_Variable_GetValue(SELECTOR_GLOBAL, m_v, ARRAY_INDEX_NO_INDEX, cell);
    EXPECT_EQ(TextOf(*cell), "own");
    EXPECT_EQ(cell->pRefString->m_refCount, 1);
}

}  // namespace
}  // namespace instance_test
