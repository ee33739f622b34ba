// Collision tracking: the one spatial index of the current room's instances (g_tree), kept in
// step lazily through a list of instances whose bounding box changed (the dirty list), the list
// of instances whose overlaps the next collision phase examines (the test list), and the
// collision event phase itself (HandleCollision): once per step, Collision events between
// overlapping instances whose objects ask for them, with the rules for solid instances.
//
// Only instances that can take part have tree entries: those of tracked objects (objects with
// Collision events, or named by a fast query), solid instances, and every instance with a
// collidable object once a query for all instances has been made.
#pragma once

#include <cstdint>

#include "runner/object/instance_link.h"
#include "runner/object/rtree.h"

class CInstance;
class CObjectKF;
struct SInstanceBBox;

using CollisionTree = RTree<CInstance*, float, float, 6, 2>;

// One pair found by the phase: the instance whose search found it, and the one found.
struct SCollision {
    CInstance* tested;
    CInstance* found;
};

// The collision tracker's state, one per runner.
struct CollisionTracking {
    CollisionTree* tree = nullptr;
    SInstanceLinkList dirtyList;
    SInstanceLinkList testList;
    SCollision* pairs = nullptr;
    int32_t pairCount = 0;
    int32_t pairCapacity = 0;
    int32_t passCounter = 0;
    // Instance flags that keep an instance out of the tree when entries are made in bulk:
    // marked, deactivated, in the tree already and destroyed under rollback (and rollback-managed
    // while a rollback game runs).
    uint32_t testFlags = 0x108003;
    // Set for the rest of the run once a query for all instances has filled the tree.
    bool fastAddAll = false;
};
extern CollisionTracking g_CollisionTracking;

// The rectangle of a box with the smaller value of each axis as the minimum; in the collision
// compatibility mode the right and bottom edges reach one further, as the tests do.
CollisionTree::Rect CollisionRect(const SInstanceBBox& box);

// A new empty tree (the old one destroyed) and both lists emptied.
void CleanCollisions();
// Makes the instance's entry (through its box) and puts it on the test list when its object has
// Collision events.
void CollisionInsert(CInstance* instance);
// Enters the instance with its box as it stands (recomputed without a tree update when dirty):
// the bulk entry of the fast queries.
void CollisionInsertDirectly(CInstance* instance);
// Makes or moves the instance's entry; the box it had before finds the old entry.
void CollisionUpdate(CInstance* instance, const SInstanceBBox& previous);
// The instance's box changed: on the dirty list (and the test list) when it can take part.
void CollisionMarkDirty(CInstance* instance);
void CollisionMarkTest(CInstance* instance);
// Out of the tree and off both lists.
void CollisionRemove(CInstance* instance);
bool CollisionIsRemoved(CInstance* instance);
// A new tree filled from the current room; with clearQueried the objects' queried marks go.
void RebuildTree(bool clearQueried);
// Refreshes every instance of the dirty list and empties it.
void UpdateTree();
// The collision event phase.
void HandleCollision();
// An object that is not tracked yet joins the queried objects when an ancestor is tracked (has
// Collision events) or queried.
void UpdateObjectCollisionFlags(CObjectKF* object);
// Rollback games keep their managed instances out of the tree.
void Runner_StartRollbackMultiplayerGame();
void Runner_EndRollbackMultiplayerGame();
// The tree's refresh, for the collision queries' fast path: creates one when there is none.
CollisionTree* CollisionTreeForQuery();
// Frees the tree and the pair list (engine shutdown, tests).
void FINALIZE_Collision();
