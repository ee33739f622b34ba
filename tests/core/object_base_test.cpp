/*
 * Takes script objects through their life by direct calls: allocation into the slot table, reading
 * and writing named variables, prototypes, getter-backed properties, disposal, freeing and marking
 * for the collector. String reference counts are the main measuring tool: a test keeps one string,
 * stores it in objects and reads the count to see who still holds it. Two globals carry a getter's
 * calls and its answer between a test and the callback, so they are set before the property is
 * read. Tests that expect a dispose hook set the running flag first.
 */
#include "runner/core/object_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runner/core/array_access.h"
#include "runner/core/gc_generations.h"
#include "runner/core/object_slots.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/string_nursery.h"
#include "runner/core/value_pool.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace {

using test_values::NewObjectStruct;
using test_values::NewStruct;
using test_values::Str;
using test_values::StructOf;
using test_values::TextOf;

class ObjectBaseTest : public ObjectRuntimeTest {};

ZVRValue Number(double d) {
    return ZVRValue(d);
}

// Takes over a value that carries its own reference (no second reference is added).
ZVRValue Adopt(const RValue& raw) {
    ZVRValue value;
    // Assigning through the base reference bypasses ZVRValue's own assignment, so the payload is
    // taken over with its count unchanged. The returned ZVRValue then gives up that one reference
    // when it dies.
    static_cast<RValue&>(value) = raw;
    return value;
}

// A property getter that records its calls and answers a copy of g_getterValue.
struct GetterLog {
    int calls = 0;
    ZVObjectBase* self = nullptr;
    // Starts at -1, a count no call can pass, so a getter that never ran cannot be mistaken for
    // one called without arguments.
    int argc = -1;
    uint32_t argumentKind = 0;
    int64_t argument = 0;
};
GetterLog g_getterLog;
ZVRValue g_getterValue;

// Reads args[0] without looking at argc, so it may only be installed where the caller passes at
// least one argument. A property read does: it passes the index.
void RecordingGetter(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    ++g_getterLog.calls;
    g_getterLog.self = self;
    g_getterLog.argc = argc;
    g_getterLog.argumentKind = args[0]->Kind();
    g_getterLog.argument = args[0]->val64;
    // The copy takes a reference of its own, so each call raises the count of a string in
    // g_getterValue by one until the result cell is released.
    COPY_RValue(&result, &g_getterValue);
}

TEST_F(ObjectBaseTest, NewStructTakesASlotAndTheGenerationOfNewObjects) {
    // A generation other than 0, so a field that was merely zeroed would not pass the check below.
    g_GC.newObjectGen = 3;
    ZVObjectBase* object = ZVObjectBase::Alloc(4, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    EXPECT_EQ(object->m_kind, OBJECT_KIND_STRUCT);
    EXPECT_EQ(object->m_gcGeneration, 3);
    // Compares the whole flag word: a new struct is extensible and carries no other mark.
    EXPECT_EQ(object->m_flags, OBJECT_FLAG_EXTENSIBLE);
    EXPECT_EQ(object->m_numSlots, 4);
    EXPECT_EQ(object->m_slotArray, nullptr) << "no slot array without allocateSlots";
    ASSERT_GE(object->m_slot, 0);
    EXPECT_EQ(g_slotObjects.Get(object->m_slot), object);
    // The slot has to lie inside the range recorded for generation 3. The range may be wider than
    // this one slot, hence the inequalities.
    EXPECT_LE(g_GCGens[3].m_minSlot, object->m_slot);
    EXPECT_GE(g_GCGens[3].m_maxSlot, object->m_slot);

    ZVObjectBase* withSlots = ZVObjectBase::Alloc(3, VALUE_UNDEFINED, OBJECT_KIND_STRUCT, true);
    ASSERT_NE(withSlots->m_slotArray, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(withSlots->m_slotArray[i].kind, VALUE_UNDEFINED);
}

TEST_F(ObjectBaseTest, MethodValuesAreAlwaysScriptReferences) {
    ZVObjectBase* method = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_SCRIPTREF, false);
    // Asserted rather than expected, because the static_cast below does no check of its own and
    // would misread an object of another kind.
    ASSERT_EQ(method->m_kind, OBJECT_KIND_SCRIPTREF);
    CScriptRef* ref = static_cast<CScriptRef*>(method);
    EXPECT_EQ(ref->m_boundThis.kind, VALUE_UNSET);
    EXPECT_EQ(ref->m_scope.kind, VALUE_UNSET);
    EXPECT_EQ(ref->m_pPrototype, GetMethodPrototype());
    EXPECT_GE(ref->m_slot, 0);
}

TEST_F(ObjectBaseTest, PrototypeIsReadButWritesMakeAnOwnCopy) {
    ZVObjectBase* prototype = NewStruct();
    ZVObjectBase* object = NewStruct();
    object->m_pPrototype = prototype;
    ZVRValue text = Str("from the prototype");
    // The prototype's cell shares the string with the local value, which brings the count to 2.
    // The flags 7 are there to be recognised in the copy later on.
    prototype->Add("greeting", text, 7);
    int id = VarId("greeting");
    RValue* inherited = prototype->InternalReadZVVar(id);
    ASSERT_NE(inherited, nullptr);

    EXPECT_EQ(object->InternalGetZVVarRef(id), inherited) << "reads give the prototype's own cell";
    // Still 2, for the local value and the prototype's cell: a read through InternalGetZVVarRef
    // hands out the existing cell and takes no reference.
    EXPECT_EQ(text.pRefString->m_refCount, 2);

    // The L form is the one used for writing. Finding no own cell, it makes one and copies the
    // prototype's value and flags into it, so the caller never gets a pointer into the prototype.
    RValue* own = object->InternalGetZVVarRefL(id);
    ASSERT_NE(own, inherited);
    EXPECT_EQ(TextOf(*own), "from the prototype");
    EXPECT_EQ(own->flags, 7u);
    EXPECT_EQ(text.pRefString->m_refCount, 3) << "the own copy holds a reference";

    // Gives the own cell a new string holder and drops its share of the old one, so the
    // prototype's text stays as it was.
    ZVCreateString(own, "changed");
    EXPECT_EQ(TextOf(*inherited), "from the prototype") << "the prototype is never written";
    // Once an own cell exists it hides the prototype's, for the reading form as well as the
    // writing one.
    EXPECT_EQ(object->InternalGetZVVarRef(id), own);
    EXPECT_EQ(object->InternalGetZVVarRefL(id), own);
}

TEST_F(ObjectBaseTest, OnlyOnePrototypeLevelIsConsulted) {
    ZVObjectBase* grandparent = NewStruct();
    ZVObjectBase* prototype = NewStruct();
    ZVObjectBase* object = NewStruct();
    prototype->m_pPrototype = grandparent;
    object->m_pPrototype = prototype;
    grandparent->Add("deep", 5.0, 7);
    int id = VarId("deep");

    // A miss does not answer null: the read creates an unset cell on the object itself, which the
    // next look-up then finds.
    RValue* read = object->InternalGetZVVarRef(id);
    EXPECT_EQ(read->kind, VALUE_UNSET) << "a new own cell, not the grandparent's";
    EXPECT_EQ(object->InternalReadZVVar(id), read);

    // A second object is needed because the read above has already left an own cell on the first,
    // which would answer before any prototype is looked at.
    ZVObjectBase* other = NewStruct();
    other->m_pPrototype = prototype;
    EXPECT_EQ(other->InternalGetZVVarRefL(id)->kind, VALUE_UNSET) << "nothing copied from two levels up";
}

TEST_F(ObjectBaseTest, PrototypeWithoutVariablesHoldsNothing) {
    ZVObjectBase* object = NewStruct();
    object->m_pPrototype = NewStruct();
    int id = VarId("absent");
    EXPECT_EQ(object->InternalGetZVVarRef(id)->kind, VALUE_UNSET);
    // Looking through a prototype that has no variable map must neither fail nor create a map
    // there.
    EXPECT_EQ(object->m_pPrototype->m_pNamedVars, nullptr);
}

TEST_F(ObjectBaseTest, PropertyReadsAsGetterResultInAFreshNurseryCell) {
    // The log is global, so calls counted by another test are cleared before the first read.
    g_getterLog = GetterLog{};
    g_getterValue = Str("computed");
    ZVObjectBase* object = NewStruct();
    object->SetProperty("computed", false, RecordingGetter, nullptr, 0);
    int id = VarId("computed");
    // InternalReadZVVar gives the stored property itself and does not run the getter, which is why
    // the count below is 2 after two ordinary reads.
    RValue* variable = object->InternalReadZVVar(id);
    ASSERT_TRUE(RValue_IsProperty(variable));

    RValue* first = object->InternalGetZVVarRef(id);
    RValue* second = object->InternalGetZVVarRef(id);
    EXPECT_NE(first, variable);
    EXPECT_NE(first, second) << "each read gets its own cell";
    EXPECT_EQ(TextOf(*first), "computed");
    EXPECT_EQ(g_getterLog.calls, 2);
    EXPECT_EQ(g_getterLog.self, object) << "an owned property runs on its owner";
    EXPECT_EQ(g_getterLog.argc, 1);
    EXPECT_EQ(g_getterLog.argumentKind, VALUE_INT64);
    EXPECT_EQ(g_getterLog.argument, static_cast<int64_t>(INT32_MIN)) << "a plain read has no index";

    // The results are released when the nursery is reset, not leaked.
    EXPECT_EQ(g_getterValue.pRefString->m_refCount, 3);
    // The 3 above are g_getterValue itself and the copies in the two nursery cells. The reset
    // releases those two copies and leaves 1, and the cells must not be read afterwards.
    NurseryReset();
    EXPECT_EQ(g_getterValue.pRefString->m_refCount, 1);
    // Drops the string here, so the global does not hold it beyond this test.
    g_getterValue = ZVRValue();
}

TEST_F(ObjectBaseTest, SharedPropertyRunsOnTheReader) {
    g_getterLog = GetterLog{};
    g_getterValue = Number(1);
    ZVObjectBase* prototype = NewStruct();
    prototype->SetProperty("shared", true, RecordingGetter, nullptr, 0);
    ZVObjectBase* object = NewStruct();
    // The property sits on the prototype while another object reads it, so owner and reader
    // differ. A property set with false instead of true would name its owner as self.
    object->m_pPrototype = prototype;
    object->InternalGetZVVarRef(VarId("shared"));
    EXPECT_EQ(g_getterLog.self, object);
}

// One way of adding a value, with the kind and payload its cell must then hold. Both function
// pointers are plain ones, so the lambdas in the table cannot capture anything.
struct AddCase {
    const char* name;
    void (*add)(ZVObjectBase* object, const char* name);
    uint32_t kind;
    bool (*payloadOk)(const RValue& value);
};

TEST_F(ObjectBaseTest, AddFamilyStoresKindPayloadAndFlags) {
    // Static, like held below, so that the captureless lambdas can name them.
    static int target = 0;
    static ZVObjectBase* held;
    // Assigned apart from its declaration: an initialiser of a static local runs once per process,
    // and a repeated run of the test would then reuse the object of the earlier run.
    held = NewStruct();
    // Booleans and ints land in the double payload, so true is 1.0 and 42 is 42.0, while a long
    // long keeps its integer form under a kind of its own. Each call passes the flags 5.
    const AddCase cases[] = {
        {"struct", [](ZVObjectBase* o, const char* n) { o->Add(n, held, 5); }, VALUE_STRUCT,
         [](const RValue& v) { return v.pObj == held; }},
        {"boolTrue", [](ZVObjectBase* o, const char* n) { o->Add(n, true, 5); }, VALUE_BOOL,
         [](const RValue& v) { return v.val == 1.0; }},
        {"int", [](ZVObjectBase* o, const char* n) { o->Add(n, 42, 5); }, VALUE_NUMBER,
         [](const RValue& v) { return v.val == 42.0; }},
        {"double", [](ZVObjectBase* o, const char* n) { o->Add(n, 2.5, 5); }, VALUE_NUMBER,
         [](const RValue& v) { return v.val == 2.5; }},
        {"int64", [](ZVObjectBase* o, const char* n) { o->Add(n, -7LL, 5); }, VALUE_INT64,
         [](const RValue& v) { return v.val64 == -7; }},
        {"text", [](ZVObjectBase* o, const char* n) { o->Add(n, "words", 5); }, VALUE_STRING,
         [](const RValue& v) { return TextOf(v) == "words"; }},
        {"pointer", [](ZVObjectBase* o, const char* n) { o->Add(n, static_cast<void*>(&target), 5); },
         VALUE_PTR, [](const RValue& v) { return v.ptr == &target; }},
        {"value", [](ZVObjectBase* o, const char* n) { o->Add(n, Str("copied"), 5); }, VALUE_STRING,
         [](const RValue& v) { return TextOf(v) == "copied"; }},
        {"null", [](ZVObjectBase* o, const char* n) { o->AddNull(n, 5); }, VALUE_NULL,
         [](const RValue& v) { return v.val64 == 0; }},
    };
    for (const AddCase& c : cases) {
        ZVObjectBase* object = NewStruct();
        ZVRValue old = Str("old value");
        // Puts a counted string with flags 0 under the name first. Its count goes to 2 and must
        // fall back to 1 when the new value replaces it, and the 5 found later can only come from
        // the second call.
        object->Add(c.name, old, 0);
        c.add(object, c.name);
        RValue* cell = object->FindValue(c.name);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->Kind(), c.kind) << c.name;
        EXPECT_EQ(cell->flags, 5u) << c.name;
        EXPECT_TRUE(c.payloadOk(*cell)) << c.name;
        EXPECT_EQ(old.pRefString->m_refCount, 1) << c.name << ": the old value is released";

        ZVObjectBase* closed = NewStruct();
        // Clears just the extensible bit. The object has no variables yet, so anything found under
        // the name would come from the refused call.
        closed->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
        c.add(closed, c.name);
        EXPECT_FALSE(closed->HasValue(c.name)) << c.name << ": not extensible, nothing written";
    }
}

TEST_F(ObjectBaseTest, SetPropertyWritesEvenWhenNotExtensible) {
    ZVObjectBase* object = NewStruct();
    object->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    object->SetProperty("forced", false, RecordingGetter, nullptr, 3);
    ASSERT_TRUE(object->HasValue("forced"));
    // Taken with the raw look-up, since InternalGetZVVarRef would run the getter and answer its
    // result instead of the property.
    RValue* cell = object->InternalReadZVVar(VarId("forced"));
    EXPECT_TRUE(RValue_IsProperty(cell));
    EXPECT_EQ(cell->flags, 3u);
    ZVObjectBase* property = cell->pObj;
    EXPECT_STREQ(property->m_className, "Property");
    // Slot 0 names the owner because the property was set with false, slot 1 holds the getter, and
    // slot 2 holds the null passed after it.
    EXPECT_EQ(property->m_slotArray[0].ptr, object);
    EXPECT_EQ(property->m_slotArray[1].ptr, reinterpret_cast<void*>(RecordingGetter));
    EXPECT_EQ(property->m_slotArray[2].ptr, nullptr);
}

TEST_F(ObjectBaseTest, HasValueIsFalseForAVariableNeverSet) {
    ZVObjectBase* object = NewStruct();
    EXPECT_FALSE(object->HasValue("ghost")) << "no map yet";
    // Asking for the cell creates it with kind unset. HasValue goes by that kind, while FindValue
    // answers the cell regardless, so a non-null FindValue does not mean the variable was set.
    RValue* cell = object->InternalGetZVVar(VarId("ghost"));
    EXPECT_EQ(cell->kind, VALUE_UNSET);
    EXPECT_FALSE(object->HasValue("ghost")) << "the cell exists but was never set";
    EXPECT_EQ(object->FindValue("ghost"), cell);
    // Undefined counts as a value that was set; only unset means there is none.
    cell->kind = VALUE_UNDEFINED;
    EXPECT_TRUE(object->HasValue("ghost"));

    EXPECT_FALSE(object->HasValue("never registered"));
    EXPECT_EQ(object->FindValue("never registered"), nullptr);
    // Checked after both look-ups by name, so it covers HasValue and FindValue alike.
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "never registered"), -1)
        << "look-ups register nothing";
}

TEST_F(ObjectBaseTest, SetVarStoresUnderTheId) {
    ZVObjectBase* object = NewStruct();
    int id = VarId("hp");
    object->SetVar(id, Number(12));
    EXPECT_EQ(object->InternalGetZVVarRef(id)->val, 12.0);
    object->SetVar(id, Str("full"));
    EXPECT_EQ(TextOf(*object->InternalGetZVVarRef(id)), "full");
}

TEST_F(ObjectBaseTest, ManyVariablesStayFindable) {
    ZVObjectBase* object = NewStruct();
    // The ids are used directly, with no name registered for them. So many entries force the map
    // to grow, and the earlier ones must survive each move.
    for (int i = 0; i < 512; ++i) object->SetVar(100000 + i, Number(i));
    EXPECT_EQ(object->m_pNamedVars->m_numUsed, 512);
    // Compares values rather than pointers: a lost entry would not come back as null but as a
    // fresh unset cell.
    for (int i = 0; i < 512; ++i) ASSERT_EQ(object->InternalGetZVVarRef(100000 + i)->val, i);
}

TEST_F(ObjectBaseTest, AllocVarsReleasesTheOldMap) {
    ZVObjectBase* object = NewStruct();
    ZVRValue text = Str("kept elsewhere");
    object->Add("a", text, 0);
    object->Add("b", text, 0);
    EXPECT_EQ(text.pRefString->m_refCount, 3);
    // Replaces a map that is still in use. The two cells give back their references, taking the
    // count from 3 to 1, and the object is left with an empty map rather than none.
    object->AllocVars();
    EXPECT_EQ(text.pRefString->m_refCount, 1);
    EXPECT_FALSE(object->HasValue("a"));
    EXPECT_EQ(object->m_pNamedVars->m_numUsed, 0);
}

TEST_F(ObjectBaseTest, AssignVarsCopiesWithReferences) {
    ZVObjectBase* source = NewStruct();
    ZVRValue text = Str("shared text");
    source->Add("name", text, 7);
    source->Add("count", 3.0, 7);
    ZVObjectBase* copy = NewStruct();
    copy->Add("stale", text, 0);
    // The count is 3 before this call too: the local value, the source and the stale variable. The
    // copy gains one reference as the stale one goes, so the count alone would not show the
    // replacement and the look-ups check it.
    copy->AssignVars(source);
    EXPECT_FALSE(copy->HasValue("stale")) << "the old variables go";
    EXPECT_EQ(TextOf(*copy->FindValue("name")), "shared text");
    EXPECT_EQ(copy->FindValue("count")->val, 3.0);
    // The cells are separate, so writing a variable of the copy leaves the source alone.
    EXPECT_NE(copy->FindValue("name"), source->FindValue("name"));
    EXPECT_EQ(text.pRefString->m_refCount, 3) << "ours, the source's and the copy's";
}

TEST_F(ObjectBaseTest, FreePoolsStructsAndReleasesTheirVariables) {
    ZVObjectBase* object = NewStruct();
    ZVRValue text = Str("released on free");
    object->Add("text", text, 0);
    // Prototype and class name are filled in only so that their clearing by Free can be seen.
    object->m_pPrototype = NewStruct();
    object->m_className = "Thing";
    // Remembered before the call, because Free sets m_slot to -1.
    int slot = object->m_slot;
    int32_t recycled = g_ValuePool.numRValueFreeList.load();

    ZVObjectBase::Free(object, false);
    EXPECT_EQ(text.pRefString->m_refCount, 1);
    EXPECT_EQ(g_ValuePool.numRValueFreeList.load(), recycled + 1) << "the cell is back in the pool";
    EXPECT_EQ(g_slotObjects.Get(slot), nullptr);
    // The struct may still be read here: freeing puts it on the free list of its kind instead of
    // deleting it.
    EXPECT_EQ(object->m_slot, -1);
    EXPECT_EQ(object->m_pNamedVars, nullptr);
    EXPECT_EQ(object->m_pPrototype, nullptr);
    EXPECT_EQ(object->m_className, nullptr);
    EXPECT_EQ(ZVObjectBase::ms_pFreeList[OBJECT_KIND_STRUCT], object);

    ZVObjectBase* again = ZVObjectBase::Alloc(2, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    EXPECT_EQ(again, object) << "Alloc takes the pooled struct";
    EXPECT_GE(again->m_slot, 0);
    EXPECT_EQ(again->m_numSlots, 2);
    // The link to the next pooled struct is cleared, so a live object does not point into the free
    // list.
    EXPECT_EQ(again->m_pFreeNext, nullptr);
}

TEST_F(ObjectBaseTest, KeepSmallMapLeavesAnEmptyMapWithThePooledStruct) {
    ZVObjectBase* small = NewStruct();
    small->Add("one", 1.0, 0);
    ZVObjectBase::Free(small, true);
    ASSERT_NE(small->m_pNamedVars, nullptr);
    EXPECT_EQ(small->m_pNamedVars->m_numUsed, 0);

    ZVObjectBase* big = NewStruct();
    // Twenty variables are enough to make the map grow, and a grown map is released even when the
    // caller asks for small ones to be kept.
    for (int i = 0; i < 20; ++i) big->SetVar(100000 + i, Number(i));
    ZVObjectBase::Free(big, true);
    EXPECT_EQ(big->m_pNamedVars, nullptr) << "a grown map is not kept";
    // The last reads of small and big come before this call, which empties the free lists.
    ZVObjectBase::FreeAll();
    for (ZVObjectBase* head : ZVObjectBase::ms_pFreeList) EXPECT_EQ(head, nullptr);
}

// A compiled function standing for a struct's "dispose" method: counts its calls.
int g_disposeCalls = 0;
ZVRValue& CountingDispose(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    ++g_disposeCalls;
    // Hands back the result cell as it came, so the count is the only trace a call leaves.
    return result;
}

ZVObjectBase* NewDisposeMethod() {
    CScriptRef* method = new CScriptRef(0, VALUE_UNSET);
    method->m_callCompiled = CountingDispose;
    return method;
}

TEST_F(ObjectBaseTest, FreeRunsNoScriptCode) {
    g_disposeCalls = 0;
    // GetDispose answers unset while the game is not running, so with the flag off a count of 0
    // would say little about Free itself.
    g_RunnerState.running = true;
    ZVObjectBase* object = NewStruct();
    object->Add("dispose", NewDisposeMethod(), 7);
    ZVObjectBase::Free(object, false);
    EXPECT_EQ(g_disposeCalls, 0) << "the dispose method is not run while the struct is freed";
    EXPECT_EQ(ZVObjectBase::ms_pFreeList[OBJECT_KIND_STRUCT], object);
    ZVObjectBase::FreeAll();
}

TEST_F(ObjectBaseTest, DisposeMethodIsTheCollectorsDisposeHook) {
    ZVObjectBase* object = NewObjectStruct();
    ZVObjectBase* method = NewDisposeMethod();
    object->Add("dispose", method, 7);
    g_RunnerState.running = true;
    // GetDispose returns a value that carries its own reference. Adopt takes that over, so it is
    // released with the local value.
    ZVRValue hook = Adopt(object->GetDispose());
    EXPECT_EQ(hook.Kind(), VALUE_STRUCT);
    EXPECT_EQ(hook.pObj, method) << "the collector runs it before anything is freed";

    // The game is still running and the method is still there, so the unset answer comes from this
    // switch alone.
    ScopedValue<bool> disposing(g_ObjectBase.shouldDispose, false);
    EXPECT_EQ(object->GetDispose().kind, VALUE_UNSET);
}

TEST_F(ObjectBaseTest, GetDisposeAnswersUnsetWhileTheGameIsNotRunning) {
    ZVObjectBase* object = NewStruct();
    ZVRValue hook = Str("the hook");
    object->Add("@@Dispose@@", hook, 0);
    // Both kinds of hook are present, so the answer below also settles which one wins.
    object->Add("dispose", NewDisposeMethod(), 7);
    g_RunnerState.running = false;
    EXPECT_EQ(object->GetDispose().kind, VALUE_UNSET);

    g_RunnerState.running = true;
    ZVRValue running = Adopt(object->GetDispose());
    EXPECT_EQ(TextOf(running), "the hook") << "the own @@Dispose@@ variable comes first";
    // The three references are the local value, the object's variable and the value GetDispose
    // answered.
    EXPECT_EQ(hook.pRefString->m_refCount, 3) << "a copy with its reference";
}

TEST_F(ObjectBaseTest, ArraysAndMethodValuesAreDeletedNotPooled) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    ZVRValue text = Str("element");
    array->SetLength(2);
    COPY_RValue(&array->m_Array[1], &text);
    // Has to be read before Free: an array is deleted, not pooled, so unlike a freed struct it
    // cannot be looked at afterwards.
    int slot = array->m_slot;
    ZVObjectBase::Free(array, false);
    EXPECT_EQ(g_slotObjects.Get(slot), nullptr);
    EXPECT_EQ(text.pRefString->m_refCount, 1) << "the array's elements are released";
    EXPECT_EQ(ZVObjectBase::ms_pFreeList[OBJECT_KIND_ARRAY], nullptr);

    ZVObjectBase* method = new CScriptRef(0, VALUE_UNSET);
    ZVObjectBase::Free(method, false);
    EXPECT_EQ(ZVObjectBase::ms_pFreeList[OBJECT_KIND_SCRIPTREF], nullptr) << "a method value is never pooled";
}

TEST_F(ObjectBaseTest, MarkingQueuesWhatTheObjectHolds) {
    ZVObjectBase* object = NewStruct();
    ZVObjectBase* prototype = NewStruct();
    ZVObjectBase* member = NewStruct();
    object->m_pPrototype = prototype;
    object->Add("member", member, 0);
    // Set beforehand so that its clearing by Mark4GC can be seen.
    object->m_flags |= OBJECT_FLAG_DISPOSED;
    // Moving the counter on starts a new collection, in which the object's stamp is not yet the
    // current one.
    ++ZVObjectBase::ms_currentCounter;
    int32_t slots = g_slotObjects.Capacity();
    // One bit per slot, rounded up to whole words: 32 slots need 63 / 32 = 1 word and 33 need 64 /
    // 32 = 2. The words start at zero, so nothing counts as marked.
    std::vector<uint32_t> words(static_cast<size_t>(slots + 31) / 32);
    uint32_t* bitmap = words.data();

    ASSERT_TRUE(object->Mark4GC(bitmap, slots));
    EXPECT_EQ(object->m_markStamp, ZVObjectBase::ms_currentCounter);
    EXPECT_EQ(object->m_flags & OBJECT_FLAG_DISPOSED, 0u) << "marking clears the disposed bit";
    // Word and bit come from the slot number; slot 37, for instance, is bit 5 of word 1.
    EXPECT_NE(bitmap[object->m_slot / 32] & (1u << (object->m_slot % 32)), 0u);
    // Marking one object only queues what it refers to, the prototype before the variables, and
    // does not descend into them. Asserted because the entries are read next.
    ASSERT_EQ(g_GC.numRefs, 2);
    EXPECT_EQ(g_GC.refs[0].pointer, prototype);
    EXPECT_EQ(g_GC.refs[1].pointer, member);
    EXPECT_NE(member->m_flags & OBJECT_FLAG_GC_QUEUED, 0u);
    EXPECT_FALSE(object->Mark4GC(bitmap, slots)) << "marked once per collection";
}

}  // namespace
