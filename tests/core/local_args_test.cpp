/*
 * Checks the cells that hold a script function's arguments and the object that holds its locals.
 * ZVLocalArgs copies the caller's values into one block, fills the rest with undefined and gives
 * its references back when it goes out of scope.
 */
#include "runner/core/local_args.h"

#include <gtest/gtest.h>

#include <vector>

#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using LocalArgsTest = ScriptRuntimeTest;

// The number of cells is the larger of count and capacity: 2 values with a capacity of 4 give 4
// cells, 3 values with a capacity of 1 give 3.
TEST_F(LocalArgsTest, CellsCopyThePassedValuesAndPadWithUndefined) {
    struct Case {
        int count;
        int capacity;
        int cells;
    } cases[] = {
        {2, 4, 4}, {3, 1, 3}, {0, 0, 0}, {10, 12, 12},  // beyond the cells kept inside the object
    };
    for (const Case& c : cases) {
        std::vector<ZVRValue> values;
        for (int i = 0; i < c.count; ++i) values.emplace_back(i + 0.5);
        // Pointers are taken only once all values are in, because a growing vector moves its
        // elements.
        std::vector<ZVRValue*> pointers;
        for (ZVRValue& value : values) pointers.push_back(&value);
        ZVLocalArgs arguments(c.count, c.capacity, pointers.data());
        ASSERT_EQ(arguments.m_argCount, c.cells);
        for (int i = 0; i < c.cells; ++i) {
            if (i < c.count) {
                EXPECT_EQ(arguments[i].kind, VALUE_NUMBER);
                EXPECT_EQ(arguments[i].val, i + 0.5);
                EXPECT_NE(&arguments[i], pointers[static_cast<size_t>(i)])
                    << "a copy, not the caller's value";
            } else {
                EXPECT_EQ(arguments[i].kind, VALUE_UNDEFINED);
            }
        }
    }
}

TEST_F(LocalArgsTest, AssigningAnArgumentLeavesTheCallersValueAndReferencesBalance) {
    ZVRValue text = test_values::Str("caller's");
    ZVRValue* args[] = {&text};
    {
        ZVLocalArgs arguments(1, 2, args);
        EXPECT_EQ(text.pRefString->m_refCount, 2) << "the copy took a reference";
        // Overwriting the copy drops its reference, so the caller's string goes from 2 back to 1.
        arguments[0] = ZVRValue(3);
        arguments[1] = test_values::Str("own");
        EXPECT_EQ(test_values::TextOf(text), "caller's");
        EXPECT_EQ(text.pRefString->m_refCount, 1);
        EXPECT_EQ(&arguments[1], &arguments[0] + 1) << "one block, as the argument built-ins read it";
    }
    EXPECT_EQ(text.pRefString->m_refCount, 1);
}

TEST_F(LocalArgsTest, LocalsBlock) {
    ZVObjectBase* locals = ZVAllocLocalStackNew(3);
    EXPECT_STREQ(locals->m_className, "Locals");
    EXPECT_EQ(locals->m_pPrototype, nullptr);
    EXPECT_EQ(locals->m_numSlots, 3);
    EXPECT_EQ(locals->m_newCellKind, VALUE_UNSET);
    // Marking stamps the block with the collector's current counter; a null object has to be
    // accepted too.
    MarkObjectAsCurrent(locals);
    EXPECT_EQ(locals->m_markStamp, ZVObjectBase::ms_currentCounter);
    MarkObjectAsCurrent(nullptr);
}

}  // namespace
