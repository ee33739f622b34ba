// The GC container of the global objects (global_objects.h): a collected object that holds every
// object registered with AddGlobalObject, so that each stays alive until it is removed.
#pragma once

#include "runner/core/object_base.h"
#include "runner/platform/hash_map.h"

class GCObjectContainer : public ZVObjectBase {
public:
    using ObjectSet = CHashMap<ZVObjectBase*, ZVObjectBase*, 3>;

    // Empty; a slot and the generation of new objects.
    GCObjectContainer();
    ~GCObjectContainer() override;

    void AddObject(ZVObjectBase* object);
    void RemoveObject(ZVObjectBase* object);
    bool Contains(ZVObjectBase* object) const { return m_pObjects->FindElement(object) != nullptr; }

    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    ObjectSet* m_pObjects;  // the kept objects (key and value the same object)
};
