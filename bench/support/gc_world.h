// The object graph the collector benchmarks share, built alike in the engine and in Lua 5.4: a
// live set of small structs (tables) of two fields held by one array, and frames that each make
// a number of new ones, a few of which replace live ones (the rest die young).
#pragma once

#include <lua.hpp>

#include <cstdint>
#include <random>
#include <vector>

struct RefDynamicArrayOfRValue;
class ZVObjectBase;

// The shape of a frame.
struct GCWorldShape {
    int liveObjects = 100000;
    int allocationsPerFrame = 10000;
    int survivorsPerFrame = 100;  // of the frame's new objects, these replace live ones
};

// The engine's runtime as the game data leaves it: the generations, the global objects, the
// collector's thread, the game running (so dispose hooks are looked for, as in the game).
void GCWorld_StartEngine();
// A struct of two fields, as a script's struct literal makes it.
ZVObjectBase* GCWorld_NewSmallStruct(double value);
// Stores the struct in the array's element (the write barrier told of the holder).
void GCWorld_StoreElement(RefDynamicArrayOfRValue* array, int index, ZVObjectBase* object);
// A live set of `count` small structs held by an array in the global variable `name`.
RefDynamicArrayOfRValue* GCWorld_MakeLiveSet(const char* name, int count);
// The global variable lets go of its live set, and a full collection frees it.
void GCWorld_DropLiveSet(const char* name);
// One frame's objects in the engine; the survivors go to random elements of the live set.
void GCWorld_EngineFrame(const GCWorldShape& shape, RefDynamicArrayOfRValue* live, std::mt19937& random);

// A Lua state with the live set in a global table and frame() making one frame's objects;
// `generational` picks Lua's generational mode (else incremental). Its automatic collection is
// stopped: the caller steps the collector.
lua_State* GCWorld_NewLuaWorld(const GCWorldShape& shape, bool generational);
// Runs frame() and answers the kilobytes it allocated, the work a collector step must pay for.
int GCWorld_LuaFrame(lua_State* L);

// Pause statistics, in microseconds.
struct GCPauses {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    double mean = 0;
};
GCPauses GCWorld_Summarise(std::vector<double> samples);

// The process's resident memory, in bytes.
int64_t GCWorld_ResidentBytes();
