// The variable registry: every variable name of the game has one program-wide id. Built-in
// variables have ids below 100000; every other name gets 100000 + its slot in the instance
// name table. Ids only grow while the program runs and a name never changes its id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/platform/array_of_pointers.h"
#include "runner/platform/hash_map.h"

class ZVObjectBase;

enum : int32_t { VARIABLE_ID_BASE = 100000 };

// Name tables. The registry keeps one copy of each name it registers, shared by the tables, the
// name map and VarNames (Code_Variable_Name_Copy); any other text in a table is the table's own
// and is freed with it (Code_Variable_Name_Free tells them apart).
extern cARRAY_OF_POINTERS<char> g_VarNamesGlobal;    // global variables, by global slot
extern cARRAY_OF_POINTERS<char> g_VarNamesInstance;  // other variables, by slot (id - 100000)
extern cARRAY_OF_POINTERS<char> g_VarNamesLocal;

// The local variable names of one compiled function.
struct SLocalVariableNames {
    char* pName;     // the function's name, or null
    int32_t count;   // number of locals
    char** ppNames;  // `count` names, each possibly null
};

// Empties the global and instance name tables, sizes them for the given counts and installs a
// new empty name map. The third argument is not used.
void Code_Variable_Init(int32_t globalCount, int32_t instanceCount, int32_t unused);
// Frees every table, name and the name map (the registry no longer exists afterwards).
void Code_Variable_Free();
// The registry's copy of a name for a name table or VarNames: `known` when that is one of the
// registry's copies with the same text (a table entry of the name saves the look-up), else the
// one its map holds, else a new one. It lasts until the tables are emptied (VarNames entries:
// until Code_Variable_Free).
char* Code_Variable_Name_Copy(const char* name, const char* known = nullptr);
// Frees a table entry unless it is one of the registry's copies.
void Code_Variable_Name_Free(const char* name);
// Nothing to do: the tables live until the program exits.
void FINALIZE_Code_Variable();

// The id of a name, registering it when new: a global slot, a known id, a built-in id, or the
// next instance slot. The two further arguments are not used.
int Code_Variable_Find_Set(const char* name, int32_t unused1, int32_t unused2);
void InsertToInstanceVarLookup(const char* name, int id);

// Map look-ups only: the id or -1 (the object is not used).
int Code_Variable_Find_Slot_From_Name(ZVObjectBase* object, const char* name);
int Code_Variable_Find_Slot_From_Local_Name(const char* name);
// The global slot of a name, or -1.
int Code_Variable_Find_Slot_From_Global_Name(const char* name);
// The id of a name, registering an unknown one at run time (the object is not used). Names
// registered at run time (struct members named by scripts, JSON keys) last for the run like every
// name, so their number and bytes are bounded: past kMostRunTimeNames names, or
// kMostRunTimeNameBytes of text, a new name gets -1 (its member is not set) and the release
// console says so once.
int Code_Variable_FindAlloc_Slot_From_Name(ZVObjectBase* object, const char* name);
constexpr int64_t kMostRunTimeNames = 1 << 20;
constexpr int64_t kMostRunTimeNameBytes = int64_t{64} << 20;
// The limits in force (tests lower them).
struct RunTimeNameLimits {
    int64_t names = kMostRunTimeNames;
    int64_t bytes = kMostRunTimeNameBytes;
};
extern RunTimeNameLimits g_RunTimeNameLimits;
// The names registered at run time since the registry was set up.
int64_t Code_Variable_RunTimeNameCount();
struct VariableRegistryState {
    // Name (the registry's copy) -> id of every variable that is not built-in; null until the
    // registry is set up at load.
    CHashMap<const char*, int, 7>* instanceVarLookup = nullptr;
    // Advanced whenever a name is registered or the registry is set up again (ids looked up before
    // may then differ).
    uint32_t variableNameRevision = 0;
    // The older registry, used when the game data has no sub-function table: index = id - 100000.
    char** VarNames = nullptr;
    int32_t VarNumb = 0;
    // Set when the game data uses the newer variable and function tables.
    bool subFunctionsOption = false;
    SLocalVariableNames* localVariableNamesForFunctions = nullptr;
    int32_t numFunctionsForLocalVars = 0;
};
extern VariableRegistryState g_VariableRegistry;
// The id of a fixed name (registered when `alloc`, as Code_Variable_FindAlloc_Slot_From_Name
// does; else as Code_Variable_Find_Slot_From_Name), looked up again only after the registry
// changed.
struct CachedVariableId {
    const char* name;
    bool alloc;
    int id = -1;
    uint32_t revision = 0;
    bool valid = false;
};
int Code_Variable_Cached_Slot(CachedVariableId& cache);

// A built-in id first; then, for variable types 0, 1, 2 and 4, the map's id; otherwise -1.
int New_Code_Variable_Find(const char* name, int32_t variableType);

// The older registry: a built-in id, else the VarNames index + 100000, else a new entry.
int Code_Variable_Find(const char* name);
int Variable_FindName(const char* name);         // as Code_Variable_Find without built-ins
int Variable_FindNameNoAlloc(const char* name);  // search only; -1 when absent
const char* Variable_GetName(int id);

// The name of a variable id, "<unknown variable>" when it has none. The scope is not used.
const char* Code_Variable_Find_Name(int32_t scope, int id);
// As Code_Variable_Find_Name, but built-in ids give "<unknown variable>".
const char* Variable_GetName_Scope(int32_t scope, int id);

// Reads the local variable names of every compiled function from the record at `data`
// (`size` bytes available there); name offsets count from `fileBase`, the start of the
// game-data file of `fileSize` bytes. Damaged data (a size or offset outside the data, a name
// without its terminator) leaves no local names and answers false; so do names whose copies
// would take more text than GameDataFile allows a pass to read (the failure is recorded).
bool Code_Variable_Read_Local_Names(const uint8_t* data, size_t size, const uint8_t* fileBase,
                                    size_t fileSize);
