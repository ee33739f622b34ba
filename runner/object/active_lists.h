// The step's pending instance changes, applied after every event phase: activation changes
// move instances between the room's lists, object changes relink instances into their new
// object's lists, depth changes re-sort the active list (old runtime) or move instances between
// layers (new runtime), and particle systems whose depth changed move to a layer at their new
// depth.
#pragma once

class CInstance;

// Applies the activation queue, the object-change queue and the depth-change queue, emptying
// each.
void UpdateActiveLists();
// Forgets the instance in the three queues (keeping the others' order); when the activation
// queue held anything, the room forgets it too.
void RemoveFromActiveLists(CInstance* instance);
