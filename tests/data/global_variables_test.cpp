// Global variables: reads and writes by slot, the scope chain, the declared-flag table, the saved
// form byte for byte and its load, which refuses damaged forms without changing a global; and
// the console text form of values.
#include "runner/core/global_variables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/array_access.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/output_value.h"
#include "runner/core/script_ref.h"
#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "tests/support/object_runtime.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Array;
using test_values::Num;
using test_values::Str;
using test_values::TextOf;

void F_Nothing(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

class GlobalVariablesTest : public NamedVariablesRuntimeTest {
protected:
    // The names must be in the list and their slots allocated before the global object is set up,
    // and the count of 3 has to match the names added here, since the saved form starts with it.
    void SetUp() override {
        NamedVariablesRuntimeTest::SetUp();
        Code_Variable_Init(3, 3, 0);
        // The game's three globals, by their names in the global-name list.
        for (const char* name : {"g_one", "g_two", "g_three"}) {
            // Count() is the index just past the last entry, so each name is appended.
            g_VarNamesGlobal.SetPointer(g_VarNamesGlobal.Count(), Code_Variable_Name_Copy(name));
            m_slots.push_back(Code_Variable_FindAlloc_Slot_From_Name(nullptr, name));
        }
        g_GlobalVariables.globalVariables = 3;
        CreateGlobalObjects(16);
        Variable_Global_Init();
    }
    // Undoes SetUp in reverse: the globals go first, while the runtime of the base fixture still
    // stands.
    void TearDown() override {
        Variable_Global_Free();
        NamedVariablesRuntimeTest::TearDown();
    }

    // Reads a whole global by its position, 0 to 2, in the order SetUp named them. A global that
    // was never set but shares its name with a builtin comes back as a method value.
    ZVRValue Global(int32_t position) {
        ZVRValue value;
        Variable_Global_GetVar(m_slots[static_cast<size_t>(position)], ARRAY_INDEX_NO_INDEX, &value);
        return value;
    }
    void SetGlobal(int32_t position, ZVRValue value) {
        Variable_Global_SetVar(m_slots[static_cast<size_t>(position)], ARRAY_INDEX_NO_INDEX, &value);
    }

    // The variable slot of each global, indexed by position; tests go through it because a slot
    // need not equal the position.
    std::vector<int32_t> m_slots;
    SavedGlobalRoots m_roots;
    // These members are built before SetUp runs and destroyed after TearDown, so they see the
    // shared values from before the fixture or a test assigns them.
    ScopedValue<ZVObjectBase*> m_scopeHead{g_GlobalVariables.scopeHead};
    ScopedValue<int32_t> m_globalCount{g_GlobalVariables.globalVariables};
};

// The buffer's bytes from the start to its cursor.
std::vector<uint8_t> Bytes(const IBuffer& buffer) {
    // The cursor marks the end only right after writing; after a Seek or a read this would return
    // fewer or other bytes.
    return std::vector<uint8_t>(buffer.m_pData, buffer.m_pData + buffer.m_Tell);
}

// Appends the lowest byte first, so 10000 (0x2710) becomes 10 27 00 00.
void AppendInt(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

TEST_F(GlobalVariablesTest, SavedFormOfThreeGlobalsIsCountValuesAndTenThousandFlagWords) {
    SetGlobal(0, Num(1.5));
    SetGlobal(1, Str("ab"));
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    Variable_Global_Serialise(&buffer);

    std::vector<uint8_t> expected;
    AppendInt(expected, 3);
    // A number is its kind word followed by the eight bytes of the double, 12 bytes in all.
    AppendInt(expected, VALUE_NUMBER);
    double real = 1.5;
    uint8_t realBytes[8];
    memcpy(realBytes, &real, 8);
    expected.insert(expected.end(), realBytes, realBytes + 8);
    // A string is its kind word, its characters and a closing zero byte, with no length: "ab"
    // takes 4 + 3 bytes.
    AppendInt(expected, VALUE_STRING);
    for (char c : std::string("ab")) expected.push_back(static_cast<uint8_t>(c));
    expected.push_back(0);
    AppendInt(expected, VALUE_UNSET);  // the third global was never set
    AppendInt(expected, 10000);
    // 10000 flags of four bytes each, all zero because nothing was declared.
    expected.insert(expected.end(), 40000, 0);
    EXPECT_EQ(Bytes(buffer), expected);
}

TEST_F(GlobalVariablesTest, SavedFormLoadsBackIntoTheSameGlobals) {
    SetGlobal(0, Array({Num(1), Str("x")}));
    SetGlobal(2, Num(-4));
    g_GlobalDeclarations.flags[1] = 1;
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 4);
    Variable_Global_Serialise(&buffer);

    // Everything that was saved is changed first, so a load that did nothing could not pass.
    SetGlobal(0, Num(0));
    SetGlobal(2, Str("changed"));
    g_GlobalDeclarations.flags[1] = 0;
    // Writing left the cursor at the end, and the load reads from the cursor on.
    buffer.Seek(eBuffer_Start, 0);
    ASSERT_TRUE(Variable_Global_DeSerialise(&buffer));
    ZVRValue first = Global(0);
    ASSERT_EQ(first.kind, VALUE_ARRAY);
    EXPECT_EQ(first.pRefArray->length, 2);
    EXPECT_EQ(TextOf(first.pRefArray->m_Array[1]), "x");
    EXPECT_EQ(Global(2).val, -4);
    // Flag index 1 belongs to the id VARIABLE_ID_BASE + 1.
    EXPECT_TRUE(Variable_Global_Declared(VARIABLE_ID_BASE + 1));
}

struct DamagedCase {
    const char* name;
    int32_t cut;                    // bytes kept of the saved form; -1 keeps all
    std::vector<uint8_t> replaced;  // the form's first bytes replaced by these
    // The script error the load must raise, or nullptr when it must return false without raising
    // one.
    const char* error;
};

TEST_F(GlobalVariablesTest, DamagedFormsFailWithoutChangingAGlobal) {
    SetGlobal(0, Num(7));
    Buffer_Standard saved(0, eBuffer_Format_Grow, 1);
    Variable_Global_Serialise(&saved);
    std::vector<uint8_t> form = Bytes(saved);
    // The offset of the declared-length word, 4 + 12 + 4 + 4 = 24. Cutting at 24 + 4 + 100 = 128
    // bytes therefore keeps the length of 10000 but only 25 of its flags, while cutting at 10 ends
    // two bytes into the double of the first global.
    const size_t declaredAt = 4 + 12 + 4 + 4;  // count, 7.0, two unset kind words

    const DamagedCase cases[] = {
        {"one global more than the game has", -1, {4, 0, 0, 0}, "Save game format has changed"},
        {"cut inside the values", 10, {}, nullptr},
        {"cut inside the declared flags", static_cast<int32_t>(declaredAt + 4 + 100), {}, nullptr},
        {"an unknown kind word", -1, {3, 0, 0, 0, 99, 0, 0, 0}, nullptr},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = form;
        if (c.cut >= 0) bytes.resize(static_cast<size_t>(c.cut));
        // Overwrites in place without growing the form, so a replacement must not be longer than
        // the bytes kept. Eight bytes are enough to change the count and the first kind word.
        for (size_t i = 0; i < c.replaced.size(); ++i) bytes[i] = c.replaced[i];
        SetGlobal(0, Num(7));
        Buffer_Standard buffer(static_cast<int32_t>(bytes.size()), eBuffer_Format_Fixed, 1);
        // Copying straight into the memory leaves the cursor at the start, so no Seek is needed
        // before the load.
        memcpy(buffer.m_pData, bytes.data(), bytes.size());
        bool loaded = false;  // stays false when the load raises
        std::string error = CaptureScriptError([&] { loaded = Variable_Global_DeSerialise(&buffer); });
        EXPECT_FALSE(loaded);
        EXPECT_EQ(error, c.error != nullptr ? c.error : "<no error>");
        EXPECT_EQ(Global(0).val, 7);
        // The flag table must survive a failed load as well, at its full length.
        EXPECT_EQ(g_GlobalDeclarations.length, kGlobalDeclarationEntries);
    }

    // A huge declared length the bytes cannot hold is refused before anything is allocated.
    std::vector<uint8_t> bytes = form;
    bytes.resize(declaredAt);
    // The length claims 2,147,483,647 flags, about 8 GB, with no byte following it.
    AppendInt(bytes, 0x7FFFFFFF);
    Buffer_Standard buffer(static_cast<int32_t>(bytes.size()), eBuffer_Format_Fixed, 1);
    memcpy(buffer.m_pData, bytes.data(), bytes.size());
    EXPECT_FALSE(Variable_Global_DeSerialise(&buffer));
}

TEST_F(GlobalVariablesTest, DeclaredLengthZeroEmptiesTheTable) {
    std::vector<uint8_t> bytes;
    AppendInt(bytes, 3);
    // An undefined value is a kind word alone, so the whole form is 4 + 12 + 4 = 20 bytes.
    for (int i = 0; i < 3; ++i) AppendInt(bytes, VALUE_UNDEFINED);
    AppendInt(bytes, 0);
    Buffer_Standard buffer(static_cast<int32_t>(bytes.size()), eBuffer_Format_Fixed, 1);
    memcpy(buffer.m_pData, bytes.data(), bytes.size());
    g_GlobalDeclarations.flags[5] = 1;
    ASSERT_TRUE(Variable_Global_DeSerialise(&buffer));
    EXPECT_EQ(g_GlobalDeclarations.length, 0);
    // The first id, the one whose flag was set above, and the last of the former 10000 entries:
    // with an empty table each must read as undeclared instead of reaching into old flags.
    for (int32_t id : {int32_t{VARIABLE_ID_BASE}, VARIABLE_ID_BASE + 5, VARIABLE_ID_BASE + 9999})
        EXPECT_FALSE(Variable_Global_Declared(id)) << id;
}

TEST_F(GlobalVariablesTest, ReadsAndWritesKeepFlagsAndNameFunctions) {
    SetGlobal(1, Num(3));
    // The pointer is used again after the next write, so the test relies on the cell staying where
    // it is.
    RValue* cell = g_GlobalObjects.global->InternalReadZVVar(m_slots[1]);
    EXPECT_EQ(cell->flags, 7u) << "a cell filled for the first time";
    // Differs from the 7 of a first fill, so a write that reset the flags would show.
    cell->flags = 1;
    SetGlobal(1, Num(4));
    EXPECT_EQ(cell->flags, 1u) << "kept";

    // An unset global named like a builtin reads as a method value calling it.
    FINALIZE_Code_Function();
    Function_Add("g_three", F_Nothing, 0, false);
    ZVRValue method = Global(2);
    ASSERT_EQ(method.kind, VALUE_STRUCT);
    EXPECT_EQ(method.pObj->m_kind, OBJECT_KIND_SCRIPTREF);
    FINALIZE_Code_Function();

    // Prepared for a write, a global that holds no array becomes one.
    ZVRValue element;
    // Global 0 has not been set in this test; reading its element 2 with the last two arguments
    // true is what turns it into an array.
    EXPECT_TRUE(Variable_Global_GetVar(m_slots[0], 2, &element, true, true));
    EXPECT_EQ(g_GlobalObjects.global->InternalReadZVVar(m_slots[0])->Kind(), VALUE_ARRAY);
}

TEST_F(GlobalVariablesTest, ScopeChainFindsTheInnermostSetVariable) {
    ZVObjectBase* inner = test_values::NewStruct();
    inner->m_numSlots = 4;  // an object with variables
    // The scope chain runs from scopeHead outwards through m_pFreePrev, here from inner to the
    // global object.
    inner->m_pFreePrev = g_GlobalObjects.global;
    g_GlobalVariables.scopeHead = inner;
    int32_t slot = m_slots[0];

    ZVRValue value;
    Variable_Scope_GetVar(slot, ARRAY_INDEX_NO_INDEX, &value);
    EXPECT_EQ(value.kind, VALUE_UNSET);
    ZVRValue five(5);
    Variable_Scope_SetVar(slot, ARRAY_INDEX_NO_INDEX, &five);
    EXPECT_EQ(inner->InternalReadZVVar(slot)->val, 5) << "nobody had it: the head takes it";
    SetGlobal(1, Num(9));
    ZVRValue six(6);
    // The head has no such variable, so the write goes on to the global object instead of creating
    // a second copy in inner.
    Variable_Scope_SetVar(m_slots[1], ARRAY_INDEX_NO_INDEX, &six);
    EXPECT_EQ(Global(1).val, 6) << "the global held it";
    Variable_Scope_GetVar(m_slots[1], ARRAY_INDEX_NO_INDEX, &value);
    EXPECT_EQ(value.val, 6);

    inner->InternalReadZVVar(slot)->flags = 0;
    EXPECT_FALSE(Variable_Scope_DeleteVar(slot, ARRAY_INDEX_NO_INDEX)) << "not configurable";
    inner->InternalReadZVVar(slot)->flags = RVFLAG_CONFIGURABLE;
    EXPECT_TRUE(Variable_Scope_DeleteVar(slot, ARRAY_INDEX_NO_INDEX));
    EXPECT_EQ(inner->InternalReadZVVar(slot)->kind, VALUE_UNSET);
    EXPECT_TRUE(Variable_Scope_DeleteVar(VARIABLE_ID_BASE + 50000, ARRAY_INDEX_NO_INDEX)) << "held by none";
    // Takes back the link made by hand above, so inner no longer points at the global object.
    inner->m_pFreePrev = nullptr;
}

// An accessor's routines: the getter answers 42, the setter records what it is given.
struct AccessorCalls {
    // Kept in a global because the setter is a plain function and cannot capture anything; each
    // case resets it.
    int sets = 0;
    double lastSet = 0;
} g_accessorCalls;
void F_FortyTwo(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    result.val = 42;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}
// Counts the call even when no argument arrives, so a missing value shows in lastSet and not in
// sets.
void F_RecordSet(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ++g_accessorCalls.sets;
    if (argc > 0) g_accessorCalls.lastSet = args[0].val;
}

TEST_F(GlobalVariablesTest, AnAccessorInTheScopeChainReadsThroughItsGetterAndKeepsItsPlace) {
    struct Case {
        const char* name;
        bool withSetter;
        int sets;
    };
    for (const Case& c : {Case{"getter and setter", true, 1}, Case{"getter alone", false, 0}}) {
        SCOPED_TRACE(c.name);
        g_accessorCalls = {};
        ZVObjectBase* accessor = JS_NewAccessorObject();
        // Function 0 of an accessor is its getter and function 1 its setter.
        JS_SetAccessorFunction(accessor, 0, JS_SetupFunction(F_FortyTwo, 0, false));
        if (c.withSetter) JS_SetAccessorFunction(accessor, 1, JS_SetupFunction(F_RecordSet, 1, false));
        // On the second round the first accessor is still in this global. SetGlobal has to replace
        // it without calling its setter, or the expected count of 0 and the pObj check below would
        // fail.
        SetGlobal(0, test_values::StructOf(accessor));
        g_GlobalVariables.scopeHead = g_GlobalObjects.global;

        ZVRValue value;
        Variable_Scope_GetVar(m_slots[0], ARRAY_INDEX_NO_INDEX, &value);
        EXPECT_EQ(value.Kind(), VALUE_NUMBER);
        EXPECT_EQ(value.val, 42);
        ZVRValue seven(7);
        Variable_Scope_SetVar(m_slots[0], ARRAY_INDEX_NO_INDEX, &seven);
        EXPECT_EQ(g_accessorCalls.sets, c.sets);
        if (c.withSetter) {
            EXPECT_EQ(g_accessorCalls.lastSet, 7);
        }
        // A write never replaces the accessor, even one that has no setter.
        const RValue* cell = g_GlobalObjects.global->InternalReadZVVar(m_slots[0]);
        EXPECT_EQ(cell->Kind(), VALUE_STRUCT);
        EXPECT_EQ(cell->pObj, accessor);
        Variable_Scope_GetVar(m_slots[0], ARRAY_INDEX_NO_INDEX, &value);
        EXPECT_EQ(value.val, 42);
    }
}

// ---------------------------------------------------------------------------------------------
// The console text form of values

struct PrintCase {
    const char* name;
    // A function instead of a value, so each value is made only when its case runs.
    ZVRValue (*make)();
    const char* printed;
};

TEST(OutputValue, EveryKindPrintsItsForm) {
    const PrintCase cases[] = {
        {"whole real", [] { return Num(3.0); }, "3"},
        {"fraction", [] { return Num(3.5); }, "3.500000"},
        {"large whole real", [] { return Num(3e10); }, "30000000000"},
        {"string", [] { return Str("hi"); }, "\"hi\""},
        {"empty array", [] { return test_values::NewArray(); }, "{  }"},
        {"array",
         [] {
             return Array({Num(1), Num(2)});
         },
         "{ 1 ,2 }"},
        {"undefined", [] { return test_values::Undefined(); }, "undefined"},
        {"int32", [] { return test_values::Int32(-7); }, "-7"},
        {"int64", [] { return test_values::Int64(1LL << 40); }, "1099511627776"},
        {"bool", [] { return test_values::Bool(1); }, "true"},
        {"false", [] { return test_values::Bool(0); }, "false"},
        {"reference", [] { return test_values::Ref(100004); }, "100004"},
        {"unset", [] { return test_values::Unset(); }, "unset"},
        {"null", [] { return test_values::Cell(VALUE_NULL); }, "UNKNOWN TYPE!!!"},
    };
    for (const PrintCase& c : cases) {
        // A new console for each case keeps earlier output out of the compared text.
        RecordingConsole console;
        ZVRValue value = c.make();
        OutputValue(&console, &value);
        EXPECT_EQ(console.text, c.printed) << c.name;
    }
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // One element more than the 30 that are printed; the elements are never assigned and print as
    // 0.
    array->SetLength(31);
    ZVRValue long31 = test_values::ArrayOf(array);
    RecordingConsole console;
    OutputValue(&console, &long31);
    std::string expected = "{ 0";
    // Adds elements 1 to 29 to the first one, 30 in all, before the dots that stand for the rest.
    for (int i = 1; i < 30; ++i) expected += " ,0";
    expected += " ...  }";
    EXPECT_EQ(console.text, expected);
}

}  // namespace
