/*
 * Keeps a tree of instance rectangles in step with the instances' boxes and turns overlaps into
 * Collision events. A changed box first puts its instance on the dirty list, and UpdateTree
 * recomputes those boxes before a search. HandleCollision then searches around the instances on
 * the test list, records pairs, and runs their events after the searches have ended. Both lists,
 * the tree, the pair array and the pass counter live in g_CollisionTracking.
 * INSTANCE_IN_COLLISION_TREE on an instance has to agree with the tree, because CollisionUpdate
 * and CollisionRemove decide by it.
 */
#include "runner/object/collision_tracker.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "runner/core/profiler.h"
#include "runner/core/runner_state.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/rollback_state.h"
#include "runner/object/room.h"
#include "runner/platform/memory_manager.h"
#include "runner/sprite/sprite_table.h"

CollisionTracking g_CollisionTracking;

namespace {

constexpr uint32_t kTrackedObject = OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_QUERIED;
// Coordinates beyond this are held at it, so that areas stay finite.
constexpr float kLargestCoordinate = 1e18f;

// Either bit is enough: an object that is merely queried counts as tracked, though it gets no
// place on the test list.
bool IsTracked(const CObjectKF* object) {
    return object != nullptr && (object->m_Flags & kTrackedObject) != 0;
}
bool HasCollisionEvents(const CObjectKF* object) {
    return object != nullptr && (object->m_Flags & OBJECT_FLAG_HAS_COLLISION_EVENTS) != 0;
}

// Goes from a link embedded in an instance back to the instance. With a link 64 bytes into the
// instance, m_linkOffset is 64 and the instance starts 64 bytes before the link. The offset has to
// be set before the first call, by PushFront or by copying it from a list of the same link member.
CInstance* FromLink(SInstanceLinkList& list, SInstanceLink* link) {
    return reinterpret_cast<CInstance*>(reinterpret_cast<char*>(link) - list.m_linkOffset);
}

// Stores the link's offset on each push, so a list may thread just one link member of CInstance;
// mixing two would make FromLink return wrong addresses for the earlier ones.
void PushFront(SInstanceLinkList& list, CInstance* instance, SInstanceLink* link) {
    list.m_linkOffset = static_cast<int>(reinterpret_cast<char*>(link) - reinterpret_cast<char*>(instance));
    list.Prepend(link);
}

void LinkDirty(CInstance* instance) {
    PushFront(g_CollisionTracking.dirtyList, instance, &instance->m_collisionDirtyLink);
}
void LinkTest(CInstance* instance) {
    PushFront(g_CollisionTracking.testList, instance, &instance->m_collisionTestLink);
}

void EnsureTree() {
    if (g_CollisionTracking.tree == nullptr) g_CollisionTracking.tree = new CollisionTree();
}

// Drops all entries at once without touching the instances' INSTANCE_IN_COLLISION_TREE flags.
void NewTree() {
    delete g_CollisionTracking.tree;
    g_CollisionTracking.tree = new CollisionTree();
}

// Infinities become plus or minus 1e18. A NaN fails both comparisons and passes through, which is
// why the insert paths check HasNaN first.
float Held(float value) {
    if (value > kLargestCoordinate) return kLargestCoordinate;
    if (value < -kLargestCoordinate) return -kLargestCoordinate;
    return value;
}

bool HasNaN(const SInstanceBBox& box) {
    return std::isnan(box.left) || std::isnan(box.top) || std::isnan(box.right) || std::isnan(box.bottom);
}

// Removes the instance's entry: under the box given, else anywhere (the root's cover).
void RemoveEntry(CInstance* instance, const SInstanceBBox& box) {
    CollisionTree::Rect rect = CollisionRect(box);
    // A true result means that no entry was removed under this rectangle, for instance because the
    // box has changed since the insert. The second attempt searches the cover of the whole root.
    if (g_CollisionTracking.tree->Remove(rect, instance)) {
        CollisionTree::Rect cover = CollisionTree::NodeCover(g_CollisionTracking.tree->m_root);
        if (g_CollisionTracking.tree->m_root->m_count > 0) g_CollisionTracking.tree->Remove(cover, instance);
    }
}

void UnlinkBoth(CInstance* instance) {
    g_CollisionTracking.dirtyList.Unlink(&instance->m_collisionDirtyLink);
    g_CollisionTracking.testList.Unlink(&instance->m_collisionTestLink);
}

// Appends to the pair array, growing it from 0 to 64, then 128, 256 and so on. Growth may move the
// array, so no reference into it may be kept across a call.
void PushPair(CInstance* tested, CInstance* found) {
    CollisionTracking& state = g_CollisionTracking;
    if (state.pairCount >= state.pairCapacity) {
        int32_t capacity = state.pairCapacity <= 32 ? 64 : state.pairCapacity * 2;
        // SetLength takes the address of a void pointer, so the typed pointer travels through a
        // local and is stored back afterwards.
        void* pairs = state.pairs;
        MemoryManager::SetLength(&pairs, static_cast<size_t>(capacity) * sizeof(SCollision), __FILE__,
                                 __LINE__);
        state.pairs = static_cast<SCollision*>(pairs);
        state.pairCapacity = capacity;
    }
    state.pairs[state.pairCount++] = {tested, found};
}

// The search callback of the phase: records a pair unless the found instance is the tested one,
// was tested earlier in this pass, or neither object has a Collision event for the other.
bool CollisionResult(CInstance* found, CInstance* tested) {
    // HandleCollision sets the mark once an instance's own search is done. If A is searched first
    // and finds B, the pair (A, B) is recorded; when B's search then meets A, the mark equals
    // passCounter and the pair is not recorded twice.
    if (found == tested || found->m_collisionMark == g_CollisionTracking.passCounter) return true;
    const CObjectKF* a = tested->m_pObject;
    const CObjectKF* b = found->m_pObject;
    // A handler on one side is enough, inherited ones included. The pair is stored once, and
    // RunPairEvents later performs the event in both directions.
    bool wanted = (a != nullptr && a->HasEventRecursive(EVENT_COLLISION, found->i_objectindex)) ||
                  (b != nullptr && b->HasEventRecursive(EVENT_COLLISION, tested->i_objectindex));
    if (wanted) PushPair(tested, found);
    return true;
}

// The path position goes back together with the coordinates, so that an instance on a path does
// not keep progress for a move that was undone.
void MoveToPrevious(CInstance* instance) {
    instance->SetPosition(instance->i_xprevious, instance->i_yprevious);
    if (instance->m_pPathAndTimeline != nullptr) {
        instance->m_pPathAndTimeline->i_pathposition = instance->m_pPathAndTimeline->i_pathpositionprevious;
    }
}

bool IsSolid(const CInstance* instance) {
    return (instance->m_Instflags & INSTANCE_SOLID) != 0;
}

// Steps 4 to 6 of a pair: the solid rules around the two Collision events.
void RunPairEvents(CInstance* a, CInstance* b, bool recomputeBoxes) {
    // One solid partner is enough to send both back, so the events see the positions from before
    // the overlap.
    if (IsSolid(a) || IsSolid(b)) {
        MoveToPrevious(a);
        MoveToPrevious(b);
    }
    Perform_Event(a, b, EVENT_COLLISION, b->i_objectindex);
    Perform_Event(b, a, EVENT_COLLISION, a->i_objectindex);
    // The solid flag is read again because the events may have changed it.
    if (IsSolid(a) || IsSolid(b)) {
        a->Adapt_Path();
        b->Adapt_Path();
        // Repeats the move with the speeds the events left behind. Without a path, an instance
        // returned to x 100 with hspeed 4 goes to 104, but stays at 100 if its event set hspeed to
        // 0.
        a->SetPosition(a->i_x + a->i_hspeed, a->i_y + a->i_vspeed);
        b->SetPosition(b->i_x + b->i_hspeed, b->i_y + b->i_vspeed);
        // If the repeated move still overlaps, both return to their previous positions and no
        // further event is run.
        if (a->Collision_Instance(b, recomputeBoxes)) {
            MoveToPrevious(a);
            MoveToPrevious(b);
        }
    }
}

// Handles one recorded pair. Pairs come from overlapping rectangles, and events of earlier pairs
// may have moved or deactivated either instance, so both conditions are tested afresh here.
void ProcessCollision(const SCollision& pair) {
    CInstance* a = pair.tested;
    CInstance* b = pair.found;
    if (!a->Collision_Instance(b, false)) return;
    if ((a->m_Instflags & INSTANCE_DEACTIVATED) != 0 || (b->m_Instflags & INSTANCE_DEACTIVATED) != 0) return;
    // HandleCollision has already emptied the test list, so this puts the found instance up for
    // the next phase. It is done before the events run.
    if (HasCollisionEvents(b->m_pObject)) CollisionMarkTest(b);
    RunPairEvents(a, b, false);
}

// The object must not be null; ManagedPass checks that before calling.
bool IsManaged(const CObjectKF* object) {
    return (object->m_Flags & OBJECT_FLAG_MANAGED) != 0;
}

// Rollback-managed objects are out of the tree: their pairs are tested instance by instance.
void ManagedPass() {
    for (uint64_t key : g_col_pairs) {
        // The low half of the key is the first object's index and the high half the second's:
        // 0x0000000700000003 gives objects 3 and 7.
        CObjectKF* first = Object_Data(static_cast<int32_t>(key & 0xFFFFFFFFu));
        CObjectKF* second = Object_Data(static_cast<int32_t>(key >> 32));
        // Pairs in which neither object is managed are left to the tree searches, so they do not
        // get their events twice.
        if (first == nullptr || second == nullptr || (!IsManaged(first) && !IsManaged(second))) continue;
        for (CInstance* a : first->m_Instances) {
            if (!a->IsLive()) continue;
            for (CInstance* b : second->m_Instances) {
                // The outer instance is checked again for each partner, since an event run in this
                // loop may have ended its life.
                if (a == b || !b->IsLive() || !a->IsLive()) continue;
                if (a->Collision_Instance(b, true)) RunPairEvents(a, b, true);
            }
        }
    }
}

}  // namespace

void CollisionInsertDirectly(CInstance* instance) {
    EnsureTree();
    // Passing false leaves the tree alone; the insert below makes the entry instead.
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(false);
    if (HasNaN(instance->i_bbox)) return;
    // The in-tree flag is not consulted here, so the instance must not have an entry yet or it
    // would get a second one.
    g_CollisionTracking.tree->Insert(CollisionRect(instance->i_bbox), instance);
    instance->m_Instflags |= INSTANCE_IN_COLLISION_TREE;
}

void SInstanceLinkList::Prepend(SInstanceLink* link) {
    // A link already on this list moves to the front, so marking an instance repeatedly does not
    // link it twice. A link on a different list is not taken off it here; callers have to unlink
    // it first.
    if (link->m_pList == this) Unlink(link);
    link->m_pList = this;
    link->m_pPrev = nullptr;
    link->m_pNext = m_pFirst;
    if (m_pFirst != nullptr) {
        m_pFirst->m_pPrev = link;
    } else {
        m_pLast = link;
    }
    m_pFirst = link;
    ++m_count;
}

// Orders each axis, so a mirrored box with left 10 and right 4 gives minimum 4 and maximum 10. In
// compatibility mode that maximum becomes 11.
CollisionTree::Rect CollisionRect(const SInstanceBBox& box) {
    CollisionTree::Rect rect;
    rect.m_min[0] = Held(box.left < box.right ? box.left : box.right);
    rect.m_max[0] = Held(box.left < box.right ? box.right : box.left);
    rect.m_min[1] = Held(box.top < box.bottom ? box.top : box.bottom);
    rect.m_max[1] = Held(box.top < box.bottom ? box.bottom : box.top);
    // Whole-number boxes keep their right and bottom edges inclusive and the tests reach one
    // further: the entries (and the searches made with a box) reach as far, so that the tree
    // finds every instance the tests accept.
    if (g_SpriteSettings.collision_Compatibility_Mode) {
        rect.m_max[0] = Held(rect.m_max[0] + 1.0f);
        rect.m_max[1] = Held(rect.m_max[1] + 1.0f);
    }
    return rect;
}

void CleanCollisions() {
    NewTree();
    CollisionTracking& state = g_CollisionTracking;
    for (SInstanceLinkList* list : {&state.dirtyList, &state.testList}) {
        while (list->m_pFirst != nullptr) list->Unlink(list->m_pFirst);
    }
}

void CollisionInsert(CInstance* instance) {
    EnsureTree();
    instance->Compute_BoundingBox(true);
    // Queued at once, so a new instance is examined in the next phase even if it never moves.
    if (HasCollisionEvents(instance->m_pObject)) LinkTest(instance);
}

// Brings the entry in line with i_bbox. The previous box must be the one the entry was inserted
// under, because the removal looks there first.
void CollisionUpdate(CInstance* instance, const SInstanceBBox& previous) {
    bool inTree = (instance->m_Instflags & INSTANCE_IN_COLLISION_TREE) != 0;
    // An instance that is not live gets no new entry, but one that still has an entry continues to
    // the checks below.
    if (!inTree && !instance->IsLive()) return;
    const CObjectKF* object = instance->m_pObject;
    if (object == nullptr || (object->m_Flags & OBJECT_FLAG_COLLIDABLE) == 0) return;
    // Once fastAddAll is set, a collidable object is enough; before that the object must be
    // tracked or the instance solid.
    if (!g_CollisionTracking.fastAddAll && !IsTracked(object) && !IsSolid(instance)) return;
    if ((instance->m_Instflags & INSTANCE_MANAGED) != 0 && g_RollbackRunnerState.enableManagedObjects) return;
    EnsureTree();
    if (inTree) {
        // An entry whose box did not change stays where it is.
        const SInstanceBBox& box = instance->i_bbox;
        if (box.left == previous.left && box.top == previous.top && box.right == previous.right &&
            box.bottom == previous.bottom) {
            return;
        }
        RemoveEntry(instance, previous);
        // Cleared before the NaN check, so that an instance whose new box is not a number is left
        // with neither entry nor flag.
        instance->m_Instflags &= ~INSTANCE_IN_COLLISION_TREE;
    }
    // A box that is not a number has no place in the index (and meets nothing).
    if (HasNaN(instance->i_bbox)) return;
    g_CollisionTracking.tree->Insert(CollisionRect(instance->i_bbox), instance);
    instance->m_Instflags |= INSTANCE_IN_COLLISION_TREE;
}

void CollisionMarkDirty(CInstance* instance) {
    const CObjectKF* object = instance->m_pObject;
    if (object == nullptr || (!IsTracked(object) && !IsSolid(instance))) return;
    // No box is computed here, so many moves between two refreshes cost one recomputation in
    // UpdateTree.
    LinkDirty(instance);
    if (HasCollisionEvents(object)) LinkTest(instance);
}

void CollisionMarkTest(CInstance* instance) {
    if (HasCollisionEvents(instance->m_pObject)) LinkTest(instance);
}

void CollisionRemove(CInstance* instance) {
    if (g_CollisionTracking.tree != nullptr && (instance->m_Instflags & INSTANCE_IN_COLLISION_TREE) != 0) {
        // If i_bbox is no longer the box the entry was made with, RemoveEntry falls back to the
        // search of the whole tree.
        RemoveEntry(instance, instance->i_bbox);
    }
    instance->m_Instflags &= ~INSTANCE_IN_COLLISION_TREE;
    // Both links sit inside the instance, so a list that kept one would point into freed memory
    // once the instance is deleted.
    UnlinkBoth(instance);
}

bool CollisionIsRemoved(CInstance*) {
    return false;
}

void UpdateObjectCollisionFlags(CObjectKF* object) {
    constexpr uint32_t kTracked = OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_QUERIED;
    if (object == nullptr || (object->m_Flags & kTracked) != 0) return;
    // Walks up to the nearest tracked ancestor and marks just the starting object. If C derives
    // from an untracked B, and B from an A with Collision events, C gets the flag and B stays as
    // it was.
    for (CObjectKF* ancestor = object->m_pParent; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        if ((ancestor->m_Flags & kTracked) != 0) {
            object->m_Flags |= OBJECT_FLAG_QUERIED;
            return;
        }
    }
}

void RebuildTree(bool clearQueried) {
    NewTree();
    CRoom* room = g_RunnerState.runRoom;
    // Without a room the tree stays empty and the objects keep their queried marks, even with
    // clearQueried.
    if (room == nullptr) return;
    if (clearQueried && g_ObjectRegistry.objectHash != nullptr) {
        g_ObjectRegistry.objectHash->ForEach(
            [](int32_t, CObjectKF* object) { object->m_Flags &= ~OBJECT_FLAG_QUERIED; });
    }
    for (CInstance* instance = room->m_Active.m_pFirst; instance != nullptr; instance = instance->m_pNext) {
        // The old entries went with the old tree. If the flag stayed set, CollisionUpdate would
        // take an unchanged box for one already entered and make no entry.
        instance->m_Instflags = (instance->m_Instflags & ~INSTANCE_IN_COLLISION_TREE) | INSTANCE_BBOX_DIRTY;
        CollisionMarkDirty(instance);
        const CObjectKF* object = instance->m_pObject;
        // Instances with a flag from testFlags are passed over here. The in-tree bit was cleared
        // just above, so a former entry does not count against them.
        if ((instance->m_Instflags & g_CollisionTracking.testFlags) == 0 && object != nullptr &&
            (object->m_Flags & OBJECT_FLAG_COLLIDABLE) != 0) {
            instance->Compute_BoundingBox(true);
        }
    }
    // Deactivated instances get no entry, but their flag must not refer to the deleted tree
    // either.
    for (CInstance* instance = room->m_Deactive.m_pFirst; instance != nullptr; instance = instance->m_pNext) {
        instance->m_Instflags &= ~INSTANCE_IN_COLLISION_TREE;
    }
}

void UpdateTree() {
    SInstanceLinkList& list = g_CollisionTracking.dirtyList;
    while (list.m_pFirst != nullptr) {
        CInstance* instance = FromLink(list, list.m_pFirst);
        // Unlinked before anything else, so that skipped instances leave the list too and the loop
        // moves on.
        list.Unlink(list.m_pFirst);
        if (!instance->IsLive()) continue;
        // A skeletal animation would pose its box here; without the skeletal runtime every box
        // comes from the mask.
        instance->Compute_BoundingBox(true);
    }
}

// Brings pending box changes into the tree before handing it out. The pointer is good until the
// tree is next replaced or freed, for example by RebuildTree, so callers should fetch it for each
// query.
CollisionTree* CollisionTreeForQuery() {
    EnsureTree();
    UpdateTree();
    return g_CollisionTracking.tree;
}

void HandleCollision() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_HandleCollision);
    CollisionTracking& state = g_CollisionTracking;
    // The count restarts but the array keeps its capacity from earlier phases.
    state.pairCount = 0;
    SInstanceLinkList retest;
    retest.m_linkOffset = state.testList.m_linkOffset;
    if (g_CollisionTracking.tree != nullptr) {
        UpdateTree();
        SInstanceLinkList& test = state.testList;
        while (test.m_pFirst != nullptr) {
            CInstance* instance = FromLink(test, test.m_pFirst);
            if (!instance->IsLive()) {
                test.Unlink(test.m_pFirst);
                continue;
            }
            // The instance's own box is current because UpdateTree ran before this loop.
            CollisionTree::Rect rect = CollisionRect(instance->i_bbox);
            int found = 0;
            g_CollisionTracking.tree->SearchWith(
                g_CollisionTracking.tree->m_root, &rect, found,
                [instance](CInstance* hit) { return CollisionResult(hit, instance); });
            // Must come before the push to retest: both lists use the same link member, and
            // Prepend does not detach a link from another list.
            test.Unlink(&instance->m_collisionTestLink);
            // A precise mask with several frames can change its shape while the box stays the
            // same, which would not mark the instance. It is therefore queued again for the next
            // phase. The sprite stands in when no mask index is set.
            if ((instance->m_Instflags & INSTANCE_PRECISE) != 0) {
                CSprite* mask =
                    Sprite_Data(instance->i_maskindex >= 0 ? instance->i_maskindex : instance->i_spriteindex);
                if (mask != nullptr && mask->m_numFrames >= 2)
                    PushFront(retest, instance, &instance->m_collisionTestLink);
            }
            // Set after the search, so that later searches in this pass skip the pairs already
            // recorded from this side.
            instance->m_collisionMark = state.passCounter;
        }
    }
    // Moving the counter on makes the marks of this pass stale without visiting the instances.
    ++state.passCounter;
    while (state.testList.m_pFirst != nullptr) state.testList.Unlink(state.testList.m_pFirst);
    // The list is refilled before the events run, so instances marked by the events join the
    // retested ones for the next phase.
    while (retest.m_pFirst != nullptr) {
        CInstance* instance = FromLink(retest, retest.m_pFirst);
        retest.Unlink(retest.m_pFirst);
        LinkTest(instance);
    }
    for (int32_t i = 0; i < state.pairCount; ++i) ProcessCollision(state.pairs[i]);
    if (g_RollbackRunnerState.enableManagedObjects) ManagedPass();
}

void Runner_StartRollbackMultiplayerGame() {
    // The flag has to be in place before the rebuild, which reads testFlags while filling the
    // tree.
    g_CollisionTracking.testFlags |= INSTANCE_MANAGED;
    RebuildTree(true);
}

void Runner_EndRollbackMultiplayerGame() {
    g_CollisionTracking.testFlags &= ~static_cast<uint32_t>(INSTANCE_MANAGED);
    RebuildTree(true);
}

void FINALIZE_Collision() {
    CollisionTracking& state = g_CollisionTracking;
    for (SInstanceLinkList* list : {&state.dirtyList, &state.testList}) {
        while (list->m_pFirst != nullptr) list->Unlink(list->m_pFirst);
    }
    delete g_CollisionTracking.tree;
    g_CollisionTracking.tree = nullptr;
    MemoryManager::Free(state.pairs);
    // Null and zero are the starting values, so later use begins again with a new tree from
    // EnsureTree and a fresh pair array.
    state.pairs = nullptr;
    state.pairCount = state.pairCapacity = 0;
}
