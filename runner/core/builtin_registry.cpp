/*
 * Keeps the builtin functions in one growable array of records and resolves names and ids against
 * it. Registering appends a record and enters its name in a side map; searches by name go through
 * that map, while searches by id index the array directly. The map's keys point into the array, so
 * the two must change together: growth rebuilds the map and teardown drops both. A general name
 * search asks scripts first, then extension functions, then builtins, and shifts the first two by
 * a fixed base so that one integer tells the three sorts apart.
 */
#include "runner/core/builtin_registry.h"

#include <cstring>

#include "runner/core/extension_functions.h"
#include "runner/core/scripts.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/memory_manager.h"

BuiltinRegistryState g_BuiltinRegistry;

namespace {
// Name -> index of the first record of that name, so that binding a game's thousands of names
// does not walk the table for each. The keys are the records' own name fields: the index is
// rebuilt when the table moves as it grows.
using NameIndex = CHashMap<const char*, int32_t, 10>;
struct BuiltinRegistryFileState {
    NameIndex* builtinNames = nullptr;
};
BuiltinRegistryFileState g_builtinRegistryFile;

// Only the first record of a name enters the map: if records 4 and 9 share a name, the map keeps
// 4, so look-ups and replacements reach 4. The map must already exist.
void IndexRecord(int32_t index) {
    const char* name = g_BuiltinRegistry.the_functions[index].f_name;
    if (g_builtinRegistryFile.builtinNames->FindElement(name) == nullptr)
        g_builtinRegistryFile.builtinNames->Insert(name, index);
}

void RebuildNameIndex() {
    delete g_builtinRegistryFile.builtinNames;
    g_builtinRegistryFile.builtinNames = new NameIndex();
    for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i) IndexRecord(i);
}

// The index of the first record named exactly `name`, or -1.
int32_t FindBuiltin(const char* name) {
    if (g_builtinRegistryFile.builtinNames == nullptr) return -1;
    const NameIndex::Element* element = g_builtinRegistryFile.builtinNames->FindElement(name);
    return element != nullptr ? element->v : -1;
}
}  // namespace

void Function_Add(const char* name, TRoutine function, int32_t argumentCount, bool) {
    // A capacity of 0 also lands here, so the first registration allocates the table (500 records)
    // and creates the name map that IndexRecord needs.
    if (g_BuiltinRegistry.the_numb >= g_BuiltinRegistry.the_capacity) {
        int32_t capacity = g_BuiltinRegistry.the_capacity + kFunctionTableGrowth;
        void* grown =
            MemoryManager::ReAlloc(g_BuiltinRegistry.the_functions,
                                   sizeof(RFunction) * static_cast<size_t>(capacity), __FILE__, __LINE__);
        if (grown == nullptr) return;  // the memory manager has reported the failure
        g_BuiltinRegistry.the_functions = static_cast<RFunction*>(grown);
        g_BuiltinRegistry.the_capacity = capacity;
        // The block may have moved, which leaves the old keys pointing into the former one. The
        // new record is not yet counted in the_numb, so the rebuild passes over it and it is
        // indexed below, once its name is written.
        RebuildNameIndex();
    }
    RFunction& record = g_BuiltinRegistry.the_functions[g_BuiltinRegistry.the_numb];
    const char* text = name ? name : "";
    // The limit of 63 keeps the last byte for the terminator: a 70-character name stores
    // characters 0 to 62 and the zero at position 63.
    size_t length = strnlen(text, sizeof(record.f_name) - 1);
    memcpy(record.f_name, text, length);
    record.f_name[length] = '\0';
    record.f_routine = function;
    record.f_argnumb = argumentCount;
    record.f_reserved = -1;
    IndexRecord(g_BuiltinRegistry.the_numb);
    ++g_BuiltinRegistry.the_numb;
}

void Function_Replace(const char* name, TRoutine function) {
    if (name == nullptr) return;
    int32_t index = FindBuiltin(name);
    if (index >= 0) g_BuiltinRegistry.the_functions[index].f_routine = function;
}

int32_t Function_GetArguments(int32_t id) {
    // The larger base is tested first because extension ids also exceed the script base: 500003
    // asks for extension function 3, while 100002 answers -1.
    if (id >= EXTENSION_ID_BASE) return Extension_Function_GetArguments(id - EXTENSION_ID_BASE);
    if (id >= SCRIPT_ID_BASE) return -1;
    if (id < 0 || id >= g_BuiltinRegistry.the_numb) return kNoSuchFunctionArguments;
    return g_BuiltinRegistry.the_functions[id].f_argnumb;
}

bool Code_Function_Find(const char* name, int32_t* id) {
    *id = -1;
    if (name == nullptr || name[0] == '\0') return false;
    int32_t script = Script_Find(name);
    if (script >= 0) {
        *id = SCRIPT_ID_BASE + script;
        return true;
    }
    int32_t extension = Extension_Function_GetId(name);
    if (extension >= 0) {
        *id = EXTENSION_ID_BASE + extension;
        return true;
    }
    int32_t builtin = FindBuiltin(name);
    if (builtin < 0) return false;
    *id = builtin;
    return true;
}

void Code_Function_GET_the_function(int32_t index, const char** name, TRoutine* function,
                                    int32_t* argumentCount) {
    if (index < 0 || index >= g_BuiltinRegistry.the_numb) return;
    *name = g_BuiltinRegistry.the_functions[index].f_name;
    *function = g_BuiltinRegistry.the_functions[index].f_routine;
    *argumentCount = g_BuiltinRegistry.the_functions[index].f_argnumb;
}

void FINALIZE_Code_Function() {
    delete g_builtinRegistryFile.builtinNames;
    g_builtinRegistryFile.builtinNames = nullptr;
    MemoryManager::Free(g_BuiltinRegistry.the_functions);
    g_BuiltinRegistry.the_functions = nullptr;
    // With both counts back at 0, a later Function_Add allocates a fresh table and map.
    g_BuiltinRegistry.the_numb = 0;
    g_BuiltinRegistry.the_capacity = 0;
}
