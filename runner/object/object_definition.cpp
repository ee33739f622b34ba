#include "runner/object/object_definition.h"

#include <cstring>
#include <utility>
#include <vector>

#include "runner/platform/assert_hook.h"
#include "runner/platform/memory_manager.h"

namespace {
constexpr const char* kObjectClassTag = "Files/Object/Object_Class";

bool IsCollisionKey(int64_t key) {
    return EventKeyType(key) == EVENT_COLLISION;
}

// The ancestors of an object, nearest first, found by parent index through the registry. A
// chain longer than the number of objects loops (loading refuses such data; the guard keeps a
// damaged registry from hanging the walk).
template <typename Fn>
void ForEachAncestorByIndex(const CObjectKF* object, Fn&& fn) {
    int32_t steps = 0;
    for (CObjectKF* ancestor = Object_Data(object->m_nParentIndex);
         ancestor != nullptr && steps <= g_ObjectRegistry.objectNumber;
         ancestor = Object_Data(ancestor->m_nParentIndex), ++steps) {
        fn(ancestor);
    }
}
}  // namespace

CObjectKF::CObjectKF(int32_t index) : m_nObjectIndex(index) {
    Clear();
}

CObjectKF::~CObjectKF() {
    Clear();
    MemoryManager::Free(m_pPhysicsVertices);
    m_pPhysicsVertices = nullptr;
}

void CObjectKF::Clear() {
    m_Flags = kObjectDefaultFlags;
    m_nSpriteIndex = -1;
    m_nDepth = 0;
    m_nParentIndex = -1;
    m_nMaskIndex = -1;
    m_pParent = nullptr;
    MemoryManager::Free(m_pName);
    m_pName = nullptr;
    m_Instances.Clear();
    m_InstancesRecursive.Clear();
    m_EventsMap.Clear();
}

void CObjectKF::SetName(const char* name) {
    MemoryManager::Free(m_pName);
    m_pName = nullptr;
    if (name == nullptr || name[0] == 0) return;
    size_t size = strlen(name) + 1;
    m_pName = static_cast<char*>(MemoryManager::Alloc(size, kObjectClassTag, __LINE__, false));
    memcpy(m_pName, name, size);
}

void CObjectKF::SetNameRef(char* name) {
    MemoryManager::Free(m_pName);
    m_pName = name;
}

void CObjectKF::AddInstance(CInstance* instance) {
    m_Instances.Add(instance);
    // The parent pointers were checked for loops when they were set.
    for (CObjectKF* object = this; object != nullptr; object = object->m_pParent) {
        object->m_InstancesRecursive.Add(instance);
    }
}

void CObjectKF::RemoveInstance(CInstance* instance) {
    m_Instances.Remove(instance);
    for (CObjectKF* object = this; object != nullptr; object = object->m_pParent) {
        object->m_InstancesRecursive.Remove(instance);
    }
}

void CObjectKF::ClearInstanceInfo() {
    m_Instances.Clear();
    m_InstancesRecursive.Clear();
}

CEvent* CObjectKF::GetEventDirect(int32_t type, int32_t subtype) const {
    CObjectEventMap::Element* element = m_EventsMap.FindElement(EventKey(type, subtype));
    if (element == nullptr || element->v == nullptr || element->v->m_OwnerObjectID != m_nObjectIndex)
        return nullptr;
    return element->v;
}

void CObjectKF::ReportBadEventType() {
    AssertFailed("((etype < 0) || (etype > MAX_EVENT_TYPE)) == false", kObjectClassTag, __LINE__);
}

bool CObjectKF::IsDecendentOf(int32_t index) const {
    bool found = false;
    int32_t parentIndex = m_nParentIndex;
    for (int32_t steps = 0; parentIndex != -1 && steps <= g_ObjectRegistry.objectNumber; ++steps) {
        if (parentIndex == index) {
            found = true;
            break;
        }
        CObjectKF* parent = Object_Data(parentIndex);
        if (parent == nullptr) break;
        parentIndex = parent->m_nParentIndex;
    }
    return found;
}

void CObjectKF::CopyParentEvents() {
    ForEachAncestorByIndex(this, [this](CObjectKF* ancestor) {
        for (const CObjectEventMap::Element& entry : ancestor->m_EventsMap) {
            if (m_EventsMap.FindElement(entry.k) == nullptr) m_EventsMap.Insert(entry.k, entry.v);
        }
    });
}

void CObjectKF::InheritParentEvents() {
    CObjectKF* parent = Object_Data(m_nParentIndex);
    if (parent == nullptr || parent == this) return;
    for (const CObjectEventMap::Element& entry : parent->m_EventsMap) {
        if (m_EventsMap.FindElement(entry.k) == nullptr) m_EventsMap.Insert(entry.k, entry.v);
    }
}

void CObjectKF::ClearParentEvents() {
    // A deletion pulls the following entries of the probe run back by one slot, so the slot just
    // emptied is looked at again until it holds an own event or nothing.
    for (int32_t slot = 0; slot < m_EventsMap.m_curSize; ++slot) {
        for (;;) {
            const CObjectEventMap::Element& entry = m_EventsMap.m_elements[slot];
            if (entry.hash == 0 || (entry.v != nullptr && entry.v->m_OwnerObjectID == m_nObjectIndex)) break;
            m_EventsMap.Delete(entry.k);
        }
    }
}

void CObjectKF::ExpandCollisionEvents() {
    if ((m_Flags & OBJECT_FLAG_COLLISIONS_EXPANDED) != 0) return;
    if (m_pParent == nullptr || (m_pParent->m_Flags & OBJECT_FLAG_COLLISIONS_EXPANDED) != 0) {
        ExpandOwnCollisions();
        return;
    }
    // Ancestors first, nearest last; the parent pointers were checked for loops when they were
    // set, and the guard keeps a damaged registry from hanging the walk.
    std::vector<CObjectKF*> pending;
    for (CObjectKF* object = this;
         object != nullptr && (object->m_Flags & OBJECT_FLAG_COLLISIONS_EXPANDED) == 0 &&
         pending.size() <= static_cast<size_t>(g_ObjectRegistry.objectNumber);
         object = object->m_pParent) {
        pending.push_back(object);
    }
    for (auto object = pending.rbegin(); object != pending.rend(); ++object) (*object)->ExpandOwnCollisions();
}

void CObjectKF::ExpandOwnCollisions() {
    // Collected first: the widening inserts into the map being walked.
    std::vector<std::pair<CEvent*, CObjectKF*>> collected;
    for (const CObjectEventMap::Element& entry : m_EventsMap) {
        if (!IsCollisionKey(entry.k)) continue;
        CObjectKF* other = Object_Data(EventKeySubtype(entry.k));
        if (other != nullptr && other->m_ChildrenMap.m_numUsed > 0) collected.emplace_back(entry.v, other);
    }
    for (const auto& [event, other] : collected)
        AddEventForChildrenRecursively(event, other, EVENT_COLLISION);
    if (m_pParent != nullptr) {
        for (const CObjectEventMap::Element& entry : m_pParent->m_EventsMap) {
            if (!IsCollisionKey(entry.k) || !Object_Exists(EventKeySubtype(entry.k))) continue;
            if (m_EventsMap.FindElement(entry.k) == nullptr) m_EventsMap.Insert(entry.k, entry.v);
        }
    }
    m_Flags |= OBJECT_FLAG_COLLISIONS_EXPANDED;
}

void CObjectKF::AddEventForChildrenRecursively(CEvent* event, CObjectKF* other, int32_t type) {
    // Each level's place in its children map; a skipped descendant's subtree is never entered.
    // Kept for the run, like the expansion's other scratch lists: most calls need no new memory.
    struct Level {
        CObjectChildrenMap::iterator next, end;
    };
    static std::vector<Level> levels;
    levels.clear();
    levels.push_back({other->m_ChildrenMap.begin(), other->m_ChildrenMap.end()});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        CObjectKF* child = level.next->v;
        ++level.next;
        int64_t key = EventKey(type, child->m_nObjectIndex);
        // An own event for this descendant covers its whole subtree.
        if (m_EventsMap.FindElement(key) != nullptr) continue;
        m_EventsMap.Insert(key, event);
        levels.push_back({child->m_ChildrenMap.begin(), child->m_ChildrenMap.end()});
    }
}

void CObjectKF::SetInCollisionRecursive() {
    std::vector<CObjectKF*> pending{this};
    while (!pending.empty()) {
        CObjectKF* object = pending.back();
        pending.pop_back();
        if ((object->m_Flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_QUERIED)) != 0) continue;
        object->m_Flags |= OBJECT_FLAG_QUERIED;
        for (const CObjectChildrenMap::Element& child : object->m_ChildrenMap) pending.push_back(child.v);
    }
}
