/*
 * Keeps a script's priority queue as two parallel arrays in which index i holds the value and the
 * priority of one entry, in no sorted order. Adding appends, while lookups and the lowest and
 * highest queries scan the arrays, and a removal fills its hole with the last entry, so an index
 * or pointer into the arrays does not stay with its entry. Stored values are counted copies made
 * through DS_StoreValue, which takes the queue's collector proxy along. Destruction, assignment
 * and text reading go through Clear, which releases the values, frees both arrays and detaches the
 * proxy.
 */
#include "runner/data/ds_priority.h"

#include <cstring>

#include "runner/core/value_compare.h"
#include "runner/data/ds_proxy.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_text.h"
#include "runner/data/ds_value_ops.h"
#include "runner/data/stream.h"
#include "runner/platform/memory_manager.h"

namespace {

constexpr int32_t kSlotGrowth = 16;
constexpr int32_t kPriorityHeader = 500;

// Sets a block to `wanted` slots; zero or less frees it. When the allocation fails, the block
// pointer and capacity stay as they were.
bool ResizeBlock(RValue*& block, int32_t& capacity, int32_t wanted) {
    if (wanted <= 0) {
        MemoryManager::Free(block);
        block = nullptr;
        capacity = 0;
        return true;
    }
    void* grown = MemoryManager::ReAlloc(block, sizeof(RValue) * static_cast<size_t>(wanted), __FILE__,
                                         __LINE__, false);
    if (grown == nullptr) return false;
    block = static_cast<RValue*>(grown);
    // New slots are zeroed because DS_StoreValue reads a cell's old kind before writing to it, and
    // Clear releases each slot up to the capacity, used or not.
    if (wanted > capacity) {
        memset(static_cast<void*>(block + capacity), 0,
               sizeof(RValue) * static_cast<size_t>(wanted - capacity));
    }
    capacity = wanted;
    return true;
}

int Compare(const RValue& a, const RValue& b) {
    return ZVCompareVal(a, b, g_DsValueOps.DSPrecision, false);
}

}  // namespace

CDS_Priority::~CDS_Priority() {
    // Clear also detaches the proxy; left attached, it would stay a global root and mark through a
    // pointer to a destroyed queue.
    Clear();
}

bool CDS_Priority::Reserve(int32_t capacity) {
    return ResizeBlock(m_pValues, m_ValueCapacity, capacity) &&
           ResizeBlock(m_pPriorities, m_PriorityCapacity, capacity);
}

void CDS_Priority::Add(const RValue* value, const RValue* priority) {
    // Room grows to 16 slots past the count: the first entry makes 16, the seventeenth makes 32.
    // When Reserve fails, the entry is not added.
    if (m_Count >= m_ValueCapacity && !Reserve(m_Count + kSlotGrowth)) return;
    if (m_pProxy == nullptr && (DS_NeedsProxy(*value) || DS_NeedsProxy(*priority))) {
        m_pProxy = new DS_GCProxy(DS_KIND_PRIORITY, this);
    }
    DS_StoreValue(m_pProxy, DS_KIND_PRIORITY, this, &m_pValues[m_Count], value);
    DS_StoreValue(m_pProxy, DS_KIND_PRIORITY, this, &m_pPriorities[m_Count], priority);
    ++m_Count;
}

int32_t CDS_Priority::IndexOf(const RValue* value) const {
    // Add does not look for duplicates, so several entries may match; the lowest index wins, and
    // Change and Delete act on that one entry.
    for (int32_t i = 0; i < m_Count; ++i) {
        if (Compare(m_pValues[i], *value) == 0) return i;
    }
    return -1;
}

RValue* CDS_Priority::Find(const RValue* value) const {
    int32_t index = IndexOf(value);
    return index >= 0 ? &m_pPriorities[index] : nullptr;
}

void CDS_Priority::Change(const RValue* value, const RValue* priority) {
    int32_t index = IndexOf(value);
    if (index < 0) return;
    DS_StoreValue(m_pProxy, DS_KIND_PRIORITY, this, &m_pPriorities[index], priority);
}

void CDS_Priority::TakeOut(int32_t index, RValue* out) {
    // The copy must come before the slot it reads is released. `index` has to be below m_Count:
    // with 5 entries and index 1, entry 4 lands at 1 and the count becomes 4.
    if (out != nullptr) COPY_RValue(out, &m_pValues[index]);
    FREE_RValue(&m_pValues[index]);
    FREE_RValue(&m_pPriorities[index]);
    int32_t last = m_Count - 1;
    // The last entry moves into the hole; its old slots keep no reference.
    m_pValues[index] = m_pValues[last];
    m_pPriorities[index] = m_pPriorities[last];
    if (last != index) {
        RValue_SetUndefined(&m_pValues[last]);
        RValue_SetUndefined(&m_pPriorities[last]);
    } else {
        RValue_SetUndefined(&m_pValues[index]);
        RValue_SetUndefined(&m_pPriorities[index]);
    }
    --m_Count;
}

void CDS_Priority::Delete(const RValue* value) {
    int32_t index = IndexOf(value);
    if (index >= 0) TakeOut(index, nullptr);
}

// The first index of the lowest (sign -1) or highest (sign +1) priority; -1 when empty.
int32_t CDS_Priority::Extreme(int sign) const {
    if (m_Count == 0) return -1;
    int32_t best = 0;
    for (int32_t i = 1; i < m_Count; ++i) {
        int c = Compare(m_pPriorities[i], m_pPriorities[best]);
        // The strict comparison keeps the earlier index on a tie: for priorities 5, 2, 2 the
        // lowest is index 1. Since removals move the last entry forward, that need not be the
        // entry added first.
        if ((sign < 0 && c < 0) || (sign > 0 && c > 0)) best = i;
    }
    return best;
}

RValue* CDS_Priority::FindMin() const {
    int32_t index = Extreme(-1);
    return index >= 0 ? &m_pValues[index] : nullptr;
}

RValue* CDS_Priority::FindMax() const {
    int32_t index = Extreme(1);
    return index >= 0 ? &m_pValues[index] : nullptr;
}

void CDS_Priority::DeleteMin(RValue* out) {
    // The old content of `out` is released, so it must hold a valid value on entry. An empty queue
    // leaves the number 0, which looks the same as a stored 0 taken out.
    FREE_RValue(out);
    out->val = 0;
    out->flags = 0;
    out->kind = VALUE_NUMBER;
    int32_t index = Extreme(-1);
    if (index >= 0) TakeOut(index, out);
}

void CDS_Priority::DeleteMax(RValue* out) {
    FREE_RValue(out);
    out->val = 0;
    out->flags = 0;
    out->kind = VALUE_NUMBER;
    int32_t index = Extreme(1);
    if (index >= 0) TakeOut(index, out);
}

void CDS_Priority::Clear() {
    m_Count = 0;
    // The loops run to the capacities, not the count, so that cells filled by a text read that
    // failed before it set m_Count are released too.
    for (int32_t i = 0; i < m_ValueCapacity; ++i) DS_ReleaseCell(&m_pValues[i], VALUE_UNDEFINED);
    for (int32_t i = 0; i < m_PriorityCapacity; ++i) DS_ReleaseCell(&m_pPriorities[i], VALUE_UNDEFINED);
    ResizeBlock(m_pValues, m_ValueCapacity, 0);
    ResizeBlock(m_pPriorities, m_PriorityCapacity, 0);
    DS_DetachProxy(m_pProxy);
}

void CDS_Priority::Assign(const CDS_Priority* other) {
    // Without this test, Clear would destroy the entries about to be copied.
    if (other == this) return;
    Clear();
    if (other == nullptr) return;
    if (!ResizeBlock(m_pValues, m_ValueCapacity, other->m_ValueCapacity) ||
        !ResizeBlock(m_pPriorities, m_PriorityCapacity, other->m_PriorityCapacity)) {
        Clear();
        return;
    }
    if (other->m_pProxy != nullptr) m_pProxy = new DS_GCProxy(DS_KIND_PRIORITY, this);
    m_Count = other->m_Count;
    for (int32_t i = 0; i < m_ValueCapacity; ++i) {
        DS_StoreValue(m_pProxy, DS_KIND_PRIORITY, this, &m_pValues[i], &other->m_pValues[i]);
    }
    for (int32_t i = 0; i < m_PriorityCapacity; ++i) {
        DS_StoreValue(m_pProxy, DS_KIND_PRIORITY, this, &m_pPriorities[i], &other->m_pPriorities[i]);
    }
}

void CDS_Priority::WriteToString(const char*& text) const {
    CStream stream(0);
    // The leading integer is 500 + 3 = 503; ReadFromString passes it to DS_TextRules with the same
    // 500 to choose how values are read. Priorities go before values, and the reader's block order
    // must match.
    stream.WriteInteger(kPriorityHeader + 3);
    stream.WriteInteger(m_Count);
    for (int32_t i = 0; i < m_Count; ++i) WriteValue(stream, m_pPriorities[i]);
    for (int32_t i = 0; i < m_Count; ++i) WriteValue(stream, m_pValues[i]);
    stream.ConvertToString(text);
}

bool CDS_Priority::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    stream.ConvertFromString(text);
    int rules = DS_TextRules(stream.ReadInteger(), kPriorityHeader, legacy);
    if (rules < 0) return false;
    // A rejected header returns above this point and leaves the queue as it was; from here on the
    // old entries are gone, even if the read fails.
    Clear();
    int32_t count = DS_CheckedCount(stream, stream.ReadInteger(), 2 * kDsMinimumRecordBytes);
    if (count < 0 || !Reserve(count)) return false;
    for (RValue* block : {m_pPriorities, m_pValues}) {
        for (int32_t i = 0; i < count; ++i) {
            RValue value;
            RValue_SetUndefined(&value);
            bool ok = ReadValue(value, stream, rules);
            DS_StoreValue(m_pProxy, DS_KIND_PRIORITY, this, &block[i], &value);
            // The cell has its own counted copy, so the local one is released whether or not the
            // read succeeded.
            FREE_RValue(&value);
            if (!ok) {
                Clear();
                return false;
            }
        }
    }
    m_Count = count;
    return true;
}

void CDS_Priority::Mark4GC(ZVObjectBase* holder) {
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValue(&m_pValues[i], holder);
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValue(&m_pPriorities[i], holder);
}
void CDS_Priority::Add4GC(CGCGeneration* generation) {
    for (int32_t i = 0; i < m_Count; ++i) DS_AddValueRoot(&m_pValues[i], generation);
    for (int32_t i = 0; i < m_Count; ++i) DS_AddValueRoot(&m_pPriorities[i], generation);
}
void CDS_Priority::MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount) {
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValueOnly(&m_pValues[i], bitmap, slotCount);
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValueOnly(&m_pPriorities[i], bitmap, slotCount);
}
