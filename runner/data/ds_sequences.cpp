/*
 * Keeps stacks, queues and lists of values in growable slot blocks and turns them into text and
 * back. Values are stored through DS_StoreValue, which gets the container's proxy by reference so
 * that one can be made when a value needs it. The stack and queue keep every slot of their
 * capacity defined, while the list leaves fresh storage raw and tracks the defined part in
 * m_Touched. Loading checks the header, empties the container, checks the count, sizes the block
 * and then reads the records.
 */
#include "runner/data/ds_sequences.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "runner/core/errors.h"
#include "runner/core/random.h"
#include "runner/core/value_compare.h"
#include "runner/data/ds_proxy.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_text.h"
#include "runner/data/ds_value_ops.h"
#include "runner/data/stream.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/safe_sort.h"

namespace {

constexpr int32_t kSlotGrowth = 16;
// A text header is one of these bases plus 1 to 3. The writers here add 3, so a stack text begins
// with the integer 103.
constexpr int32_t kStackHeader = 100;
constexpr int32_t kQueueHeader = 200;
constexpr int32_t kListHeader = 300;

// Resizes a slot block; new slots are the number 0 (zero bytes), or left as they come with
// `zero` false. False when no memory.
bool ResizeSlots(RValue*& slots, int32_t& capacity, int32_t wanted, bool zero = true) {
    if (wanted == capacity) return true;
    if (wanted <= 0) {
        MemoryManager::Free(slots);
        slots = nullptr;
        capacity = 0;
        return true;
    }
    // The result goes to a local first, so on failure the slots and capacity stay as they were and
    // the caller can still clear them.
    void* block = MemoryManager::ReAlloc(slots, sizeof(RValue) * static_cast<size_t>(wanted), __FILE__,
                                         __LINE__, false);
    if (block == nullptr) return false;
    slots = static_cast<RValue*>(block);
    if (zero && wanted > capacity) {
        memset(static_cast<void*>(slots + capacity), 0,
               sizeof(RValue) * static_cast<size_t>(wanted - capacity));
    }
    capacity = wanted;
    return true;
}

// Covers `from` up to but not including `to`. Released slots are left undefined, so a second pass,
// as when a failed Assign calls Clear, finds nothing more to release.
void ReleaseSlots(RValue* slots, int32_t from, int32_t to, uint32_t kind) {
    for (int32_t i = from; i < to; ++i) DS_ReleaseCell(&slots[i], kind);
}

// Copies `count` slots of another container under this one's proxy.
void CopySlots(DS_GCProxy*& proxy, int32_t kind, void* self, RValue* slots, const RValue* source,
               int32_t count, bool sourceHasProxy) {
    if (proxy == nullptr && sourceHasProxy) proxy = new DS_GCProxy(kind, self);
    for (int32_t i = 0; i < count; ++i) DS_StoreValue(proxy, kind, self, &slots[i], &source[i]);
}

// Decodes a text into a stream and answers the value-record rules of its header, or -1.
int OpenText(CStream& stream, const char* text, int32_t base, bool legacy) {
    stream.ConvertFromString(text);
    return DS_TextRules(stream.ReadInteger(), base, legacy);
}

// Reads `count` records into slots 0 to count - 1 (a proxy made as values need one).
bool ReadSlots(CStream& stream, int rules, DS_GCProxy*& proxy, int32_t kind, void* self, RValue* slots,
               int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        RValue value;
        RValue_SetUndefined(&value);
        bool ok = ReadValue(value, stream, rules);
        // Even a failed record is stored, because an array cut short is already partly built; the
        // caller's Clear then releases it with the rest.
        DS_StoreValue(proxy, kind, self, &slots[i], &value);
        FREE_RValue(&value);
        if (!ok) return false;
    }
    return true;
}

void WriteSlots(CStream& stream, const RValue* slots, int32_t count) {
    for (int32_t i = 0; i < count; ++i) WriteValue(stream, slots[i]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sorting

void DS_SortValues(RValue* values, int32_t count, int direction) {
    if (count < 2) return;
    // A merge sort of positions: it touches only positions inside the range whatever the
    // comparison answers, and the values move once at the end, so an error raised by a
    // comparison leaves them as they were.
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    // For 3, 1, 2 the positions 0, 1, 2 become 1, 2, 0 with direction 1, and 0, 2, 1 with
    // direction -1.
    SafeStableSort<1>(order.data(), count, [&](int32_t a, int32_t b) {
        return ZVCompareVal(values[a], values[b], g_DsValueOps.DSPrecision, false) * direction;
    });
    // A second block is needed because writing straight back would overwrite values not yet read.
    // The structs move as they are, so each reference keeps one owner and no count changes.
    std::vector<RValue> sorted(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        sorted[static_cast<size_t>(i)] = values[order[static_cast<size_t>(i)]];
    memcpy(static_cast<void*>(values), sorted.data(), sizeof(RValue) * static_cast<size_t>(count));
}

// ---------------------------------------------------------------------------------------------
// Stack

CDS_Stack::~CDS_Stack() {
    // Walks the capacity, not the count: Pop only lowers m_Count and leaves the value in its slot,
    // so slots past the count can still hold references.
    ReleaseSlots(m_pSlots, 0, m_Capacity, VALUE_UNDEFINED);
    MemoryManager::Free(m_pSlots);
    DS_DetachProxy(m_pProxy);
}

void CDS_Stack::Push(const RValue* value) {
    if (value == nullptr) {
        AssertFailed("val != NULL", __FILE__, __LINE__);
        return;
    }
    if (m_Count >= m_Capacity && !ResizeSlots(m_pSlots, m_Capacity, m_Count + kSlotGrowth)) return;
    DS_StoreValue(m_pProxy, DS_KIND_STACK, this, &m_pSlots[m_Count], value);
    ++m_Count;
}

RValue* CDS_Stack::Pop() {
    if (m_Count == 0) return nullptr;
    return &m_pSlots[--m_Count];
}

RValue* CDS_Stack::Top() {
    return m_Count == 0 ? nullptr : &m_pSlots[m_Count - 1];
}

void CDS_Stack::Clear() {
    ReleaseSlots(m_pSlots, 0, m_Capacity, VALUE_UNDEFINED);
    MemoryManager::Free(m_pSlots);
    m_pSlots = nullptr;
    m_Count = 0;
    m_Capacity = 0;
    DS_DetachProxy(m_pProxy);
}

void CDS_Stack::Assign(const CDS_Stack* other) {
    if (other == this) return;
    if (other == nullptr) {
        AssertFailed("data != NULL", __FILE__, __LINE__);
        Clear();
        return;
    }
    ReleaseSlots(m_pSlots, 0, m_Capacity, VALUE_UNDEFINED);
    // Every slot was released just above, so taking on a smaller capacity loses nothing. That
    // release is also why a stack assigned to itself has to return early.
    if (!ResizeSlots(m_pSlots, m_Capacity, other->m_Capacity)) {
        Clear();
        return;
    }
    m_Count = other->m_Count;
    CopySlots(m_pProxy, DS_KIND_STACK, this, m_pSlots, other->m_pSlots, m_Capacity,
              other->m_pProxy != nullptr);
}

void CDS_Stack::WriteToString(const char*& text) const {
    CStream stream(0);
    // Only live values are written, bottom first: a stack of two gives 103, 2 and two records.
    stream.WriteInteger(kStackHeader + 3);
    stream.WriteInteger(m_Count);
    WriteSlots(stream, m_pSlots, m_Count);
    stream.ConvertToString(text);
}

bool CDS_Stack::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    int rules = OpenText(stream, text, kStackHeader, legacy);
    // A text with a foreign header is refused before Clear, so the stack keeps its contents; the
    // failures further down leave it empty.
    if (rules < 0) return false;
    Clear();
    // The count is held against the bytes left before any memory is asked for, so a damaged text
    // cannot demand a huge block.
    int32_t count = DS_CheckedCount(stream, stream.ReadInteger(), kDsMinimumRecordBytes);
    if (count < 0 || !ResizeSlots(m_pSlots, m_Capacity, count)) return false;
    m_Count = count;
    if (!ReadSlots(stream, rules, m_pProxy, DS_KIND_STACK, this, m_pSlots, count)) {
        Clear();
        return false;
    }
    return true;
}

// The three collector walks stop at m_Count, so a popped value still sitting in its slot is not
// reported.
void CDS_Stack::Mark4GC(ZVObjectBase* holder) {
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValue(&m_pSlots[i], holder);
}
void CDS_Stack::Add4GC(CGCGeneration* generation) {
    for (int32_t i = 0; i < m_Count; ++i) DS_AddValueRoot(&m_pSlots[i], generation);
}
void CDS_Stack::MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount) {
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValueOnly(&m_pSlots[i], bitmap, slotCount);
}

// ---------------------------------------------------------------------------------------------
// Queue

CDS_Queue::~CDS_Queue() {
    ReleaseSlots(m_pSlots, 0, m_Capacity, VALUE_UNDEFINED);
    MemoryManager::Free(m_pSlots);
    DS_DetachProxy(m_pProxy);
}

void CDS_Queue::Enqueue(const RValue* value) {
    // The block is not a ring: growth depends on m_End, not on how many values are live. With
    // m_End at 16 and m_Head at 10, the next value grows a block of 16 slots to 32.
    if (m_End >= m_Capacity && !ResizeSlots(m_pSlots, m_Capacity, m_End + kSlotGrowth)) return;
    DS_StoreValue(m_pProxy, DS_KIND_QUEUE, this, &m_pSlots[m_End], value);
    ++m_End;
}

RValue* CDS_Queue::Dequeue() {
    if (m_Head == m_End) return nullptr;
    int32_t taken = m_Head++;
    // Compact only when the dead front is at least 16 slots and half of the used part; the
    // values move below the slot taken, which stays as it is.
    if (taken >= kSlotGrowth && taken >= m_End / 2) {
        // With m_End 33, taking slot 16 gives m_Head 17 and 16 values remaining: slots 17 to 32
        // move to 0 to 15, just short of slot 16, which the caller still reads. The test above
        // ensures that `remaining` is never more than `taken`.
        int32_t remaining = m_End - m_Head;
        memmove(static_cast<void*>(m_pSlots), m_pSlots + m_Head,
                sizeof(RValue) * static_cast<size_t>(remaining));
        // The moved-from slots all lie above the moved values: they become the number 0.
        memset(static_cast<void*>(m_pSlots + m_Head), 0, sizeof(RValue) * static_cast<size_t>(remaining));
        m_End = remaining;
        m_Head = 0;
    }
    return &m_pSlots[taken];
}

RValue* CDS_Queue::Head() {
    return m_Head == m_End ? nullptr : &m_pSlots[m_Head];
}

RValue* CDS_Queue::Tail() {
    return m_Head == m_End ? nullptr : &m_pSlots[m_End - 1];
}

// Values are released before ResizeSlots, which for a size of 0 frees the block and nulls m_pSlots
// without looking at what the slots hold. The next Enqueue allocates again.
void CDS_Queue::Clear() {
    ReleaseSlots(m_pSlots, 0, m_Capacity, VALUE_UNDEFINED);
    m_End = 0;
    m_Head = 0;
    // The slot memory stays; the capacity starts again from 0.
    ResizeSlots(m_pSlots, m_Capacity, 0);
    DS_DetachProxy(m_pProxy);
}

void CDS_Queue::Assign(const CDS_Queue* other) {
    if (other == this) return;
    if (other == nullptr) {
        Clear();
        return;
    }
    ReleaseSlots(m_pSlots, 0, m_Capacity, VALUE_UNDEFINED);
    if (!ResizeSlots(m_pSlots, m_Capacity, other->m_Capacity)) {
        Clear();
        return;
    }
    m_End = other->m_End;
    m_Head = other->m_Head;
    CopySlots(m_pProxy, DS_KIND_QUEUE, this, m_pSlots, other->m_pSlots, m_Capacity,
              other->m_pProxy != nullptr);
}

void CDS_Queue::WriteToString(const char*& text) const {
    CStream stream(0);
    stream.WriteInteger(kQueueHeader + 3);
    // Unlike the stack, the whole block is written with its positions: after three Enqueues and
    // one Dequeue on a new queue the text holds 203, 3, 1, 16 and 16 records, of which those at 1
    // and 2 are live.
    stream.WriteInteger(m_End);
    stream.WriteInteger(m_Head);
    stream.WriteInteger(m_Capacity);
    WriteSlots(stream, m_pSlots, m_Capacity);
    stream.ConvertToString(text);
}

bool CDS_Queue::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    int rules = OpenText(stream, text, kQueueHeader, legacy);
    if (rules < 0) return false;
    Clear();
    int32_t end = stream.ReadInteger();
    int32_t head = stream.ReadInteger();
    int32_t slots = DS_CheckedCount(stream, stream.ReadInteger(), kDsMinimumRecordBytes);
    // The other methods rely on 0 <= head <= end <= capacity, so numbers that break this are
    // refused. Head equal to end is simply an empty queue.
    if (slots < 0 || head < 0 || head > end || end > slots) return false;
    if (!ResizeSlots(m_pSlots, m_Capacity, slots)) return false;
    if (!ReadSlots(stream, rules, m_pProxy, DS_KIND_QUEUE, this, m_pSlots, slots)) {
        Clear();
        return false;
    }
    // Set only once every record has been read. Clear left both at 0, so a failed load shows an
    // empty queue.
    m_End = end;
    m_Head = head;
    return true;
}

void CDS_Queue::Mark4GC(ZVObjectBase* holder) {
    for (int32_t i = m_Head; i < m_End; ++i) DS_MarkValue(&m_pSlots[i], holder);
}
void CDS_Queue::Add4GC(CGCGeneration* generation) {
    for (int32_t i = m_Head; i < m_End; ++i) DS_AddValueRoot(&m_pSlots[i], generation);
}
void CDS_Queue::MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount) {
    for (int32_t i = m_Head; i < m_End; ++i) DS_MarkValueOnly(&m_pSlots[i], bitmap, slotCount);
}

// ---------------------------------------------------------------------------------------------
// List

CDS_List::~CDS_List() {
    ReleaseEntries(false);
    MemoryManager::Free(m_pSlots);
    m_pSlots = nullptr;
    m_Capacity = 0;
    DS_DetachProxy(m_pProxy);
}

bool CDS_List::Reserve(int32_t needed) {
    if (needed <= m_Capacity) return true;
    // Worked out in 64 bits so that doubling cannot overflow. With no slots a need of 1 gives 16;
    // with 16 slots a need of 17 gives 32 and a need of 100 gives 100.
    int64_t capacity = std::max<int64_t>(std::max<int64_t>(needed, kSlotGrowth), 2LL * m_Capacity);
    if (capacity > INT32_MAX) capacity = needed;
    // The new slots stay as they come: only the slots below m_Touched are ever read.
    return ResizeSlots(m_pSlots, m_Capacity, static_cast<int32_t>(capacity), false);
}

// `end` must lie within the capacity. Calling this before raising the count keeps m_Count at or
// below m_Touched; slots already below the mark keep their contents.
void CDS_List::Touch(int32_t end) {
    if (end <= m_Touched) return;
    memset(static_cast<void*>(m_pSlots + m_Touched), 0,
           sizeof(RValue) * static_cast<size_t>(end - m_Touched));
    m_Touched = end;
}

void CDS_List::AddGrowing(const RValue* value) {
    if (m_Count >= m_Capacity && !Reserve(m_Count + 1)) return;
    Touch(m_Count + 1);
    DS_StoreValue(m_pProxy, DS_KIND_LIST, this, &m_pSlots[m_Count], value);
    ++m_Count;
}

void CDS_List::Insert(int32_t position, const RValue* value) {
    if (position < 0 || position > m_Count) return;
    if (m_Count >= m_Capacity && !Reserve(m_Count + 1)) return;
    Touch(m_Count + 1);
    // Inserting at 1 in a list of three moves entries 1 and 2 to 2 and 3. Inserting at the count
    // moves nothing and so appends.
    memmove(static_cast<void*>(m_pSlots + position + 1), m_pSlots + position,
            sizeof(RValue) * static_cast<size_t>(m_Count - position));
    // The gap still holds the bits of the entry that moved up. Storing over them unchanged would
    // release a reference that now belongs to the next slot.
    RValue_SetUndefined(&m_pSlots[position]);
    m_pSlots[position].kind = VALUE_UNSET;  // moved away; nothing to release
    DS_StoreValue(m_pProxy, DS_KIND_LIST, this, &m_pSlots[position], value);
    ++m_Count;
}

void CDS_List::Set(int32_t position, const RValue* value, RValue* previous) {
    if (position < 0) {
        ZVError("DS_LIST index is negative (%d)\n", position);
        return;
    }
    if (position >= m_Count) {
        // The filler depends on the past: on a new list Set(3, x) leaves entries 0 to 2 as the
        // number 0, but after five Adds and a Clear they are undefined, because Clear keeps
        // m_Touched at 5.
        if (!Reserve(position + 1)) return;
        Touch(position + 1);  // storage never used reads as the number 0
        m_Count = position + 1;
    }
    if (previous != nullptr) COPY_RValue(previous, &m_pSlots[position]);
    DS_StoreValue(m_pProxy, DS_KIND_LIST, this, &m_pSlots[position], value);
}

void CDS_List::Replace(int32_t position, const RValue* value) {
    if (position < 0 || position >= m_Count) return;
    DS_ReleaseCell(&m_pSlots[position], VALUE_UNDEFINED);
    DS_StoreValue(m_pProxy, DS_KIND_LIST, this, &m_pSlots[position], value);
}

void CDS_List::Delete(int32_t position) {
    if (position < 0 || position >= m_Count) return;
    // Frees the entry alone; a map or list that a marked entry names is not destroyed here, as it
    // is by Clear.
    FREE_RValue(&m_pSlots[position]);
    memmove(static_cast<void*>(m_pSlots + position), m_pSlots + position + 1,
            sizeof(RValue) * static_cast<size_t>(m_Count - position - 1));
    --m_Count;
    // After the move the last slot repeats the bits of the entry below it, so it is zeroed without
    // a release; otherwise two slots would own one reference.
    memset(static_cast<void*>(&m_pSlots[m_Count]), 0, sizeof(RValue));
}

int32_t CDS_List::Find(const RValue* value) const {
    for (int32_t i = 0; i < m_Count; ++i) {
        if (ZVCompareVal(m_pSlots[i], *value, g_DsValueOps.DSPrecision, false) == 0) return i;
    }
    return -1;
}

void CDS_List::Sort(bool ascending) {
    DS_SortValues(m_pSlots, m_Count, ascending ? 1 : -1);
}

void CDS_List::Shuffle() {
    if (m_Count < 1) return;
    // Eight swaps for each entry, counted in 64 bits because the product can pass the 32-bit
    // range. Drawing the same position twice changes nothing.
    int64_t swaps = 8LL * m_Count;
    for (int64_t n = 0; n < swaps; ++n) {
        auto a = static_cast<int32_t>(ZVRandom(m_Count));
        auto b = static_cast<int32_t>(ZVRandom(m_Count));
        if (a >= m_Count) dbg_csol->Output("ind1=%d", a);
        if (b >= m_Count) dbg_csol->Output("ind2=%d", b);
        if (a >= m_Count || b >= m_Count) continue;
        RValue t = m_pSlots[a];
        m_pSlots[a] = m_pSlots[b];
        m_pSlots[b] = t;
    }
}

void CDS_List::Clear() {
    // Keeps the block, the capacity and m_Touched, so refilling the list to its old size needs no
    // new memory.
    ReleaseEntries(true);
}

// Destroys the nested structures that marked entries name and releases every entry; a list
// that goes on living is left with undefined storage.
void CDS_List::ReleaseEntries(bool keepStorage) {
    DsNestedSweep sweep(&m_DestroyStamp);
    for (int32_t i = 0; i < m_Count; ++i) {
        RValue& slot = m_pSlots[i];
        // Must come before the free, since the sweep works from the entry's own contents.
        sweep.Offer(slot);
        FREE_RValue(&slot);
        if (keepStorage) RValue_SetUndefined(&slot);
    }
    m_Count = 0;
    DS_DetachProxy(m_pProxy);
}

void CDS_List::Assign(const CDS_List* other) {
    if (other == this) return;
    if (other == nullptr) {
        Clear();
        return;
    }
    ReleaseSlots(m_pSlots, 0, m_Touched, VALUE_UNDEFINED);
    m_Touched = 0;
    m_Count = 0;
    // With m_Touched already 0, a failure here leaves an empty list whose old slots are zeroed
    // again before they are used.
    if (!ResizeSlots(m_pSlots, m_Capacity, other->m_Touched)) return;
    Touch(m_Capacity);  // the whole block now holds defined contents
    m_Count = other->m_Count;
    CopySlots(m_pProxy, DS_KIND_LIST, this, m_pSlots, other->m_pSlots, other->m_Touched,
              other->m_pProxy != nullptr);
}

void CDS_List::WriteToString(const char*& text) const {
    CStream stream(0);
    stream.WriteInteger(kListHeader + 3);
    stream.WriteInteger(m_Count);
    WriteSlots(stream, m_pSlots, m_Count);
    stream.ConvertToString(text);
}

bool CDS_List::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    int rules = OpenText(stream, text, kListHeader, legacy);
    if (rules < 0) return false;
    Clear();
    int32_t count = DS_CheckedCount(stream, stream.ReadInteger(), kDsMinimumRecordBytes);
    if (count < 0) return false;
    // Lowering the mark makes Touch zero the whole block, even when the count equals the old
    // capacity and ResizeSlots changes nothing.
    m_Touched = 0;  // Clear left nothing counted
    if (!ResizeSlots(m_pSlots, m_Capacity, count)) return false;
    Touch(m_Capacity);
    // Set before reading because Clear goes by m_Count: if a record fails, those already stored
    // are released, and the slots not reached hold the number 0.
    m_Count = count;
    if (!ReadSlots(stream, rules, m_pProxy, DS_KIND_LIST, this, m_pSlots, count)) {
        Clear();
        return false;
    }
    return true;
}

void CDS_List::Mark4GC(ZVObjectBase* holder) {
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValue(&m_pSlots[i], holder);
}
void CDS_List::Add4GC(CGCGeneration* generation) {
    for (int32_t i = 0; i < m_Count; ++i) DS_AddValueRoot(&m_pSlots[i], generation);
}
void CDS_List::MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount) {
    for (int32_t i = 0; i < m_Count; ++i) DS_MarkValueOnly(&m_pSlots[i], bitmap, slotCount);
}
