#include "runner/object/collision_tracker.h"

bool g_fast_collision_add_all_objects = false;

void CollisionMarkDirty(CInstance*) {}
void CollisionRemove(CInstance*) {}
void CollisionInsert(CInstance*) {}
