// The collector proxy of a data structure: a small collected object, kept alive as a global root
// while it serves its structure, whose marking walks the structure's values. A structure gets
// one when it first stores an array, a struct or an accessor; its Clear, destruction and text
// read detach it, and the collector frees it afterwards.
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"

class CGCGeneration;

class DS_GCProxy : public ZVObjectBase {
public:
    // Kind 1 map, 2 list, 3 stack, 4 queue, 5 grid, 6 priority queue.
    DS_GCProxy(int32_t type, void* structure);
    ~DS_GCProxy() override;

    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;
    // The structure lets go: type -1, no structure, no longer a global root.
    void Detach();

    int32_t m_type;      // -1 once detached
    void* m_pStructure;  // the CDS_* object served
};

// Collector services of the structures' values: queue the object a value holds for marking with
// the holder, add it as a root of a generation, or mark it alone.
void DS_MarkValue(RValue* value, ZVObjectBase* holder);
void DS_AddValueRoot(const RValue* value, CGCGeneration* generation);
void DS_MarkValueOnly(const RValue* value, uint32_t* bitmap, int32_t slotCount);
