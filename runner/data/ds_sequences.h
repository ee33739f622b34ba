// The sequence containers behind the stack, queue and list builtins: growable arrays of values
// held by counted copy, each with a collector proxy once it holds a value the collector must see.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"
#include "runner/data/ds_registry.h"

class CGCGeneration;
class DS_GCProxy;
class ZVObjectBase;

class CDS_Stack {
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    void Push(const RValue* value);
    // The removed top's slot (valid until the next change), or null when empty.
    RValue* Pop();
    RValue* Top();
    bool Empty() const { return m_Count == 0; }
    int32_t Size() const { return m_Count; }
    void Clear();
    void Assign(const CDS_Stack* other);
    // The text form (a ZVAlloc text the caller frees); reading answers whether the header was
    // a stack's.
    void WriteToString(const char*& text) const;
    bool ReadFromString(const char* text, bool legacy);

    void Mark4GC(ZVObjectBase* holder);
    void Add4GC(CGCGeneration* generation);
    void MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount);

    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    RValue* m_pSlots = nullptr;
    DS_GCProxy* m_pProxy = nullptr;
};

class CDS_Queue {
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    void Enqueue(const RValue* value);
    // The slot of the value taken (valid until the next change), or null when empty.
    RValue* Dequeue();
    RValue* Head();
    RValue* Tail();
    bool Empty() const { return m_End == m_Head; }
    int32_t Size() const { return m_End - m_Head; }
    int32_t GetSize() const { return Size(); }
    void Clear();
    void Assign(const CDS_Queue* other);
    void WriteToString(const char*& text) const;
    bool ReadFromString(const char* text, bool legacy);

    void Mark4GC(ZVObjectBase* holder);
    void Add4GC(CGCGeneration* generation);
    void MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount);

    int32_t m_End = 0;
    int32_t m_Head = 0;
    int32_t m_Capacity = 0;
    RValue* m_pSlots = nullptr;
    DS_GCProxy* m_pProxy = nullptr;
};

class CDS_List {
public:
    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    void Add(const RValue* value) {
        // Slots at or past the count hold nothing counted, or (from m_Touched on) nothing yet.
        if (m_Count < m_Capacity) {
            RValue* cell = &m_pSlots[m_Count];
            if (m_Count >= m_Touched) {
                m_Touched = m_Count + 1;
                if (!DS_IsPlain(*value)) RValue_SetUndefined(cell);
            }
            DS_InitValue(m_pProxy, DS_KIND_LIST, this, cell, value);
            ++m_Count;
        } else {
            AddGrowing(value);
        }
    }
    // Before a position from 0 to the count (other positions: nothing).
    void Insert(int32_t position, const RValue* value);
    // A negative position raises "DS_LIST index is negative (%d)\n"; else grows as needed and
    // stores, giving `previous` (when not null) a copy of what the position held.
    void Set(int32_t position, const RValue* value, RValue* previous);
    void Replace(int32_t position, const RValue* value);
    void Delete(int32_t position);
    // The first position equal by the data-structure comparison, or -1.
    int32_t Find(const RValue* value) const;
    // The stored entry (marks included), or null outside the list.
    RValue* GetValue(int32_t position) const {
        return position >= 0 && position < m_Count ? &m_pSlots[position] : nullptr;
    }
    void Sort(bool ascending);
    void Shuffle();
    bool Empty() const { return m_Count == 0; }
    int32_t Size() const { return m_Count; }
    // Destroys the maps and lists that marked entries name (each once), then empties the list.
    void Clear();
    void Assign(const CDS_List* other);
    void WriteToString(const char*& text) const;
    bool ReadFromString(const char* text, bool legacy);

    void Mark4GC(ZVObjectBase* holder);
    void Add4GC(CGCGeneration* generation);
    void MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount);

    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    RValue* m_pSlots = nullptr;
    int32_t m_Touched = 0;       // slots below it hold defined contents (nothing counted past the count)
    int32_t m_DestroyStamp = 0;  // the nested-destruction sweep that last met this list
    DS_GCProxy* m_pProxy = nullptr;

private:
    void AddGrowing(const RValue* value);
    void ReleaseEntries(bool keepStorage);
    void Touch(int32_t end);
    // Room for at least `needed` entries; the capacity (never seen by scripts) doubles.
    bool Reserve(int32_t needed);
};

// Sorts values in place with the data-structure comparison times the direction (+1 or -1).
// The order of equal values, and of values the comparison cannot order, is unspecified; any
// answers of the comparison keep the sort inside the range.
void DS_SortValues(RValue* values, int32_t count, int direction);
