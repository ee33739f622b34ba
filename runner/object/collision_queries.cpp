/*
 * Finds instances by shape, by distance or by trial placement, through two shared searches:
 * WalkLists goes over the instance lists, and SearchTree narrows by rectangle in the collision
 * tree before the exact test. ShouldUseFastCollision picks between them and may fill the tree on
 * the way, so it has to run before a search that relies on its answer. Placement queries really
 * move self, test, and move it back, so each path that moves self must restore it before
 * returning. The pick by distance compares positions and uses neither shapes nor the tree.
 */
#include "runner/object/collision_queries.h"

#include <cmath>
#include <limits>

#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/object_definition.h"
#include "runner/object/rollback_state.h"
#include "runner/object/room.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr const char kNotAnInstance[] = "current self is not an instance";

// Selectors are split by range: the special value for all, then ids from kFirstInstanceId up, then
// object indices. The order matters, as a value that reaches the last line is taken for an object.
bool SelectorMatches(const CInstance* instance, int32_t selector) {
    if (selector == SELECTOR_ALL) return true;
    if (selector >= kFirstInstanceId) return instance->i_id == selector;
    return InstanceOfObject(instance, selector);
}

// The tree is searched by area alone, so an entry it yields can be of another kind, not live or
// outside the selector. These checks make a tree hit obey the same selector as a list walk.
bool Accepted(const CInstance* instance, int32_t selector) {
    return instance->m_kind == OBJECT_KIND_INSTANCE && instance->IsLive() &&
           SelectorMatches(instance, selector);
}

// The first instance of the selector passing the test (slow path), or every one into the list.
template <class Test>
CInstance* WalkLists(ZVObjectBase* self, int32_t selector, bool notMe, InstanceHits* list, Test&& test) {
    // Without a list the walk stops at the first hit and returns it. With a list, visit appends
    // the hit and answers false, so the walk runs to its end and returns null: three hits give
    // three entries and a null result. A caller that passes a list must look there, not at the
    // return value.
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return nullptr;
    auto visit = [&](CInstance* instance) {
        if (!instance->IsLive() || (notMe && instance == self)) return false;
        if (!test(instance)) return false;
        if (list == nullptr) return true;
        list->push_back(instance);
        return false;
    };
    if (selector == SELECTOR_ALL) {
        for (CInstance* instance = room->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if (visit(instance)) return instance;
        }
        return nullptr;
    }
    if (selector >= kFirstInstanceId) {
        CInstance* selfInstance = AsInstance(self);
        // Asking for self by id while excluding self cannot match, so the lookup is skipped.
        if (notMe && selfInstance != nullptr && selfInstance->i_id == selector) return nullptr;
        CInstance* instance = CInstance::Find(selector);
        if (instance != nullptr && visit(instance)) return instance;
        return nullptr;
    }
    // An index without an object finds nothing. Otherwise the recursive list is used, which brings
    // in the instances of descendant objects as well.
    CObjectKF* object = Object_Data(selector);
    if (object == nullptr) return nullptr;
    for (CInstance* instance : object->m_InstancesRecursive) {
        if (visit(instance)) return instance;
    }
    return nullptr;
}

// The fast path: a rectangle search whose accepted entries satisfy the test.
template <class Test>
CInstance* SearchTree(const CollisionTree::Rect& rect, int32_t selector, InstanceHits* list, Test&& test) {
    CollisionTree* tree = CollisionTreeForQuery();
    CInstance* hit = nullptr;
    int found = 0;
    // The callback returns true to go on and false to stop. Rejected entries and hits stored in a
    // list both go on; only a hit without a list ends the search, which is why hit stays null when
    // a list is given.
    tree->SearchWith(tree->m_root, &rect, found, [&](CInstance* instance) {
        if (!Accepted(instance, selector) || !test(instance)) return true;
        if (list != nullptr) {
            list->push_back(instance);
            return true;
        }
        hit = instance;
        return false;
    });
    return hit;
}

// Corners may come in any order, but the search needs min at or below max. For example (30, 5) and
// (10, 20) become min (10, 5) and max (30, 20). Equal corners give a rectangle of zero size, as
// used for a point.
CollisionTree::Rect RectOf(float x1, float y1, float x2, float y2) {
    CollisionTree::Rect rect;
    rect.m_min[0] = std::fmin(x1, x2);
    rect.m_max[0] = std::fmax(x1, x2);
    rect.m_min[1] = std::fmin(y1, y2);
    rect.m_max[1] = std::fmax(y1, y2);
    return rect;
}

// A mask index of zero or more takes the place of the instance's sprite; a negative one falls back
// to the sprite itself.
bool MaskSpriteExists(const CInstance* instance) {
    return Sprite_Exists(instance->i_maskindex >= 0 ? instance->i_maskindex : instance->i_spriteindex);
}

// Self's box at (x, y), for a search; with updateTree its tree entry follows.
struct MovedSelf {
    // The old position, box, flags and dirty-list state are all saved before the body moves the
    // instance, since the move and the new box can change them. The box is recomputed at once
    // because callers build their search rectangle from it straight after construction. Nothing is
    // undone by a destructor: the caller must call RestoreBox or Restore.
    MovedSelf(CInstance* self, float x, float y, bool updateTree)
        : instance(self),
          x(self->i_x),
          y(self->i_y),
          box(self->i_bbox),
          flags(self->m_Instflags),
          wasDirty(self->m_collisionDirtyLink.IsLinked()) {
        self->SetPosition(x, y);
        if ((self->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) self->Compute_BoundingBox(updateTree);
    }
    // Back where it was: with the kept box, the instance needs no new box. An entry of the tree
    // that was not waiting for a new box before leaves the dirty list again: its box there is
    // the kept one, so the update would change nothing.
    void RestoreBox() {
        instance->SetPosition(x, y);
        instance->i_bbox = box;
        // Only the two box-related flags go back to their saved values; the other bits keep what
        // they hold now. This comes after SetPosition, so that flags changed by the move back are
        // overwritten too.
        instance->m_Instflags = (instance->m_Instflags & ~(INSTANCE_BBOX_DIRTY | INSTANCE_PRECISE)) |
                                (flags & (INSTANCE_BBOX_DIRTY | INSTANCE_PRECISE));
        if (!wasDirty &&
            (flags & (INSTANCE_BBOX_DIRTY | INSTANCE_IN_COLLISION_TREE)) == INSTANCE_IN_COLLISION_TREE &&
            (instance->m_Instflags & INSTANCE_IN_COLLISION_TREE) != 0) {
            g_CollisionTracking.dirtyList.Unlink(&instance->m_collisionDirtyLink);
        }
    }
    // Puts back the position only and leaves the box as the move makes it. It goes with
    // updateTree, where the tree entry followed self and the kept box would no longer agree with
    // it.
    void Restore() { instance->SetPosition(x, y); }
    CInstance* instance;
    float x, y;
    SInstanceBBox box;
    uint32_t flags;
    bool wasDirty;
};

}  // namespace

// More than a question: the first query for an object, or for all, can insert instances into the
// tree and mark objects as queried. Later calls see the marks and skip that work.
int32_t ShouldUseFastCollision(int32_t selector, CObjectKF*& out) {
    if (selector < kFirstInstanceId && selector != SELECTOR_ALL) {
        CObjectKF* object = Object_Data(selector);
        if (object != nullptr && g_RollbackRunnerState.enableManagedObjects &&
            (object->m_Flags & OBJECT_FLAG_MANAGED) != 0)
            return FAST_COLLISION_LISTS;
    }
    // An id names at most one instance, so a direct lookup beats a search by area.
    if (selector >= kFirstInstanceId) return FAST_COLLISION_LISTS;
    CollisionTree* tree = CollisionTreeForQuery();
    if (selector == SELECTOR_ALL) {
        if (g_CollisionTracking.fastAddAll) return FAST_COLLISION_TREE;
        // Set before the loop, so the bulk insert runs once for as long as the flag stays set.
        // Objects that have collision events or were queried before are passed over, which avoids
        // inserting their instances a second time.
        g_CollisionTracking.fastAddAll = true;
        if (g_ObjectRegistry.objectHash != nullptr) {
            g_ObjectRegistry.objectHash->ForEach([](int32_t, CObjectKF* object) {
                if ((object->m_Flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_QUERIED)) != 0) return;
                object->m_Flags |= OBJECT_FLAG_QUERIED;
                if (object->m_InstancesRecursive.m_Count <= 0 || object->m_Instances.m_Count <= 0) return;
                // The object's own list is enough here, because the loop visits the descendants as
                // objects in their own right. Using the recursive list would offer an inherited
                // instance once for each ancestor.
                for (CInstance* instance : object->m_Instances) {
                    if ((instance->m_Instflags & g_CollisionTracking.testFlags) == 0 &&
                        MaskSpriteExists(instance))
                        CollisionInsertDirectly(instance);
                }
            });
        }
        return FAST_COLLISION_TREE;
    }
    CObjectKF* object = Object_Data(selector);
    out = object;
    if (object == nullptr) return FAST_COLLISION_NONE;
    if (object->m_InstancesRecursive.m_Count == 0) return FAST_COLLISION_NONE;
    // With fewer instances than the tree has levels, testing them one by one is cheaper than
    // descending. With a root level of 3, two instances are walked, while three go on to the tree.
    if (object->m_InstancesRecursive.m_Count < tree->m_root->m_level) return FAST_COLLISION_LISTS;
    if ((object->m_Flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_QUERIED)) != 0 ||
        g_CollisionTracking.fastAddAll) {
        return FAST_COLLISION_TREE;
    }
    // First tree query for this object: it is marked, then its instances and those of its
    // descendants are inserted, except those with a bit of testFlags set. The insertion must
    // finish before FAST_COLLISION_TREE is returned, as the caller searches right away.
    object->SetInCollisionRecursive();
    for (CInstance* instance : object->m_InstancesRecursive) {
        if ((instance->m_Instflags & g_CollisionTracking.testFlags) == 0) CollisionInsertDirectly(instance);
    }
    return FAST_COLLISION_TREE;
}

// Goes straight to the lists and does not consult ShouldUseFastCollision, so a point query neither
// fills the tree nor marks the object as queried. The ellipse query works the same way.
CInstance* Command_CollisionPoint(ZVObjectBase* self, float x, float y, int32_t selector, bool precise,
                                  bool notMe, InstanceHits* list) {
    return WalkLists(self, selector, notMe, list,
                     [&](CInstance* instance) { return instance->Collision_Point(x, y, precise); });
}

CInstance* Command_CollisionEllipse(ZVObjectBase* self, float x1, float y1, float x2, float y2,
                                    int32_t selector, bool precise, bool notMe, InstanceHits* list) {
    return WalkLists(self, selector, notMe, list, [&](CInstance* instance) {
        return instance->Collision_Ellipse(x1, y1, x2, y2, precise);
    });
}

CInstance* Command_CollisionRectangle(ZVObjectBase* self, float x1, float y1, float x2, float y2,
                                      int32_t selector, bool precise, bool notMe, InstanceHits* list) {
    if (g_RunnerState.runRoom == nullptr) return nullptr;
    // Both paths share this exact test, so the choice of path affects the cost and the order of
    // hits, not what counts as touching. The tree path has to check notMe itself, since only
    // WalkLists takes it as an argument.
    auto test = [&](CInstance* instance) { return instance->Collision_Rectangle(x1, y1, x2, y2, precise); };
    CObjectKF* object = nullptr;
    switch (ShouldUseFastCollision(selector, object)) {
        case FAST_COLLISION_NONE:
            return nullptr;
        case FAST_COLLISION_LISTS:
            return WalkLists(self, selector, notMe, list, test);
        default:
            return SearchTree(RectOf(x1, y1, x2, y2), selector, list, [&](CInstance* instance) {
                return !(notMe && instance == self) && test(instance);
            });
    }
}

CInstance* Command_CollisionLine(ZVObjectBase* self, float x1, float y1, float x2, float y2, int32_t selector,
                                 bool precise, bool notMe, InstanceHits* list) {
    if (g_RunnerState.runRoom == nullptr) return nullptr;
    auto test = [&](CInstance* instance) { return instance->Collision_Line(x1, y1, x2, y2, precise); };
    CObjectKF* object = nullptr;
    switch (ShouldUseFastCollision(selector, object)) {
        case FAST_COLLISION_NONE:
            return nullptr;
        case FAST_COLLISION_LISTS:
            return WalkLists(self, selector, notMe, list, test);
        default:
            break;
    }
    CollisionTree::Line line;
    // The tree wants the segment running left to right, so that vx is not negative. From (10, 4)
    // to (2, 8) the ends swap: the start is (2, 8), vx is 8 and vy is 4 - 8 = -4. A vertical
    // segment starts at its second point with vx 0. The exact test still uses the ends as given.
    bool firstStarts = x1 < x2;
    line.x = firstStarts ? x1 : x2;
    line.y = firstStarts ? y1 : y2;
    line.vx = std::fabs(x2 - x1);
    line.vy = (firstStarts ? y2 : y1) - line.y;
    CollisionTree* tree = CollisionTreeForQuery();
    CInstance* hit = nullptr;
    int found = 0;
    tree->SearchLineWith(tree->m_root, &line, found, [&](CInstance* instance) {
        // Cheap checks come first, so the exact segment test runs only for entries that could be
        // an answer.
        if (!Accepted(instance, selector) || (notMe && instance == self) || !test(instance)) return true;
        if (list != nullptr) {
            list->push_back(instance);
            return true;
        }
        hit = instance;
        return false;
    });
    return hit;
}

// There is no self to leave out, so null and false are passed: a caller standing on the point can
// be found as well.
CInstance* Command_InstancePosition(float x, float y, int32_t selector, InstanceHits* list) {
    return WalkLists(nullptr, selector, false, list,
                     [&](CInstance* instance) { return instance->Collision_Point(x, y, true); });
}

namespace {

// Instance ids are refused; only all or an object index can be picked from. The comparisons passed
// in are strict, so among instances at equal distance the first one in list order is kept.
template <class Better>
CInstance* PickByDistance(float x, float y, int32_t selector, float start, Better&& better) {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr || selector >= kFirstInstanceId) return nullptr;
    CInstance* best = nullptr;
    float bestDistance = start;
    auto consider = [&](CInstance* instance) {
        if (!instance->IsLive()) return;
        float dx = instance->i_x - x, dy = instance->i_y - y;
        // Squared distances order the same way as real ones and save a square root: offsets of 3
        // and 4 compare as 25. It is measured to the instance's position, not to the edge of its
        // box.
        float distance = dx * dx + dy * dy;
        if (better(distance, bestDistance)) {
            bestDistance = distance;
            best = instance;
        }
    };
    if (selector == SELECTOR_ALL) {
        for (CInstance* instance = room->m_Active.m_pFirst; instance != nullptr; instance = instance->m_pNext)
            consider(instance);
        return best;
    }
    CObjectKF* object = Object_Data(selector);
    if (object == nullptr) return nullptr;
    for (CInstance* instance : object->m_InstancesRecursive) consider(instance);
    return best;
}

}  // namespace

// Starts from the largest float, so the first live instance at a smaller squared distance replaces
// it. With no such instance the result is null.
CInstance* Command_InstanceNearest(float x, float y, int32_t selector) {
    return PickByDistance(x, y, selector, std::numeric_limits<float>::max(),
                          [](float d, float best) { return d < best; });
}

// Starts below zero because a squared distance can be exactly 0: an instance right on the point
// must still beat the start value when it is the only one.
CInstance* Command_InstanceFurthest(float x, float y, int32_t selector) {
    return PickByDistance(x, y, selector, -1.0f, [](float d, float best) { return d > best; });
}

CInstance* Command_InstancePlace(ZVObjectBase* selfObject, float x, float y, int32_t selector,
                                 InstanceHits* list) {
    if (g_RunnerState.runRoom == nullptr) return nullptr;
    CInstance* self = AsInstance(selfObject);
    if (self == nullptr) {
        ZVError(kNotAnInstance);
        return nullptr;
    }
    CObjectKF* object = nullptr;
    int32_t choice = ShouldUseFastCollision(selector, object);
    if (choice == FAST_COLLISION_NONE) return nullptr;
    if (choice == FAST_COLLISION_LISTS) {
        float oldX = self->i_x, oldY = self->i_y;
        // Self has to stand at the tested place while meets runs, since the shape test reads self
        // as it is now. A hit leaves the loop by break and not by return, so that the move back
        // below is always reached.
        self->SetPosition(x, y);
        CInstance* hit = nullptr;
        auto meets = [&](CInstance* instance) {
            return instance->IsLive() && instance->Collision_Instance(self, true);
        };
        if (selector >= kFirstInstanceId) {
            CInstance* instance = CInstance::Find(selector);
            if (instance != nullptr && meets(instance)) {
                if (list != nullptr) {
                    list->push_back(instance);
                } else {
                    hit = instance;
                }
            }
        } else if (object != nullptr) {
            for (CInstance* instance : object->m_InstancesRecursive) {
                if (!meets(instance)) continue;
                if (list == nullptr) {
                    hit = instance;
                    break;
                }
                list->push_back(instance);
            }
        }
        self->SetPosition(oldX, oldY);
        return hit;
    }
    CollisionTreeForQuery();
    // Self's box is brought up to date, tree entry included, before MovedSelf saves it. The box
    // kept for RestoreBox is then the right one for the old position.
    if ((self->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) self->Compute_BoundingBox(true);
    // The tree entry stays at the old place during this search, as updateTree is false. Self can
    // therefore turn up in its own results and is ruled out by pointer in the test.
    MovedSelf moved(self, x, y, false);
    CInstance* hit = SearchTree(CollisionRect(self->i_bbox), selector, list, [&](CInstance* instance) {
        return instance != self && self->Collision_Instance(instance, false);
    });
    moved.RestoreBox();
    return hit;
}

// Without a list the placement query stops at its first hit, which is all a yes or no needs. The
// check on self comes first, so the error is raised even when no room is running.
bool Command_IsMeeting(ZVObjectBase* self, int32_t selector, float x, float y) {
    if (AsInstance(self) == nullptr) {
        ZVError(kNotAnInstance);
        return false;
    }
    return Command_InstancePlace(self, x, y, selector, nullptr) != nullptr;
}

// Without a room, or when self is not an instance, the place counts as empty; the second case also
// raises an error.
bool Command_IsEmpty(ZVObjectBase* selfObject, float x, float y, int32_t selector) {
    if (g_RunnerState.runRoom == nullptr) return true;
    CInstance* self = AsInstance(selfObject);
    if (self == nullptr) {
        ZVError(kNotAnInstance);
        return true;
    }
    CObjectKF* object = nullptr;
    int32_t choice = ShouldUseFastCollision(selector, object);
    if (choice == FAST_COLLISION_TREE) {
        CollisionTreeForQuery();
        // Unlike the placement query, the tree entry moves along with self, so self is likely to
        // lie in the searched area. The comparison of ids keeps it from blocking itself.
        MovedSelf moved(self, x, y, true);
        bool empty = SearchTree(CollisionRect(self->i_bbox), selector, nullptr, [&](CInstance* instance) {
                         return instance->i_id != self->i_id && self->Collision_Instance(instance, false);
                     }) == nullptr;
        moved.Restore();
        return empty;
    }
    float oldX = self->i_x, oldY = self->i_y;
    self->SetPosition(x, y);
    bool empty = true;
    // The answer for nothing to match also arrives here: an unknown object, or one without
    // instances, leaves empty at true.
    if (selector >= kFirstInstanceId) {
        CInstance* instance = CInstance::Find(selector);
        empty = !(instance != nullptr && instance->IsLive() && instance->Collision_Instance(self, true));
    } else if (CObjectKF* target = Object_Data(selector); target != nullptr) {
        for (CInstance* instance : target->m_InstancesRecursive) {
            if (instance->IsLive() && instance->Collision_Instance(self, true)) {
                empty = false;
                break;
            }
        }
    }
    self->SetPosition(oldX, oldY);
    return empty;
}

bool Command_IsFree(ZVObjectBase* selfObject, float x, float y) {
    CInstance* self = AsInstance(selfObject);
    // With managed objects enabled the tree is bypassed: the room's active list is walked and the
    // first live solid instance that meets self settles the answer.
    if (g_RollbackRunnerState.enableManagedObjects && self != nullptr) {
        if (g_RunnerState.runRoom == nullptr) return true;
        float oldX = self->i_x, oldY = self->i_y;
        self->SetPosition(x, y);
        bool free = true;
        for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if ((instance->m_Instflags & INSTANCE_SOLID) != 0 && instance->IsLive() &&
                instance->Collision_Instance(self, true)) {
                free = false;
                break;
            }
        }
        self->SetPosition(oldX, oldY);
        return free;
    }
    if (self == nullptr) {
        ZVError(kNotAnInstance);
        return true;
    }
    CollisionTreeForQuery();
    MovedSelf moved(self, x, y, true);
    // Searching with the selector for all leaves only kind and liveness to Accepted, so solidity
    // is checked in the test, before the costlier shape test.
    bool free = SearchTree(CollisionRect(self->i_bbox), SELECTOR_ALL, nullptr, [&](CInstance* instance) {
                    return instance->i_id != self->i_id && (instance->m_Instflags & INSTANCE_SOLID) != 0 &&
                           self->Collision_Instance(instance, false);
                }) == nullptr;
    moved.Restore();
    return free;
}

bool ZVVQL_position_meeting(ZVObjectBase* self, ZVObjectBase* other, float x, float y, int32_t selector) {
    // Self and other are replaced by their instance ids first, which sends them down the list path
    // as a direct lookup. If the object given is not an instance, the selector stays as it was.
    if (selector == SELECTOR_SELF && AsInstance(self) != nullptr) selector = AsInstance(self)->i_id;
    if (selector == SELECTOR_OTHER && AsInstance(other) != nullptr) selector = AsInstance(other)->i_id;
    CObjectKF* object = nullptr;
    switch (ShouldUseFastCollision(selector, object)) {
        case FAST_COLLISION_LISTS:
            return Command_InstancePosition(x, y, selector, nullptr) != nullptr;
        case FAST_COLLISION_TREE: {
            float px = x, py = y;
            // Compatibility mode drops the fraction of the search point only: (10.7, -0.5)
            // searches at (10, 0), while the exact test below still gets 10.7 and -0.5.
            if (g_SpriteSettings.collision_Compatibility_Mode) {
                px = std::trunc(px);
                py = std::trunc(py);
            }
            return SearchTree(RectOf(px, py, px, py), selector, nullptr, [&](CInstance* instance) {
                       return instance->Collision_Point(x, y, true);
                   }) != nullptr;
        }
        default:
            return false;
    }
}

bool Command_ObjectAt(float x, float y, int32_t selector) {
    return Command_InstancePosition(x, y, selector, nullptr) != nullptr;
}

void Command_DestroyAt(float x, float y) {
    if (g_RunnerState.runRoom == nullptr) return;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;) {
        // The next link is read before the instance is destroyed, so the walk does not depend on a
        // link that Command_Destroy may change.
        CInstance* next = instance->m_pNext;
        if (instance->Collision_Point(x, y, true)) Command_Destroy(instance);
        instance = next;
    }
}

void Command_ChangeAt(float x, float y, int32_t objectIndex, bool runEvents) {
    // The object is checked once, before the walk, so a bad index raises one error and leaves
    // every instance unchanged.
    if (!Object_Exists(objectIndex)) {
        ZVError("Asking to change into non-existing object: %d", objectIndex);
        return;
    }
    if (g_RunnerState.runRoom == nullptr) return;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;) {
        // Read ahead of the change for the same reason as in Command_DestroyAt: changing the
        // object may relink the instance.
        CInstance* next = instance->m_pNext;
        if (instance->Collision_Point(x, y, true)) Command_Change(instance, objectIndex, runEvents);
        instance = next;
    }
}
