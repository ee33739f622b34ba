/*
 * Checks how 16-byte value cells are taken, recycled and counted. The tests share one global pool
 * and bucket, so recycled counts are compared with a value read earlier in the same test, and
 * cells that are taken go back before the test ends. A cell freed with a context waits on that
 * context's list until the context is completed.
 */
#include "runner/core/value_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runner/core/gc_context.h"

namespace {

TEST(ValuePool, RecycledCellsAreHandedOutFirstAndLastInFirstOut) {
    RValue* a = GetRValue();
    RValue* b = GetRValue();
    EXPECT_NE(a, b);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u) << "cells are 16-byte aligned";
    int32_t recycled = g_ValuePool.numRValueFreeList.load();
    FreeRValue(a);
    FreeRValue(b);
    EXPECT_EQ(g_ValuePool.numRValueFreeList.load(), recycled + 2);
    EXPECT_EQ(g_ValuePool.RValueFreeList, b);
    EXPECT_EQ(GetRValue(), b);
    EXPECT_EQ(GetRValue(), a);
    EXPECT_EQ(g_ValuePool.numRValueFreeList.load(), recycled);
    FreeRValue(a);
    FreeRValue(b);
}

TEST(ValuePool, FreeSizeCountsBucketAndRecycledCells) {
    RValue* cell = GetRValue();
    int64_t bucketFree = g_RValueBucket.m_numFree;
    int64_t recycled = g_ValuePool.numRValueFreeList.load();
    // Both counters are read while the cell is out, so freeing it must add exactly one cell, 16
    // bytes, on the recycled side.
    EXPECT_EQ(GetRValueFreeSize(), (bucketFree + recycled) * 16);
    FreeRValue(cell);
    EXPECT_EQ(GetRValueFreeSize(), (bucketFree + recycled + 1) * 16);
}

TEST(ValuePool, BlocksHoldCellsOfOneMegabyte) {
    // Draining the recycled list and one block forces a new block.
    std::vector<RValue*> taken;
    while (g_ValuePool.RValueFreeList != nullptr) taken.push_back(GetRValue());
    int32_t freeInBucket = g_RValueBucket.m_numFree;
    // The bound is inclusive to take one cell more than the bucket holds: with 3 free the loop
    // takes 4, and the last call has to open a new block.
    for (int32_t i = 0; i <= freeInBucket; ++i) taken.push_back(GetRValue());
    EXPECT_EQ(g_RValueBucket.m_numFree, 65535 - 1) << "a new block of 65535 cells, one handed out";
    EXPECT_EQ(g_RValueBucket.Check(), 65534) << "every free cell lies inside a block";
    for (RValue* cell : taken) FreeRValue(cell);
}

TEST(ValuePool, CellsFreedWithAContextGoToItsList) {
    GCContext context;
    RValue* first = GetRValue();
    RValue* second = GetRValue();
    int32_t recycled = g_ValuePool.numRValueFreeList.load();
    FreeRValue(first, &context);
    FreeRValue(second, &context);
    EXPECT_EQ(context.m_pFreedHead, second);
    EXPECT_EQ(context.m_pFreedTail, first) << "the first cell pushed ends the list";
    EXPECT_EQ(g_ValuePool.numRValueFreeList.load(), recycled) << "counted when they join the pool";
    EXPECT_NE(g_ValuePool.RValueFreeList, second);
    // Completion moves the chain second, first to the pool in one step, so the recycled count
    // rises by 2 at once.
    CompleteGCContext(&context);
    EXPECT_EQ(g_ValuePool.numRValueFreeList.load(), recycled + 2);
    EXPECT_EQ(g_ValuePool.RValueFreeList, second) << "spliced in front of the pool's list";
}

}  // namespace
