#include "runner/builtins/object_set_parent.h"
#include "runner/builtins/builtin_groups.h"

#include <vector>

#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/object/object_definition.h"

namespace {
// The instances of the object and of its descendants, in or out of the recursive lists of the
// object's current ancestors (a recursive list holds exactly the instances of its subtree).
void LeaveAncestors(CObjectKF* object) {
    for (CObjectKF* ancestor = object->m_pParent; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        for (CInstance* instance : object->m_InstancesRecursive)
            ancestor->m_InstancesRecursive.Remove(instance);
    }
}

void JoinAncestors(CObjectKF* object) {
    for (CObjectKF* ancestor = object->m_pParent; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        for (CInstance* instance : object->m_InstancesRecursive) ancestor->m_InstancesRecursive.Add(instance);
    }
}

// Drops every inherited event of the object and its descendants and inherits again, parents
// before children, so no handler of a former ancestor survives anywhere below. Each descendant
// takes its parent's map, just refreshed; the walk keeps its own stack, as a chain of
// descendants may be as long as there are objects.
void RefreshInheritedEvents(CObjectKF* object) {
    object->ClearParentEvents();
    object->CopyParentEvents();
    std::vector<CObjectKF*> pending;
    for (const CObjectChildrenMap::Element& child : object->m_ChildrenMap) pending.push_back(child.v);
    while (!pending.empty()) {
        CObjectKF* descendant = pending.back();
        pending.pop_back();
        descendant->ClearParentEvents();
        descendant->InheritParentEvents();
        for (const CObjectChildrenMap::Element& child : descendant->m_ChildrenMap) pending.push_back(child.v);
    }
}
}  // namespace

void F_ObjectSetParent(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t objectIndex = ZVGetInt32(args, 0);
    int32_t parentIndex = ZVGetInt32(args, 1);
    if (objectIndex == parentIndex) return;
    CObjectKF* object = Object_Data(objectIndex);
    if (object == nullptr) return;
    // Checked before anything changes, so a refused parent leaves the object as it was.
    CObjectKF* parent = nullptr;
    if (parentIndex >= 0) {
        parent = Object_Data(parentIndex);
        if (parent == nullptr) {
            ZVError("Setting a non-existing parent.");
            return;
        }
        if (parent->IsDecendentOf(objectIndex)) {
            ZVError("Creating a cycle in the parent relation.");
            return;
        }
    }

    LeaveAncestors(object);
    if (object->m_pParent != nullptr) object->m_pParent->m_ChildrenMap.Delete(objectIndex);
    object->m_nParentIndex = parent != nullptr ? parentIndex : -1;
    object->m_pParent = parent;
    if (parent != nullptr) parent->m_ChildrenMap.Insert(objectIndex, object);
    JoinAncestors(object);

    RefreshInheritedEvents(object);
    // The per-event lists follow the events the object has now.
    Create_Object_Lists();
}

// The table of the object parent change, in its place in asset_family_builtins.cpp's group.
void RegisterObjectParentFunctions() {
    Function_Add("object_set_parent", F_ObjectSetParent, 2, false);
}
