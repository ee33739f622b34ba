/*
 * Gives script objects their storage and carries them from allocation to recycling. Alloc draws a
 * struct-like object from its kind's free list or makes one, then gives it a table slot and a
 * generation before the collector is told of it. During a collection Mark4GC stamps reached
 * objects with the shared collection counter and queues what they hold. Unreached ones pass
 * through PreFree, which clears weak references, and then FreeVars, which releases variables
 * either at once or through a GCContext that postpones string and array work. Variable access
 * tries the slot array or the named map, and some paths also look one prototype level up. Stores
 * that link one collected object to another report the link to the collector.
 */
#include "runner/core/object_base.h"

#include <cstdlib>
#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_context.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_object.h"
#include "runner/core/object_slots.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_ref.h"
#include "runner/core/string_nursery.h"
#include "runner/core/value_pool.h"
#include "runner/core/variable_registry.h"
#include "runner/core/weak_ref.h"
#include "runner/core/write_barrier.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/memory_manager.h"

ObjectBaseState g_ObjectBase;

// One list head per kind; the objects themselves form the list through m_pFreeNext and
// m_pFreePrev.
ZVObjectBase* ZVObjectBase::ms_pFreeList[OBJECT_KIND_MAX] = {};
// Starts at 1 because a new object's mark stamp is 0 and marking refuses a stamp that is not below
// the counter; from 0, fresh objects would count as already marked.
uint32_t ZVObjectBase::ms_currentCounter = 1;

namespace {

// A map that stays with a pooled object is at most this big.
constexpr int32_t kSmallMapSize = 8;

// GetDispose looks for this variable first and turns to the "dispose" property only when it is not
// set.
constexpr const char kDisposeVariable[] = "@@Dispose@@";
constexpr const char kDisposeProperty[] = "dispose";

// Objects of these kinds survive their own release and are linked for reuse. The release functions
// must therefore not touch an object of another kind after its virtual Free or ThreadFree, which
// may have deleted it.
bool IsPooledKind(int32_t kind) {
    return kind == OBJECT_KIND_STRUCT || kind == OBJECT_KIND_ACCESSOR || kind == OBJECT_KIND_PROPERTY;
}

// Returns null for a count of zero or less, and a null slot array is what sends variable access to
// the named map.
RValue* AllocCells(int32_t count, uint32_t cellKind) {
    if (count <= 0) return nullptr;
    RValue* cells = static_cast<RValue*>(
        MemoryManager::Alloc(sizeof(RValue) * static_cast<size_t>(count), __FILE__, __LINE__, true));
    if (cells == nullptr) std::abort();  // the failure hook has reported it
    for (int32_t i = 0; i < count; ++i) cells[i].kind = cellKind;
    return cells;
}

// Copies src into an empty cell with the copy rule (references taken, barrier passed).
void CopyIntoEmpty(RValue* cell, const RValue* src) {
    // Nothing is released here, so a cell that still held a counted value would lose that
    // reference. Counted kinds go through COPY_RValue_do__Post; for the others the 64 payload bits
    // are the whole value.
    cell->kind = src->kind;
    cell->flags = src->flags;
    if (KIND_IsCounted(src->kind)) {
        COPY_RValue_do__Post(cell, src);
    } else {
        cell->val64 = src->val64;
    }
}

void ClearWeakReferences(ZVObjectBase* object) {
    // Both tests are needed: DetachWeakReference lowers the count but keeps the block, so a list
    // can be empty and still have memory to free.
    if (object->m_pWeakRefs == nullptr && object->m_numWeakRefs == 0) return;
    for (uint32_t i = 0; i < object->m_numWeakRefs; ++i) {
        CWeakRef* weakRef = object->m_pWeakRefs[i];
        // An entry that now points at another object is reported and left alone, since clearing it
        // would break a reference this object does not own.
        if (weakRef->m_pRef != object) {
            AssertFailed("_pRef == pWeakRef", __FILE__, __LINE__);
            continue;
        }
        weakRef->m_pRef = nullptr;
    }
    MemoryManager::Free(object->m_pWeakRefs);
    object->m_pWeakRefs = nullptr;
    object->m_numWeakRefs = 0;
}

// The Add family's cell: the own cell of the name with its old value released, or null when
// the object is not extensible or the name gets no id.
RValue* EmptiedCellToAdd(ZVObjectBase* object, const char* name) {
    // Extensibility is tested before the look-up, so a refused Add neither registers the name nor
    // makes a cell. On success the old value is already released, and the caller must write
    // payload, flags and kind.
    if (!object->IsExtensible()) return nullptr;
    RValue* cell = object->FindOrAllocValue(name);
    if (cell != nullptr) FREE_RValue(cell);
    return cell;
}

// What a pooled object must not carry into its next use.
void ClearForPool(ZVObjectBase* object) {
    // Runs both when an object enters a pool and when Alloc takes it out. Variables, slot and
    // generation are not touched here; FreeVars and ReleaseSlot deal with those.
    object->m_pPrototype = nullptr;
    object->m_className = nullptr;
    object->m_getOwnPropertyHook = nullptr;
    object->m_deletePropertyHook = nullptr;
    object->m_defineOwnPropertyHook = nullptr;
    object->m_flags = OBJECT_FLAG_EXTENSIBLE;
}

// Clears an object of a pooled kind and puts it first on its kind's free list.
void ReturnToPool(ZVObjectBase* object, int32_t kind) {
    // The object goes in at the head, so the one released last is reused first.
    ClearForPool(object);
    ZVObjectBase*& head = ZVObjectBase::ms_pFreeList[kind];
    object->m_pFreeNext = head;
    object->m_pFreePrev = nullptr;
    if (head != nullptr) head->m_pFreePrev = object;
    head = object;
}

// One bit per slot, 32 to a word: slot 37 is bit 5 of word 1. An object without a slot (-1), a
// slot past the bitmap's range or a null bitmap is passed over.
void SetMarkBit(uint32_t* bitmap, int32_t slotCount, int32_t slot) {
    if (bitmap != nullptr && slot >= 0 && slot < slotCount) bitmap[slot >> 5] |= 1u << (slot & 31);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and release

ZVObjectBase::ZVObjectBase(int32_t slotCount, uint32_t newCellKind)
    : m_numSlots(slotCount),
      m_slotCapacity(slotCount),
      m_creationCounter(ms_currentCounter),
      m_newCellKind(newCellKind) {}

// Also serves objects deleted without a collector release, so it repeats each step that may still
// be due. After FreeVars and ReleaseSlot the pointers are null and the slot is -1, and those steps
// do nothing.
ZVObjectBase::~ZVObjectBase() {
    ReleaseNamedVars();
    if (m_slotArray != nullptr) {
        for (int32_t i = 0; i < m_numSlots; ++i) FREE_RValue(&m_slotArray[i]);
        MemoryManager::Free(m_slotArray);
        m_slotArray = nullptr;
    }
    // Weak references still listed would otherwise keep pointing at freed memory.
    if (m_numWeakRefs != 0) ClearWeakReferences(this);
    MemoryManager::Free(m_pWeakRefs);
    m_pWeakRefs = nullptr;
    m_pPrototype = nullptr;
    // An object deleted while it still holds a slot must not stay in the slot table.
    if (m_slot >= 0) ReleaseSlot();
}

// The slot is taken before GCAdmitNewObject sees the object. With the collector disabled the
// generation stays 0 and the counter value from construction stands.
void ZVObjectBase::TakeSlot() {
    m_slot = g_slotObjects.allocSlot(this);
    if (g_GC.enabled) {
        m_gcGeneration = GetNewObjGCGen();
        m_creationCounter = ms_currentCounter;
    }
    GCAdmitNewObject(this);
}

// Setting m_slot to -1 is what keeps Free and the destructor, which both test for a slot of 0 or
// more, from giving the same entry back twice.
void ZVObjectBase::ReleaseSlot() {
    g_slotObjects.freeSlot(m_slot);
    m_slot = -1;
    m_gcGeneration = 0;
}

ZVObjectBase* ZVObjectBase::Alloc(int32_t slotCount, uint32_t newCellKind, int32_t objectKind,
                                  bool allocateSlots) {
    // A method value is always a CScriptRef (it is never pooled).
    if (objectKind == OBJECT_KIND_SCRIPTREF) return new CScriptRef(slotCount, newCellKind);

    ZVObjectBase* object;
    // The kind indexes the free list array, so a kind outside 0 to OBJECT_KIND_MAX - 1 skips the
    // pool and gets a new object.
    bool pooledKind = objectKind >= 0 && objectKind < OBJECT_KIND_MAX;
    if (pooledKind && ms_pFreeList[objectKind] != nullptr) {
        object = ms_pFreeList[objectKind];
        ms_pFreeList[objectKind] = object->m_pFreeNext;
        // The new head has no predecessor; its back link would otherwise still name the object
        // being handed out.
        if (object->m_pFreeNext != nullptr) object->m_pFreeNext->m_pFreePrev = nullptr;
        // An object emptied by FreeVars arrives with capacity 0 and no array, so it gets its cells
        // from AllocCells further down. Only an array that is still attached is grown here, for
        // example from 4 to 10 cells.
        if (object->m_slotCapacity < slotCount) {
            object->m_slotCapacity = slotCount;
            if (allocateSlots && object->m_slotArray != nullptr) {
                void* grown = MemoryManager::ReAlloc(object->m_slotArray,
                                                     sizeof(RValue) * static_cast<size_t>(slotCount),
                                                     __FILE__, __LINE__, true);
                if (grown == nullptr) std::abort();
                object->m_slotArray = static_cast<RValue*>(grown);
            }
        }
        object->m_numSlots = slotCount;
        object->m_newCellKind = newCellKind;
        object->m_kind = objectKind;
        object->m_pFreeNext = nullptr;
        object->m_pFreePrev = nullptr;
        ClearForPool(object);
        if (newCellKind != VALUE_UNDEFINED && object->m_slotArray != nullptr) {
            for (int32_t i = 0; i < slotCount; ++i) object->m_slotArray[i].kind = newCellKind;
        }
    } else {
        object = new ZVObjectBase(slotCount, newCellKind);
        object->m_kind = objectKind;
    }
    // With a slotCount of 0 AllocCells returns null, and the object keeps all its variables in the
    // named map even though slots were asked for.
    if (allocateSlots && object->m_slotArray == nullptr) {
        object->m_slotArray = AllocCells(slotCount, newCellKind);
        object->m_slotCapacity = slotCount;
    }
    // Slot, generation and creation counter are filled in before GCAdmitNewObject, which receives
    // a complete object. Unlike TakeSlot, this does not depend on the collector being enabled.
    object->m_slot = g_slotObjects.allocSlot(object);
    object->m_gcGeneration = GetNewObjGCGen();
    object->m_creationCounter = ms_currentCounter;
    object->m_flags = OBJECT_FLAG_EXTENSIBLE;
    GCAdmitNewObject(object);
    return object;
}

// No script code runs here: a struct's "dispose" method is its dispose hook (GetDispose), which
// the collector calls before it frees anything, so a method that revives the struct is seen by
// the next collection instead of leaving a freed object reachable.
void ZVObjectBase::Free(ZVObjectBase* object, bool keepSmallMap) {
    if (object == nullptr) return;
    if (object->m_kind == OBJECT_KIND_SCRIPTREF) {
        if (object->m_slot >= 0) object->ReleaseSlot();
        // This path deletes the method value directly and does not pass through the virtual Free,
        // so weak references to it have to be cleared here.
        object->PreFree();
        delete object;
        return;
    }
    if (object->m_slot >= 0) object->ReleaseSlot();
    // Read beforehand, because after the virtual call the object may no longer exist.
    int32_t kind = object->m_kind;
    object->Free(keepSmallMap);  // the other kinds delete themselves here
    if (IsPooledKind(kind)) ReturnToPool(object, kind);
}

void ZVObjectBase::ThreadFree(ZVObjectBase* object, bool keepSmallMap, GCContext* context) {
    if (object == nullptr) return;
    int32_t kind = object->m_kind;
    // A pooled object keeps its small variable map for its next use.
    object->ThreadFree(keepSmallMap || IsPooledKind(kind), context);
    // These lists are separate from ms_pFreeList, which Alloc changes without a lock; the
    // collector's thread must not link objects there. The slot is not given back on this path, so
    // that has to happen earlier on the main thread.
    if (IsPooledKind(kind) || kind == OBJECT_KIND_SCRIPTREF) {
        ClearForPool(object);
        ZVObjectBase*& head = g_GC.threadFreeList[kind];
        object->m_pFreeNext = head;
        object->m_pFreePrev = nullptr;
        // Objects are pushed at the front, so the first one to enter an empty list stays last and
        // is recorded as the tail.
        if (head == nullptr) g_GC.threadFreeListTail[kind] = object;
        head = object;
    }
}

void ZVObjectBase::SweepFree(ZVObjectBase* object, GCContext* context) {
    if (object == nullptr) return;
    int32_t kind = object->m_kind;
    // The other kinds delete themselves (or defer it) here; a pooled one keeps its small map.
    object->ThreadFree(IsPooledKind(kind), context);
    if (IsPooledKind(kind)) ReturnToPool(object, kind);
}

void ZVObjectBase::FreeAll() {
    for (ZVObjectBase*& head : ms_pFreeList) {
        while (head != nullptr) {
            ZVObjectBase* object = head;
            // The head moves on before the delete, as the link lies inside the object. The
            // destructor also frees a small map the object kept for reuse.
            head = object->m_pFreeNext;
            delete object;
        }
    }
}

void ZVObjectBase::Free(bool keepSmallMap) {
    PreFree();
    // Without a context nothing is postponed: strings and arrays are released here and now.
    FreeVars(this, keepSmallMap, nullptr);
}

void ZVObjectBase::ThreadFree(bool keepSmallMap, GCContext* context) {
    // PreFree is not called here. The caller must have run it already, otherwise the weak
    // reference checks at the end of FreeVars report the object.
    FreeVars(this, keepSmallMap, context);
}

void ZVObjectBase::PreFree() {
    ClearWeakReferences(this);
}

// Empties the slot array first and the named map second. With a context, string and array cells
// are handed over and not released, because their counts may be changed only on the main thread.
void FreeVars(ZVObjectBase* object, bool keepSmallMap, GCContext* context) {
    if (RValue* slots = object->m_slotArray) {
        bool deferred = false;
        for (int32_t i = 0; i < object->m_numSlots; ++i) {
            uint32_t kind = slots[i].Kind();
            if (context != nullptr && (kind == VALUE_STRING || kind == VALUE_ARRAY)) {
                // String and array counts belong to the main thread; the block stays until then.
                context->AddRValToDecRef(&slots[i], false);
                deferred = true;
                continue;
            }
            FREE_RValue(&slots[i]);
            RValue_SetUndefined(&slots[i]);
        }
        // One postponed cell is enough to keep the whole block: with nine numbers and one string,
        // the context still needs the string's cell, so all ten cells wait with it.
        if (deferred) {
            context->AddBlockToFree(slots);
        } else {
            MemoryManager::Free(slots);
        }
        object->m_slotArray = nullptr;
        object->m_numSlots = 0;
        object->m_slotCapacity = 0;
    }
    if (ZVObjectBase::NamedVarMap* map = object->m_pNamedVars) {
        for (int32_t i = 0; i < map->m_curSize; ++i) {
            ZVObjectBase::NamedVarMap::Element& element = map->m_elements[i];
            // A hash of 0 marks an unused table entry, whose cell pointer must not be followed.
            if (element.hash == 0) continue;
            RValue* cell = element.v;
            uint32_t kind = cell->Kind();
            if (context != nullptr && (kind == VALUE_STRING || kind == VALUE_ARRAY)) {
                // String and array counts belong to the main thread.
                context->AddRValToDecRef(cell, true);
            } else {
                FREE_RValue(cell);
                FreeRValue(cell, context);
            }
            // Entries are emptied in place, so after the loop a kept map has m_numUsed 0 and can
            // take new names without being rebuilt.
            if (keepSmallMap) {
                element.hash = 0;
                --map->m_numUsed;
            }
        }
        // A table of 8 entries can stay with the object; one that has grown to 16 is deleted even
        // when keeping was asked for.
        if (!keepSmallMap || map->m_curSize > kSmallMapSize) {
            delete map;
            object->m_pNamedVars = nullptr;
        }
    }
    object->m_pPrototype = nullptr;
    // These two checks confirm that PreFree came first. A list still present here would mean weak
    // references that go on pointing at a released object.
    if (object->m_pWeakRefs != nullptr) AssertFailed("_pO->m_pWeakRefs == NULL", __FILE__, __LINE__);
    if (object->m_numWeakRefs != 0) AssertFailed("_pO->m_numWeakRefs == 0", __FILE__, __LINE__);
}

// ---------------------------------------------------------------------------------------------
// Marking

bool ZVObjectBase::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    // Generations above the one being collected are skipped: with maxGen 1, an object of
    // generation 2 is not walked. ignoreGen lifts this for one call only, and is cleared whatever
    // the outcome.
    bool tooOld = !g_GC.ignoreGen && m_gcGeneration > g_GC.maxGen;
    g_GC.ignoreGen = false;
    // A stamp equal to the counter means the object was reached earlier in this collection. The
    // stamp is set before anything is queued, so objects that refer to each other in a circle are
    // walked once.
    if (tooOld || m_markStamp >= ms_currentCounter) return false;
    m_markStamp = ms_currentCounter;
    ++g_GC.objectsTouched;
    // A reachable object may have its dispose hook called again if it later becomes unreachable.
    m_flags &= ~OBJECT_FLAG_DISPOSED;
    // A method value holds its scope, bound self and static object in fields of its own, outside
    // the variables walked below, so they have to be queued separately.
    if (m_kind == OBJECT_KIND_SCRIPTREF) {
        CScriptRef* method = static_cast<CScriptRef*>(this);
        GCQueueCell(&method->m_scope);
        GCQueueCell(&method->m_boundThis);
        GCQueueObject(method->m_pStatic, false);
    }
    SetMarkBit(bitmap, slotCount, m_slot);
    // Children are queued and not marked by recursion, so a long chain of objects does not use up
    // the call stack.
    GCQueueObject(m_pPrototype, false);
    if (m_pNamedVars != nullptr) {
        // The cells live apart from the map; the collector's walk fetched them some entries
        // ahead (GCPrefetchCells). The entries are walked in table order, used ones by their
        // hash word.
        const NamedVarMap::Element* elements = m_pNamedVars->m_elements;
        int32_t size = m_pNamedVars->m_curSize;
        for (int32_t i = 0; i < size; ++i) {
            if (elements[i].hash != 0) GCQueueCell(elements[i].v);
        }
    }
    if (m_slotArray != nullptr) GCQueueCells(m_slotArray, m_numSlots);
    // The object keeps the weak reference objects in its list alive, so the pointers that
    // ClearWeakReferences follows stay valid.
    for (uint32_t i = 0; i < m_numWeakRefs; ++i) GCQueueObject(m_pWeakRefs[i], false);
    return true;
}

bool ZVObjectBase::MarkThisOnly4GC(uint32_t* bitmap, int32_t slotCount) {
    // Marks without testing the generation and queues nothing; what the object holds has to be
    // reached some other way.
    if (m_markStamp >= ms_currentCounter) return false;
    m_markStamp = ms_currentCounter;
    SetMarkBit(bitmap, slotCount, m_slot);
    return true;
}

bool ZVObjectBase::MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount) {
    // Goes one level deep: the prototype and the objects directly in cells are stamped, but their
    // own contents are not walked. This object is not marked either.
    if (m_pPrototype != nullptr) m_pPrototype->MarkThisOnly4GC(bitmap, slotCount);
    auto markHeld = [&](const RValue* cell) {
        uint32_t kind = cell->Kind();
        if ((kind == VALUE_STRUCT || kind == VALUE_ACCESSOR) && cell->pObj != nullptr) {
            cell->pObj->MarkThisOnly4GC(bitmap, slotCount);
        }
    };
    if (m_pNamedVars != nullptr) {
        for (NamedVarMap::Element& element : *m_pNamedVars) markHeld(element.v);
    }
    if (m_slotArray != nullptr) {
        for (int32_t i = 0; i < m_numSlots; ++i) markHeld(&m_slotArray[i]);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Variables

void ZVObjectBase::ReleaseNamedVars() {
    if (m_pNamedVars == nullptr) return;
    // The cells belong to the value pool and not to the map, so each payload is released, then its
    // cell returned, before the map that lists them goes.
    for (NamedVarMap::Element& element : *m_pNamedVars) {
        FREE_RValue(element.v);
        FreeRValue(element.v);
    }
    delete m_pNamedVars;
    m_pNamedVars = nullptr;
}

void ZVObjectBase::AllocVars() {
    ReleaseNamedVars();  // the old map's cells would otherwise be lost with their payloads
    m_pNamedVars = new NamedVarMap();
    m_reserved2 = 0;
}

RValue* ZVObjectBase::NewCell(int id) {
    // A pool cell may carry leftovers from its last use, so payload, flags and kind are all set
    // before it enters the map. The map must already exist.
    RValue* cell = GetRValue();
    cell->val64 = 0;
    cell->flags = 0;
    cell->kind = m_newCellKind;
    m_pNamedVars->Insert(id, cell);
    return cell;
}

RValue* ZVObjectBase::InternalGetZVVar(int id) {
    // The result is never null: a missing map and a missing cell are both made on the way.
    if (m_pNamedVars == nullptr) AllocVars();
    if (NamedVarMap::Element* element = m_pNamedVars->FindElement(id)) return element->v;
    return NewCell(id);
}

RValue* ZVObjectBase::InternalReadZVVar(int id) {
    // Even a read creates the map when there is none, but a missing id gets no cell and gives
    // null.
    if (m_pNamedVars == nullptr) AllocVars();
    NamedVarMap::Element* element = m_pNamedVars->FindElement(id);
    return element != nullptr ? element->v : nullptr;
}

RValue* ZVObjectBase::InternalGetZVVarRef(int id) {
    // Own cell first, then the direct prototype's, and only then a new own cell. The cell returned
    // may be the prototype's, so a write through it would change the value for every object that
    // shares the prototype; writers use InternalGetZVVarRefL.
    RValue* cell = nullptr;
    if (m_pNamedVars != nullptr) {
        if (NamedVarMap::Element* element = m_pNamedVars->FindElement(id)) cell = element->v;
    }
    if (cell == nullptr && m_pPrototype != nullptr && m_pPrototype->m_pNamedVars != nullptr) {
        if (NamedVarMap::Element* element = m_pPrototype->m_pNamedVars->FindElement(id)) cell = element->v;
    }
    if (cell == nullptr) cell = InternalGetZVVar(id);
    // Checked after the look-up, so an inherited property also runs its getter, with this object
    // as self and no array index.
    if (cell->kind == VALUE_STRUCT && cell->pObj != nullptr && cell->pObj->m_kind == OBJECT_KIND_PROPERTY)
        [[unlikely]] {
        // The nursery releases the getter's result at its next reset.
        RValue* result = NurseryAllocValue();
        GET_RValue(result, cell, this, ARRAY_INDEX_NO_INDEX);
        return result;
    }
    return cell;
}

RValue* ZVObjectBase::InternalGetZVVarRefL(int id) {
    if (m_pNamedVars == nullptr) AllocVars();
    if (NamedVarMap::Element* element = m_pNamedVars->FindElement(id)) return element->v;
    RValue* cell = NewCell(id);
    // The own cell starts from the inherited value, so changing it in place works and leaves the
    // prototype alone: with 5 in the prototype, adding 1 gives 6 here and 5 stays there.
    if (m_pPrototype != nullptr && m_pPrototype->m_pNamedVars != nullptr) {
        if (NamedVarMap::Element* inherited = m_pPrototype->m_pNamedVars->FindElement(id)) {
            // Names this object as the holder while the value is copied, which the write barrier
            // needs.
            ZVContextScope holder(this);
            CopyIntoEmpty(cell, inherited->v);
        }
    }
    return cell;
}

void ZVObjectBase::SetVar(int id, const RValue& value) {
    ZVContextScope holder(this);
    COPY_RValue(InternalGetZVVarRefL(id), &value);
}

RValue* ZVObjectBase::FindValue(const char* name) {
    int id = Code_Variable_Find_Slot_From_Name(this, name);
    // A name that was never registered gives null. An id inside the slot array is read there and
    // any other goes to the map: with 5 slots, id 3 is a slot and id 7 a map entry.
    if (id == -1) return nullptr;
    if (m_slotArray != nullptr && id >= 0 && id < m_numSlots) return &m_slotArray[id];
    return InternalGetZVVar(id);
}

RValue* ZVObjectBase::FindOrAllocValue(const char* name) {
    int id = Code_Variable_FindAlloc_Slot_From_Name(this, name);
    // Registration is expected to succeed, so a failure is reported, and callers must still cope
    // with null.
    if (id == -1) {
        AssertFailed("slot != -1", __FILE__, __LINE__);
        return nullptr;
    }
    if (m_slotArray != nullptr && id >= 0 && id < m_numSlots) return &m_slotArray[id];
    return InternalGetZVVar(id);
}

bool ZVObjectBase::HasValue(const char* name) {
    if (m_pNamedVars == nullptr) return false;
    int id = Code_Variable_Find_Slot_From_Name(this, name);
    if (id == -1) return false;
    NamedVarMap::Element* element = m_pNamedVars->FindElement(id);
    // A cell that is present but unset counts as no value, so a look-up that merely created an
    // empty cell does not make the name exist.
    return element != nullptr && element->v->kind != VALUE_UNSET;
}

void ZVObjectBase::AssignVars(ZVObjectBase* source) {
    // Assigning an object to itself must stop here, because AllocVars would release the very map
    // about to be copied. A source without a map leaves the existing variables as they are.
    if (source == nullptr || source == this || source->m_pNamedVars == nullptr) return;
    AllocVars();
    ZVContextScope holder(this);
    for (NamedVarMap::Element& element : *source->m_pNamedVars) {
        // Each variable gets its own pool cell, so later writes to either object do not show in
        // the other.
        RValue* cell = GetRValue();
        CopyIntoEmpty(cell, element.v);
        m_pNamedVars->Insert(element.k, cell);
    }
}

// ---------------------------------------------------------------------------------------------
// The Add family

void ZVObjectBase::Add(const char* name, ZVObjectBase* object, uint32_t flags) {
    RValue* cell = EmptiedCellToAdd(this, name);
    if (cell == nullptr) return;
    cell->pObj = object;
    cell->flags = flags;
    cell->kind = VALUE_STRUCT;
    // Struct values are not counted, so the collector learns of the new link through this call.
    DeterminePotentialRoot(this, object);
}

void ZVObjectBase::Add(const char* name, bool value, uint32_t flags) {
    RValue* cell = EmptiedCellToAdd(this, name);
    if (cell == nullptr) return;
    // A bool is stored as the double 1.0 or 0.0; only the kind sets it apart from a number.
    cell->val = value ? 1.0 : 0.0;
    cell->flags = flags;
    cell->kind = VALUE_BOOL;
}

void ZVObjectBase::Add(const char* name, int value, uint32_t flags) {
    // Integers become ordinary numbers; a double holds every 32-bit integer exactly.
    Add(name, static_cast<double>(value), flags);
}

void ZVObjectBase::Add(const char* name, double value, uint32_t flags) {
    RValue* cell = EmptiedCellToAdd(this, name);
    if (cell == nullptr) return;
    cell->val = value;
    cell->flags = flags;
    cell->kind = VALUE_NUMBER;
}

void ZVObjectBase::Add(const char* name, long long value, uint32_t flags) {
    RValue* cell = EmptiedCellToAdd(this, name);
    if (cell == nullptr) return;
    // Kept as 64 bits, since a double cannot hold every large integer: 9007199254740993 would turn
    // into 9007199254740992.
    cell->val64 = value;
    cell->flags = flags;
    cell->kind = VALUE_INT64;
}

void ZVObjectBase::Add(const char* name, const char* text, uint32_t flags) {
    RValue* cell = EmptiedCellToAdd(this, name);
    if (cell == nullptr) return;
    // The released cell is made undefined before ZVSetString works on it, and the flags are
    // written after both calls so that the caller's attributes stand.
    RValue_SetUndefined(cell);
    ZVSetString(cell, text);
    cell->flags = flags;
}

void ZVObjectBase::Add(const char* name, void* pointer, uint32_t flags) {
    RValue* cell = EmptiedCellToAdd(this, name);
    if (cell == nullptr) return;
    // Only the address is stored; the memory behind it remains the caller's concern.
    cell->ptr = pointer;
    cell->flags = flags;
    cell->kind = VALUE_PTR;
}

void ZVObjectBase::Add(const char* name, const RValue& value, uint32_t flags) {
    // Does not use EmptiedCellToAdd: value may refer to the very cell being written, and releasing
    // that first would destroy the source of the copy.
    if (!IsExtensible()) return;
    RValue* cell = FindOrAllocValue(name);
    if (cell == nullptr) return;
    ZVContextScope holder(this);
    COPY_RValue(cell, &value);
    cell->flags = flags;
}

void ZVObjectBase::AddNull(const char* name, uint32_t flags) {
    RValue* cell = EmptiedCellToAdd(this, name);
    if (cell == nullptr) return;
    cell->val64 = 0;
    cell->flags = flags;
    cell->kind = VALUE_NULL;
}

void ZVObjectBase::SetProperty(const char* name, bool shared, PFUNC_PROPERTY getter, PFUNC_PROPERTY setter,
                               uint32_t flags) {
    // A built-in variable's id takes precedence; a name is registered only when it is not a
    // built-in one.
    int id = Variable_BuiltIn_Find(name);
    if (id < 0) id = Code_Variable_FindAlloc_Slot_From_Name(this, name);
    if (id == -1) {
        AssertFailed("slot != -1", __FILE__, __LINE__);
        return;
    }
    RValue* cell = m_slotArray != nullptr && id < m_numSlots ? &m_slotArray[id] : InternalGetZVVar(id);
    FREE_RValue(cell);
    // The cell holds a plain undefined value while CreateProperty allocates, and not the remains
    // of the released one.
    RValue_SetUndefined(cell);
    ZVObjectBase* property = CreateProperty(shared ? nullptr : this, getter, setter);
    cell->pObj = property;
    cell->flags = flags;
    cell->kind = VALUE_STRUCT;
    DeterminePotentialRoot(this, property);
}

// ---------------------------------------------------------------------------------------------
// Weak references and the dispose hook

void ZVObjectBase::AddWeakReference(CWeakRef* weakRef) {
    // An entry listed twice would be left behind once by DetachWeakReference, which removes a
    // single match, so a duplicate is reported and refused.
    for (uint32_t i = 0; i < m_numWeakRefs; ++i) {
        if (m_pWeakRefs[i] == weakRef) {
            AssertFailed("false", __FILE__, __LINE__);
            return;
        }
    }
    void* grown = MemoryManager::ReAlloc(m_pWeakRefs, sizeof(CWeakRef*) * (m_numWeakRefs + 1), __FILE__,
                                         __LINE__, false);
    if (grown == nullptr) std::abort();  // the failure hook has reported it
    m_pWeakRefs = static_cast<CWeakRef**>(grown);
    m_pWeakRefs[m_numWeakRefs++] = weakRef;
    // Marking this object queues its weak references, so a new entry is a link like any other and
    // is reported to the collector.
    DeterminePotentialRoot(this, weakRef);
}

void ZVObjectBase::DetachWeakReference(CWeakRef* weakRef) {
    for (uint32_t i = 0; i < m_numWeakRefs; ++i) {
        if (m_pWeakRefs[i] != weakRef) continue;
        // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
        // A reference that is not listed changes nothing.
        m_pWeakRefs[i] = m_pWeakRefs[m_numWeakRefs - 1];
        --m_numWeakRefs;
        return;
    }
}

// The collector asks every unreachable object, so the common case (no hook) is found without
// looking names up: the names' ids are kept, and levels with the default get-own hook are read
// directly. Any other hook, or an accessor, takes the general path.
namespace {
CachedVariableId g_disposeVariable{kDisposeVariable, false};
CachedVariableId g_disposeMethod{kDisposeProperty, false};
}  // namespace

bool ZVObjectBase::DisposeHooksPossible() {
    // A negative id means the name has not been registered.
    return Code_Variable_Cached_Slot(g_disposeVariable) >= 0 ||
           Code_Variable_Cached_Slot(g_disposeMethod) >= 0;
}

RValue ZVObjectBase::GetDispose() {
    CachedVariableId& disposeVariable = g_disposeVariable;
    CachedVariableId& disposeMethod = g_disposeMethod;
    // An unset result tells the collector there is no hook. It is also the answer whenever the
    // game is not running.
    RValue result;
    result.val64 = 0;
    result.flags = 0;
    result.kind = VALUE_UNSET;
    if (!g_RunnerState.running) return result;
    if (m_slotArray != nullptr) {
        if (HasValue(kDisposeVariable)) {
            if (RValue* cell = FindValue(kDisposeVariable)) {
                CopyIntoEmpty(&result, cell);
                return result;
            }
        }
    } else if (m_pNamedVars != nullptr) {
        int id = Code_Variable_Cached_Slot(disposeVariable);
        NamedVarMap::Element* element = id >= 0 ? m_pNamedVars->FindElement(id) : nullptr;
        if (element != nullptr && element->v->kind != VALUE_UNSET) {
            CopyIntoEmpty(&result, element->v);
            return result;
        }
    }
    // A plain struct's callable "dispose" method is run by the collector as its dispose hook.
    if (m_kind != OBJECT_KIND_STRUCT || m_slotArray != nullptr || !g_ObjectBase.shouldDispose) return result;
    int id = Code_Variable_Cached_Slot(disposeMethod);
    const RValue* found = nullptr;
    bool general = false;
    // Walks up the prototype chain. A level's effective hook is the first one set at that level or
    // above, and the direct map look-up is valid only if that is the default hook. The nearest
    // level with a set value wins.
    for (ZVObjectBase* level = this; level != nullptr && !general; level = level->m_pPrototype) {
        GetOwnPropertyFunc hook = nullptr;
        for (ZVObjectBase* owner = level; owner != nullptr && hook == nullptr; owner = owner->m_pPrototype)
            hook = owner->m_getOwnPropertyHook;
        if (hook == nullptr) break;  // no level from here up has a hook
        if (hook != JS_DefaultGetOwnProperty) {
            general = true;
            break;
        }
        NamedVarMap::Element* element =
            level->m_pNamedVars != nullptr && id >= 0 ? level->m_pNamedVars->FindElement(id) : nullptr;
        if (element != nullptr && element->v->kind != VALUE_UNSET) found = element->v;
        if (found != nullptr) break;
    }
    // An accessor's value comes from its getter, so the cell itself cannot be taken as the method.
    if (!general && found != nullptr && JS_IsAccessorValue(found)) general = true;
    if (general) {
        RValue method;
        RValue_SetUndefined(&method);
        // Only a struct can be a method: a member of another kind is simply no hook.
        if (F_JS_Object_Get(this, &method, kDisposeProperty) && method.Kind() == VALUE_STRUCT &&
            JS_IsCallable_Object(method.pObj))
            return method;
        // The look-up may have filled the local value with something not callable, and that copy
        // has to be released here.
        FREE_RValue(&method);
        return result;
    }
    // A nearest "dispose" that is not callable means no hook; a callable one further up the chain
    // stays hidden behind it.
    if (found != nullptr && found->Kind() == VALUE_STRUCT && JS_IsCallable_Object(found->pObj))
        CopyIntoEmpty(&result, found);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Standard objects

ZVObjectBase* JS_StandardBuiltInObjectConstructor(const char* className, ZVObjectBase* prototype) {
    // Asks for no slots, so the variables of these objects live in the named map.
    ZVObjectBase* object = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    JS_StandardObjectSetup(object);
    // Class name and prototype are set after the standard set-up so that the caller's choices
    // stand. The name is not copied and must outlive the object.
    object->m_className = className;
    object->m_pPrototype = prototype;
    if (prototype != nullptr) DeterminePotentialRoot(object, prototype);
    return object;
}
