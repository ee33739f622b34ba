// The priority queue behind the ds_priority builtins: parallel unsorted arrays of values and
// priorities, searched linearly with the data-structure comparison.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CGCGeneration;
class DS_GCProxy;
class ZVObjectBase;

class CDS_Priority {
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    void Add(const RValue* value, const RValue* priority);
    void Change(const RValue* value, const RValue* priority);
    // The priority of the first entry whose value matches, or null.
    RValue* Find(const RValue* value) const;
    void Delete(const RValue* value);
    // `out` becomes the number 0, then (when not empty) a copy of the value taken.
    void DeleteMin(RValue* out);
    void DeleteMax(RValue* out);
    RValue* FindMin() const;
    RValue* FindMax() const;
    bool Empty() const { return m_Count == 0; }
    int32_t Size() const { return m_Count; }
    void Clear();
    void Assign(const CDS_Priority* other);
    void WriteToString(const char*& text) const;
    bool ReadFromString(const char* text, bool legacy);

    void Mark4GC(ZVObjectBase* holder);
    void Add4GC(CGCGeneration* generation);
    void MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount);

    int32_t m_Count = 0;
    int32_t m_ValueCapacity = 0;
    RValue* m_pValues = nullptr;
    int32_t m_PriorityCapacity = 0;
    RValue* m_pPriorities = nullptr;
    DS_GCProxy* m_pProxy = nullptr;

private:
    int32_t IndexOf(const RValue* value) const;
    int32_t Extreme(int sign) const;
    void TakeOut(int32_t index, RValue* out);
    bool Reserve(int32_t capacity);
};
