// What instances report to the collision tracker: a changed bounding box, removal from and
// insertion into the spatial index. Minimal form: the collision tracker and the spatial index
// replace it; until then nothing is indexed and the reports are dropped.
#pragma once

class CInstance;

// When set, every instance keeps its entry in the spatial index, solid or not.
extern bool g_fast_collision_add_all_objects;

void CollisionMarkDirty(CInstance* instance);
void CollisionRemove(CInstance* instance);
void CollisionInsert(CInstance* instance);
