/*
 * Builds and walks the target array behind a with statement. A selection saves the caller's self
 * and other, gathers its targets and makes the first one current; further steps read the array
 * backwards until they meet the null at its start, and the final call puts self and other back.
 * Object selections pass through one shared intrusive list, which is cleared, filled from the
 * object's instances and the two queues, then drained into the array.
 */
#include "runner/object/with_iterator.h"

#include <cstdlib>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/rvalue.h"
#include "runner/core/vm_exec.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/instance_queue.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

namespace {

// Selectors that name no target and answer -1.
constexpr int32_t kSelectorNoTarget = -7;
constexpr int32_t kSelectorSelfAlias = -6;

// The offset of the link inside an instance is taken from the first instance appended.
SInstanceLinkList g_handled;

// Steps back from the link member to the instance that contains it. m_linkOffset has to be set
// first, which holds for a listed link because HandleInstance sets it before appending.
CInstance* InstanceOfLink(SInstanceLink* link) {
    return reinterpret_cast<CInstance*>(reinterpret_cast<char*>(link) - g_handled.m_linkOffset);
}

// Answers room for `count` entries and never null: a failed allocation ends the program, so
// callers do not test the result.
ZVObjectBase** AllocTargets(int32_t count) {
    void* block =
        MemoryManager::Alloc(sizeof(ZVObjectBase*) * static_cast<size_t>(count), __FILE__, __LINE__, true);
    if (block == nullptr) std::abort();  // the failure hook has reported it
    return static_cast<ZVObjectBase**>(block);
}

// One target: the array holds only the end marker.
int32_t SelectOne(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other, ZVObjectBase* target,
                  ZVObjectBase* newOther) {
    // The single entry is not written here: it has to come back from the allocation as null, since
    // the first ZVVQL_WithIteratorNext steps back onto it and takes null as the end.
    it->pBuffer = AllocTargets(1);
    it->pCurrent = it->pBuffer + 1;
    *self = target;
    *other = newOther;
    return 1;
}

// Empties the collection list into `targets` (first to last: the end marker, then each instance
// visited before), passing every listed instance to `visit`. Answers one past the last entry
// written and the last instance listed.
template <typename Visit>
ZVObjectBase** DrainCollected(ZVObjectBase** targets, ZVObjectBase** last, Visit&& visit) {
    // With A, B and C listed, the entries become null, A, B, the answer is targets + 3 and *last
    // is C. Entries lag one behind because the final instance becomes self directly and needs no
    // entry.
    ZVObjectBase** slot = targets;
    ZVObjectBase* previous = nullptr;
    while (SInstanceLink* link = g_handled.m_pFirst) {
        *slot++ = previous;
        previous = InstanceOfLink(link);
        // Unlinking the head is what moves the loop on, and it happens before `visit` sees the
        // instance.
        g_handled.Unlink(link);
        visit(previous);
    }
    *last = previous;
    return slot;
}

// Fills the targets from the collection list, makes the last one current and empties the list.
int32_t TakeCollected(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other) {
    // Read before draining, which empties the list. The array needs exactly this many entries, as
    // the null takes the place of the last instance.
    int32_t count = CountInstances();
    if (count == 0) return 0;
    ZVObjectBase** targets = AllocTargets(count);
    ZVObjectBase* last = nullptr;
    it->pBuffer = targets;
    it->pCurrent = DrainCollected(targets, &last, [](ZVObjectBase*) {});
    *self = last;
    *other = it->pOriginalSelf;
    return count;
}

int32_t SelectAll(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other) {
    if (g_RunnerState.runRoom == nullptr) return 0;
    int32_t count = 0;
    // Counts first to size the array exactly. The second walk has to apply the same IsLive test,
    // or it would write past the end or leave entries unset.
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext) {
        if (instance->IsLive()) ++count;
    }
    if (count == 0) return 0;
    ZVObjectBase** targets = AllocTargets(count);
    // Same layout as DrainCollected, built straight from the room's list, so the room's last live
    // instance is visited first.
    ZVObjectBase** slot = targets;
    ZVObjectBase* previous = nullptr;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext) {
        if (!instance->IsLive()) continue;
        *slot++ = previous;
        previous = instance;
    }
    it->pBuffer = targets;
    it->pCurrent = slot;
    *self = previous;
    *other = it->pOriginalSelf;
    return count;
}

// Kinds that INT32_RValue may be asked to turn into a selector. A struct value with a null pointer
// is not among them, so it ends in the error.
bool IsSelectorKind(uint32_t kind) {
    switch (kind) {
        case VALUE_NUMBER:
        case VALUE_STRING:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The collection list

void InitialiseHandledContainer() {}

void ClearHandledContainer() {
    while (SInstanceLink* link = g_handled.m_pFirst) g_handled.Unlink(link);
}

void HandleInstance(CInstance* instance) {
    // The offset is the same for every CInstance, so writing it again on later calls changes
    // nothing.
    g_handled.m_linkOffset = static_cast<int>(reinterpret_cast<char*>(&instance->m_handledLink) -
                                              reinterpret_cast<char*>(instance));
    g_handled.Append(&instance->m_handledLink);
}

bool InstanceHandled(CInstance* instance) {
    // Membership has to be read before HandleInstance, which lists the instance in either case.
    bool listed = instance->m_handledLink.m_pList == &g_handled;
    HandleInstance(instance);
    return listed;
}

int32_t CountInstances() {
    return g_handled.m_count;
}

void CheckInstances(int32_t n) {
    if (CountInstances() == n) {
        dbg_csol->Output("CheckInstances %d is okay\n", n);
        return;
    }
    dbg_csol->Output("CheckInstances %d is bad!!\n", n);
    std::abort();
}

ZVObjectBase** IterateInstances(ZVObjectBase** out, VMExec* exec) {
    ZVObjectBase* last = nullptr;
    ZVObjectBase** end =
        DrainCollected(out, &last, [exec](ZVObjectBase* instance) { exec->pSelf = instance; });
    // An empty list and a list of one both answer `out`; only in the second case has out[0] been
    // written, with null.
    return end == out ? out : end - 1;
}

void AddActiveInstances(int32_t objectIndex) {
    CObjectKF* object = Object_Data(objectIndex);
    if (object == nullptr) return;
    // The object's own recursive list needs no InstanceOfObject test, unlike the two queues below.
    for (CInstance* instance : object->m_InstancesRecursive) {
        if (instance->IsLive()) HandleInstance(instance);
    }
}

void AddChangingInstances(int32_t objectIndex) {
    for (CInstance* instance : g_InstanceChangeArray) {
        if (instance->IsLive() && InstanceOfObject(instance, objectIndex)) HandleInstance(instance);
    }
}

void AddDeactivatingInstances(int32_t objectIndex) {
    for (CInstance* instance : g_InstanceActivateDeactive) {
        if (instance->IsLive() && InstanceOfObject(instance, objectIndex)) HandleInstance(instance);
    }
}

// ---------------------------------------------------------------------------------------------
// The with statement

int32_t ZVVQL_NewWithIteratorEx(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other,
                                int32_t objectIndex) {
    // Saved before the first return, because ZVVQL_DeleteWithIterator restores from these fields
    // even when nothing was selected.
    it->pOriginalSelf = *self;
    it->pOriginalOther = *other;
    it->pBuffer = it->pCurrent = nullptr;
    if (Object_Data(objectIndex) == nullptr) return 0;
    // Stand-alone HandleInstance calls may have left entries, which would otherwise become
    // targets.
    ClearHandledContainer();
    AddActiveInstances(objectIndex);
    AddChangingInstances(objectIndex);
    AddDeactivatingInstances(objectIndex);
    return TakeCollected(it, self, other);
}

int32_t ZVVQL_NewWithIterator(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other,
                              const RValue& target) {
    it->pOriginalSelf = *self;
    it->pOriginalOther = *other;
    it->pBuffer = it->pCurrent = nullptr;

    uint32_t kind = target.Kind();
    // `*self` is passed by value, so SelectOne can overwrite self and still hand the former self
    // to other.
    if (kind == VALUE_STRUCT && target.pObj != nullptr) return SelectOne(it, self, other, target.pObj, *self);
    // Has to come before the kind test, which would raise an error for undefined.
    if (kind == VALUE_UNDEFINED) return -1;
    if (!IsSelectorKind(kind)) {
        // Should the error return (errors suppressed), nothing is selected.
        ZVError("invalid with reference");
        return 0;
    }

    int32_t selector = INT32_RValue(&target);
    switch (selector) {
        case SELECTOR_SELF:
        case kSelectorSelfAlias:
            return SelectOne(it, self, other, *self, *self);
        case SELECTOR_OTHER:
            // The two swap roles: with self A and other B, the body runs with self B and other A.
            return SelectOne(it, self, other, it->pOriginalOther, it->pOriginalSelf);
        case SELECTOR_ALL:
            return SelectAll(it, self, other);
        case SELECTOR_NOONE:
        case SELECTOR_GLOBAL:
        case kSelectorNoTarget:
            return -1;
        default:
            break;
    }
    // -8, -9 and every other negative selector select nothing (-9 would name the value's own
    // payload as the target, which only an object pointer could be: no target is the safe reading).
    if (selector < 0) return 0;
    // Numbers from kFirstInstanceId up name one instance; those from 0 to just below it are object
    // indexes and go to the object selection.
    if (selector >= kFirstInstanceId) {
        CInstance* instance = CInstance::Find(selector);
        if (instance == nullptr || !instance->IsLive()) return 0;
        return SelectOne(it, self, other, instance, *self);
    }
    return ZVVQL_NewWithIteratorEx(it, self, other, selector);
}

// With null, A, B stored and C current, pCurrent starts at pBuffer + 3: the calls yield B, then A,
// then read the null and answer false. `other` is not touched here.
bool ZVVQL_WithIteratorNext(SWithIterator* it, ZVObjectBase** self, ZVObjectBase**) {
    if (it->pBuffer == nullptr) return false;
    if (it->pCurrent == it->pBuffer) return false;  // the end marker was read
    ZVObjectBase* next = *--it->pCurrent;
    if (next == nullptr) return false;
    *self = next;
    return true;
}

void ZVVQL_DeleteWithIterator(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other) {
    MemoryManager::Free(it->pBuffer);
    // With both pointers null, a later ZVVQL_WithIteratorNext answers false instead of reading
    // freed memory.
    it->pBuffer = it->pCurrent = nullptr;
    *self = it->pOriginalSelf;
    *other = it->pOriginalOther;
}
