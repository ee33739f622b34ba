// Releasing script arrays on the collector's thread: reference counts of strings and arrays
// belong to the main thread, so they are listed for it, and the array's memory outlives the
// decrements that point into it.
#include "runner/core/script_array.h"

#include <cstring>
#include <thread>

#include "runner/core/gc_context.h"
#include "runner/core/ref_string.h"
#include "runner/core/value_pool.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Array;
using test_values::Num;
using test_values::Str;

class ScriptArrayTest : public ObjectRuntimeTest {};

// The main thread's hand-back of the listed decrements and deferred arrays.
void HandBack(GCContext& context) {
    // The decrements come first because a listed cell can be an element inside one of the arrays
    // deleted below, and FREE_RValue has to read that cell. Cells flagged in m_pReturnCell were
    // pool cells of their own, so they also go back to the pool; array elements are not flagged.
    for (int32_t i = 0; i < context.m_decRefCount; ++i) {
        RValue* cell = context.m_ppDecRef[i];
        FREE_RValue(cell);
        if (context.m_pReturnCell[i] != 0) FreeRValue(cell);
    }
    context.m_decRefCount = 0;
    for (int32_t i = context.m_arrayCount - 1; i >= 0; --i) delete context.m_ppArrays[i];
    context.m_arrayCount = 0;
    // The freed cells already form a chain, so the whole chain is spliced in front of the pool's
    // list: the first pointer-sized bytes of the tail cell take the old head, then the pool's head
    // becomes the chain's head.
    if (context.m_pFreedHead != nullptr) {
        memcpy(static_cast<void*>(context.m_pFreedTail), &g_ValuePool.RValueFreeList, sizeof(RValue*));
        g_ValuePool.RValueFreeList = context.m_pFreedHead;
        context.m_pFreedHead = context.m_pFreedTail = nullptr;
    }
}

TEST_F(ScriptArrayTest, ThreadReleaseLeavesStringsAndMemoryToTheMainThread) {
    ZVRValue text = Str("kept until the hand-back");
    RefString* holder = text.pRefString;
    RefDynamicArrayOfRValue* array = new RefDynamicArrayOfRValue();
    array->SetLength(3);
    COPY_RValue(&array->m_Array[0], &text);
    array->m_Array[1] = Num(2);
    ZVRValue nested = Array({Num(1)});
    COPY_RValue(&array->m_Array[2], &nested);
    RefDynamicArrayOfRValue* inner = nested.pRefArray;
    array->SetVar(VarId("label"), text);  // a named cell holding a string
    array->SetVar(VarId("size"), Num(3));
    // The string is held by text, by element 0 and by the "label" cell; the inner array by nested
    // and by element 2.
    ASSERT_EQ(holder->m_refCount, 3);
    ASSERT_EQ(inner->m_refCount, 2);

    GCContext context;
    std::thread collector([&] { ZVObjectBase::ThreadFree(array, false, &context); });
    // Joining before any check means the context and the counts are read only once the collector
    // has finished.
    collector.join();

    EXPECT_EQ(holder->m_refCount, 3) << "no count changes on the collector's thread";
    EXPECT_EQ(inner->m_refCount, 2);
    ASSERT_EQ(context.m_arrayCount, 1);
    EXPECT_EQ(context.m_ppArrays[0], array) << "the array is deleted by the main thread";
    EXPECT_EQ(array->length, 0);
    EXPECT_EQ(array->m_Array[1].Kind(), VALUE_UNDEFINED);
    // One entry each for element 0, element 2 and the "label" cell; the two numbers hold no
    // reference.
    ASSERT_EQ(context.m_decRefCount, 3);
    int returnedCells = 0;
    for (int32_t i = 0; i < context.m_decRefCount; ++i) returnedCells += context.m_pReturnCell[i];
    EXPECT_EQ(returnedCells, 1) << "only the named cell goes back to the pool; elements stay in the array";
    EXPECT_NE(context.m_pFreedHead, nullptr) << "the number's cell was released at once";

    HandBack(context);
    // The string loses two of its three references and the inner array one of its two, leaving
    // those of text and nested.
    EXPECT_EQ(holder->m_refCount, 1);
    EXPECT_EQ(inner->m_refCount, 1);
}

TEST_F(ScriptArrayTest, MainThreadReleaseDropsElementsAndDeletes) {
    ZVRValue text = Str("element");
    RefDynamicArrayOfRValue* array = new RefDynamicArrayOfRValue();
    array->SetLength(2);
    COPY_RValue(&array->m_Array[0], &text);
    ASSERT_EQ(text.pRefString->m_refCount, 2);
    // The array must not be touched after this call, so only the string's count is checked,
    // falling from 2 to 1.
    ZVObjectBase::ThreadFree(array, false, nullptr);  // without a context: deleted here
    EXPECT_EQ(text.pRefString->m_refCount, 1);
}

}  // namespace
