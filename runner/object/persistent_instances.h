// Persistent instances carried from the room that ends into the room that starts: the instances,
// their layers' names (null for a layer made at run time or a missing layer) and how many are in
// use. Room end fills them, room start empties them, and a game start clears them.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;

struct PersistentCarry {
    std::vector<CInstance*> instances;
    std::vector<char*> layerNames;  // owned copies
    int32_t count = 0;
};
extern PersistentCarry g_PersistentCarry;

// Frees the layer names and sets both arrays to `slots` empty slots and the count to 0.
void PersistentCarry_Reset(int32_t slots);
// Whether a carried instance has the id.
bool PersistentCarry_HasId(int32_t id);
