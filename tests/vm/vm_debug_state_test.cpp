// The debugger's snapshot records, read back by position as the debugger's client reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/stack_trace.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/buffer.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_debug_state.h"
#include "tests/support/script_runtime.h"

namespace {

// Reads a reply buffer from its start.
class Reply {
public:
    Reply() : m_buffer(64, eBuffer_Format_Grow, 1) {}
    IBuffer* Buffer() { return &m_buffer; }
    uint32_t U32() { return Take<uint32_t>(); }
    int32_t S32() { return Take<int32_t>(); }
    double F64() { return Take<double>(); }
    uint64_t U64() { return Take<uint64_t>(); }
    // A value record of a number: its kind word and number.
    double NumberRecord() {
        EXPECT_EQ(U32(), static_cast<uint32_t>(VALUE_NUMBER));
        return F64();
    }
    // A read that runs past the written bytes gives an empty string and records no failure here,
    // unlike Take; the position still moves on, so a closing comparison of Position() with
    // Written() shows it.
    std::string Text(size_t count) {
        std::string text;
        if (m_at + static_cast<int32_t>(count) <= m_buffer.m_Tell)
            text.assign(reinterpret_cast<const char*>(m_buffer.m_pData + m_at), count);
        m_at += static_cast<int32_t>(count);
        return text;
    }
    int32_t Position() const { return m_at; }
    int32_t Written() const { return m_buffer.m_Tell; }

private:
    // Copies the next bytes out with memcpy, since a field may start at an offset not aligned for
    // its type. A read past the end fails the test, returns zero and still advances, so later
    // reads fail too instead of returning stale bytes.
    template <typename T>
    T Take() {
        T value{};
        // EXPECT and not ASSERT: ASSERT returns without a value, which a function returning T does
        // not allow.
        EXPECT_LE(m_at + static_cast<int32_t>(sizeof(T)), m_buffer.m_Tell) << "read past the reply";
        if (m_at + static_cast<int32_t>(sizeof(T)) <= m_buffer.m_Tell)
            memcpy(&value, m_buffer.m_pData + m_at, sizeof(T));
        m_at += static_cast<int32_t>(sizeof(T));
        return value;
    }

    Buffer_Standard m_buffer;
    // The read position, kept apart from the buffer's own m_Tell, which marks the end of what was
    // written; reading therefore never disturbs the writer.
    int32_t m_at = 0;
};

// Makes lists and grids in the global registry and remembers their handles, so that each test
// leaves the registry without them.
class VMDebugStateTest : public ScriptRuntimeTest {
protected:
    void TearDown() override {
        for (int32_t handle : m_lists) {
            // The object is deleted through its slot while the handle still names it; the handle
            // is given back after that.
            delete g_DataStructures.lists.slots[handle];
            g_DataStructures.lists.Release(handle);
        }
        for (int32_t handle : m_grids) {
            delete g_DataStructures.grids.slots[handle];
            g_DataStructures.grids.Release(handle);
        }
        // Last, so that the structures are gone before the base fixture takes the runtime down.
        ScriptRuntimeTest::TearDown();
    }
    // Element i holds the number i, so the first value of a page equals the index the page starts
    // at.
    int32_t NewList(int count) {
        auto* list = new CDS_List();
        for (int i = 0; i < count; ++i) {
            RValue value;
            value.val = i;
            value.flags = 0;
            value.kind = VALUE_NUMBER;
            list->Add(&value);
        }
        m_lists.push_back(g_DataStructures.lists.Add(list));
        return m_lists.back();
    }
    int32_t NewGrid(int width, int height) {
        m_grids.push_back(g_DataStructures.grids.Add(new CDS_Grid(width, height)));
        return m_grids.back();
    }

    std::vector<int32_t> m_lists;
    std::vector<int32_t> m_grids;
};

TEST_F(VMDebugStateTest, ListsAreSentWholeWhenSmallOrByPages) {
    struct Case {
        int size;
        int32_t start;
        uint32_t count;
        // The number expected in the first record sent; record i after it must hold first + i.
        double first;
    } cases[] = {{10, -1, 10, 0}, {60, -1, 0, 0}, {60, 55, 5, 55}, {60, 3, 50, 3}, {60, 70, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " from " + std::to_string(c.start));
        int32_t handle = NewList(c.size);
        Reply reply;
        VM::GetDSList(reply.Buffer(), handle, c.start);
        EXPECT_EQ(reply.U32(), static_cast<uint32_t>(c.size));
        ASSERT_EQ(reply.U32(), c.count);
        for (uint32_t i = 0; i < c.count; ++i) EXPECT_EQ(reply.NumberRecord(), c.first + i);
        // Nothing may follow the last record.
        EXPECT_EQ(reply.Position(), reply.Written());
    }
    // An unknown handle is answered by the marker word alone, 4 bytes, with no size or count after
    // it.
    Reply missing;
    VM::GetDSList(missing.Buffer(), 9999, -1);
    EXPECT_EQ(missing.U32(), kDebugNoStructure);
    EXPECT_EQ(missing.Written(), 4);
}

TEST_F(VMDebugStateTest, GridsAreSentByColumns) {
    struct Case {
        int width;
        int height;
        int32_t start;
        uint32_t columns;
    } cases[] = {{20, 20, -1, 20}, {30, 30, -1, 0}, {30, 30, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " from " + std::to_string(c.start));
        int32_t handle = NewGrid(c.width, c.height);
        Reply reply;
        VM::GetDSGrid(reply.Buffer(), handle, c.start);
        EXPECT_EQ(reply.U32(), static_cast<uint32_t>(c.width));
        EXPECT_EQ(reply.U32(), static_cast<uint32_t>(c.height));
        ASSERT_EQ(reply.U32(), c.columns);
        // The reply counts columns, not cells, so the records to read are columns times height.
        for (uint32_t i = 0; i < c.columns * static_cast<uint32_t>(c.height); ++i)
            EXPECT_EQ(reply.NumberRecord(), 0.0);
        EXPECT_EQ(reply.Position(), reply.Written());
    }
}

TEST_F(VMDebugStateTest, PokesWriteOnlyInsideTheStructure) {
    int32_t list = NewList(3);
    RValue value;
    value.val = 42;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    EXPECT_TRUE(VM::PokeDSList(list, 2, &value));
    // Index 3 is the first past a list of three.
    EXPECT_FALSE(VM::PokeDSList(list, 3, &value));
    EXPECT_FALSE(VM::PokeDSList(list, -1, &value));
    EXPECT_FALSE(VM::PokeDSList(9999, 0, &value));
    EXPECT_EQ(g_DataStructures.lists.Get(list)->m_pSlots[2].val, 42.0);
    int32_t grid = NewGrid(2, 2);
    EXPECT_TRUE(VM::PokeDSGrid(grid, 1, 1, &value));
    // Column 2 is the first past a width of two.
    EXPECT_FALSE(VM::PokeDSGrid(grid, 2, 0, &value));
    EXPECT_EQ(g_DataStructures.grids.Get(grid)->Cell(1, 1)->val, 42.0);
}

// Only the head of the reply is checked; Position() is not compared with Written().
TEST_F(VMDebugStateTest, StateWithoutARunStartsWithAllOnes) {
    Reply reply;
    VM::GetRuntimeState(reply.Buffer(), 0);
    EXPECT_EQ(reply.U64(), 0xFFFFFFFFFFFFFFFFull);
    // Globals not asked for: the empty list.
    EXPECT_EQ(reply.U32(), 0u);
}

// Four records are written back to back and then read in the same order, so a record of the wrong
// length shifts those after it.
TEST_F(VMDebugStateTest, ValueRecordsByKind) {
    Reply reply;
    RValue number = {};
    number.val = 2.5;
    number.kind = VALUE_NUMBER;
    VM::WriteRValueToBuffer(&number, reply.Buffer());
    RValue text = {};
    text.kind = VALUE_STRING;
    text.pRefString = nullptr;
    VM::WriteRValueToBuffer(&text, reply.Buffer());
    RValue small = {};
    small.val32 = -9;
    small.kind = VALUE_INT32;
    VM::WriteRValueToBuffer(&small, reply.Buffer());
    RValue undefined = {};
    undefined.kind = VALUE_UNDEFINED;
    VM::WriteRValueToBuffer(&undefined, reply.Buffer());
    EXPECT_EQ(reply.NumberRecord(), 2.5);
    EXPECT_EQ(reply.U32(), static_cast<uint32_t>(VALUE_STRING));
    // The length counts the terminating zero: six characters and one. A null string is sent as
    // this text.
    EXPECT_EQ(reply.U32(), 7u);
    EXPECT_EQ(reply.Text(7), std::string("<null>", 7));
    EXPECT_EQ(reply.U32(), static_cast<uint32_t>(VALUE_INT32));
    EXPECT_EQ(reply.S32(), -9);
    // An undefined value is its kind word alone; the comparison below proves that no payload
    // follows.
    EXPECT_EQ(reply.U32(), static_cast<uint32_t>(VALUE_UNDEFINED));
    EXPECT_EQ(reply.Position(), reply.Written());
}

// Without an argument the whole stack is listed; with one, at most that many entries, and a
// negative number gives none. The closing 0 is there even then.
TEST_F(VMDebugStateTest, CallStackBuiltinEndsWithZero) {
    struct Case {
        int argc;
        int32_t most;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, {"vql_Script_inner:5", "vql_Script_outer"}},
        {1, 1, {"vql_Script_inner:5"}},
        {1, -3, {}},
    };
    SZVStackTrace outer("vql_Script_outer", -1);
    SZVStackTrace inner("vql_Script_inner", 4);
    for (const Case& c : cases) {
        RValue result;
        RValue_SetUndefined(&result);
        RValue arg = {};
        arg.val = c.most;
        arg.kind = VALUE_NUMBER;
        F_VMGetCallStack(result, nullptr, nullptr, c.argc, &arg);
        ASSERT_EQ(result.Kind(), VALUE_ARRAY);
        RefDynamicArrayOfRValue* array = result.pRefArray;
        // One more than the names, for the closing 0: lengths 3, 2 and 1 for the three cases.
        ASSERT_EQ(array->length, static_cast<int32_t>(c.expected.size()) + 1);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            ASSERT_EQ(array->m_Array[i].Kind(), VALUE_STRING);
            EXPECT_STREQ(RefString_Text(array->m_Array[i].pRefString), c.expected[i].c_str());
        }
        EXPECT_EQ(array->m_Array[c.expected.size()].Kind(), VALUE_NUMBER);
        EXPECT_EQ(array->m_Array[c.expected.size()].val, 0.0);
        // Releases the array that the pointer above borrows from the result, so it comes after the
        // last read.
        FREE_RValue(&result);
    }
}

}  // namespace
