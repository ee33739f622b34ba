/*
 * Tests the stack of context objects, both through plain push and pop calls and through
 * ZVContextScope, which pushes on entry and restores the depth on exit. With the collector
 * disabled nothing is pushed, and with an empty stack the global struct can stand in as the
 * holder.
 */
#include "runner/core/context_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::NewStruct;

class ContextStackTest : public ObjectRuntimeTest {};

TEST_F(ContextStackTest, PushPopAndTop) {
    EXPECT_EQ(GetContextStackTop(), nullptr);
    ZVObjectBase* a = NewStruct();
    ZVObjectBase* b = NewStruct();
    PushContextStack(a);
    PushContextStack(b);
    EXPECT_EQ(GetContextStackTop(), b);
    PopContextStack(1);
    EXPECT_EQ(GetContextStackTop(), a);
    PopContextStack(3);
    EXPECT_EQ(g_Contexts.top, 0) << "not below 0";
    EXPECT_EQ(GetContextStackTop(), nullptr);

    // One hundred pushes force the storage to grow; the last, i = 99, is odd and so pushes a.
    for (int i = 0; i < 100; ++i) PushContextStack(i % 2 ? a : b);
    EXPECT_GE(g_Contexts.max, 100);
    EXPECT_EQ(GetContextStackTop(), a);
    PopContextStack(100);
}

TEST_F(ContextStackTest, NothingIsPushedWithTheCollectorOff) {
    g_GC.enabled = false;
    PushContextStack(NewStruct());
    EXPECT_EQ(GetContextStackTop(), nullptr);
    {
        // The scope pushed nothing here, so its exit must not pop either: top stays 0.
        ZVContextScope scope(NewStruct());
        EXPECT_EQ(GetContextStackTop(), nullptr);
    }
    EXPECT_EQ(g_Contexts.top, 0);
}

TEST_F(ContextStackTest, ScopeRestoresTheStackWhenAnExceptionPasses) {
    ZVObjectBase* outer = NewStruct();
    ZVContextScope outerScope(outer);
    try {
        ZVContextScope inner(NewStruct());
        PushContextStack(NewStruct());  // a push the code forgot to pop
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    // Both the inner scope's object and the forgotten push are gone, so the scope returns to a
    // saved depth instead of popping one item.
    EXPECT_EQ(GetContextStackTop(), outer);
    EXPECT_EQ(g_Contexts.top, 1);
}

TEST_F(ContextStackTest, StoresWithoutAPushedHolderFallBackToTheGlobalStruct) {
    EXPECT_EQ(GetContextStackTopOrGlobal(), g_GlobalObjects.global);
    ZVObjectBase* holder = NewStruct();
    ZVContextScope scope(holder);
    EXPECT_EQ(GetContextStackTopOrGlobal(), holder);
}

}  // namespace
