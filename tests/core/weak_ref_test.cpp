/*
 * Checks the two-way link between a weak reference and its target: the reference holds m_pRef, and
 * the target lists the references to it in m_pWeakRefs. F_WeakRefCreate sets up both sides, and
 * freeing either object must undo the other side, so that "ref" reads as undefined once the target
 * is gone. The tests also call the functions that change the link directly, to check the list
 * order and the asserts on wrong use.
 */
#include "runner/core/weak_ref.h"

#include <gtest/gtest.h>

#include "runner/core/array_access.h"
#include "runner/core/string_nursery.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::NewStruct;
using test_values::StructOf;

class WeakRefTest : public ObjectRuntimeTest {
protected:
    // Reads "ref" as compiled code reads a variable.
    static RValue* ReadRef(ZVObjectBase* weakRef) { return weakRef->InternalGetZVVarRef(VarId("ref")); }

    // Creates the reference the way a script does, through the built-in function. The pointer is
    // used after the local result is destroyed, so it does not depend on that value.
    static CWeakRef* Create(ZVObjectBase* target) {
        ZVRValue argument = StructOf(target);
        ZVRValue result;
        F_WeakRefCreate(result, nullptr, nullptr, 1, &argument);
        EXPECT_EQ(result.Kind(), VALUE_STRUCT);
        EXPECT_EQ(result.pObj->m_kind, OBJECT_KIND_WEAKREF);
        return static_cast<CWeakRef*>(result.pObj);
    }
};

TEST_F(WeakRefTest, RefReadsTheTargetUntilItIsFreed) {
    ZVObjectBase* target = NewStruct();
    CWeakRef* weakRef = Create(target);
    EXPECT_STREQ(weakRef->m_className, "WeakRef");
    RValue* ref = ReadRef(weakRef);
    EXPECT_EQ(ref->Kind(), VALUE_STRUCT);
    EXPECT_EQ(ref->pObj, target);

    ZVObjectBase::Free(target, false);
    EXPECT_EQ(weakRef->m_pRef, nullptr);
    EXPECT_EQ(ReadRef(weakRef)->Kind(), VALUE_UNDEFINED) << "the weak reference stays valid";
    ZVObjectBase::FreeAll();
}

TEST_F(WeakRefTest, CreatingTwiceListsBothAndAddingOneTwiceIsReported) {
    ZVObjectBase* target = NewStruct();
    CWeakRef* first = Create(target);
    CWeakRef* second = Create(target);
    ASSERT_EQ(target->m_numWeakRefs, 2u);
    EXPECT_EQ(target->m_pWeakRefs[0], first);
    EXPECT_EQ(target->m_pWeakRefs[1], second);

    AssertRecorder recorder;
    // The reference is already listed, so this must assert and add nothing; a second entry would
    // make the count 3.
    target->AddWeakReference(first);
    ASSERT_EQ(recorder.Expressions().size(), 1u);
    EXPECT_EQ(recorder.Expressions()[0], "false");
    EXPECT_EQ(target->m_numWeakRefs, 2u) << "the list keeps one entry per weak reference";

    // PreFree alone has to clear m_pRef in both references and empty the list.
    target->PreFree();
    EXPECT_EQ(first->m_pRef, nullptr);
    EXPECT_EQ(second->m_pRef, nullptr);
    EXPECT_EQ(target->m_numWeakRefs, 0u);
}

TEST_F(WeakRefTest, SetReferenceLeavesTheOldTargetsList) {
    ZVObjectBase* oldTarget = NewStruct();
    ZVObjectBase* newTarget = NewStruct();
    CWeakRef* weakRef = Create(oldTarget);
    CWeakRef* other = Create(oldTarget);
    // The old list is [weakRef, other]. Taking out entry 0 moves the last entry down, leaving
    // [other] with a count of 1, so list order is not kept.
    weakRef->SetReference(newTarget);
    newTarget->AddWeakReference(weakRef);
    ASSERT_EQ(oldTarget->m_numWeakRefs, 1u);
    EXPECT_EQ(oldTarget->m_pWeakRefs[0], other) << "the last entry moved into the freed place";
    EXPECT_EQ(newTarget->m_numWeakRefs, 1u);

    // Freeing the weak reference takes it off its target's list.
    ZVObjectBase::Free(weakRef, false);
    EXPECT_EQ(newTarget->m_numWeakRefs, 0u);
}

TEST_F(WeakRefTest, DetachReferenceChecksTheTarget) {
    ZVObjectBase* target = NewStruct();
    CWeakRef* weakRef = Create(target);
    AssertRecorder recorder;
    // A struct that is not the current target must trigger the assert and leave m_pRef as it was;
    // the call with the real target then clears it.
    weakRef->DetachReference(NewStruct());
    ASSERT_EQ(recorder.Expressions().size(), 1u);
    EXPECT_EQ(recorder.Expressions()[0], "_pRef == pWeakRef");
    EXPECT_EQ(weakRef->m_pRef, target);
    weakRef->DetachReference(target);
    EXPECT_EQ(weakRef->m_pRef, nullptr);
    // Takes the entry off the target's list, the other side of the link.
    target->DetachWeakReference(weakRef);
}

TEST_F(WeakRefTest, BadArgumentsAndIndexing) {
    struct Case {
        int argc;
        ZVRValue argument;
        const char* message;
    };
    const Case cases[] = {
        {0, ZVRValue(), "incorrect number of arguments to weak_ref_create"},
        {1, ZVRValue(3.0), "invalid argument passed to weak_ref_create"},
        {1, StructOf(nullptr), "invalid argument passed to weak_ref_create"},
    };
    for (const Case& c : cases) {
        // The table is const and the function takes a pointer to a mutable argument, so a copy is
        // passed.
        ZVRValue argument = c.argument;
        ZVRValue result;
        EXPECT_EQ(CaptureScriptError([&] { F_WeakRefCreate(result, nullptr, nullptr, c.argc, &argument); }),
                  c.message);
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
    }

    CWeakRef* weakRef = Create(NewStruct());
    RValue* property = weakRef->InternalReadZVVar(VarId("ref"));
    ZVRValue element;
    EXPECT_EQ(CaptureScriptError([&] { GET_RValue_Property(&element, property, weakRef, 0); }),
              "trying to index a property which is not an array");
}

TEST_F(WeakRefTest, ScriptConstructorGivesAStructWithoutTarget) {
    ZVRValue result;
    // The class name alone does not identify a weak reference: this struct is also called
    // "WeakRef", so code that casts to CWeakRef has to go by m_kind.
    JS_WeakRefObjectConstructor(result, nullptr, nullptr, 0, nullptr);
    ASSERT_EQ(result.Kind(), VALUE_STRUCT);
    EXPECT_EQ(result.pObj->m_kind, OBJECT_KIND_STRUCT) << "not a weak reference object";
    EXPECT_STREQ(result.pObj->m_className, "WeakRef");
    EXPECT_EQ(ReadRef(result.pObj)->Kind(), VALUE_UNDEFINED);
}

}  // namespace
