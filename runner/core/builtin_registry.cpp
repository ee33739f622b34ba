#include "runner/core/builtin_registry.h"

#include <cstring>

#include "runner/core/extension_functions.h"
#include "runner/core/scripts.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/memory_manager.h"

RFunction* the_functions = nullptr;
int32_t the_numb = 0;
int32_t the_capacity = 0;
RFunction* g_pFunction = nullptr;

namespace {
// Name -> index of the first record of that name, so that binding a game's thousands of names
// does not walk the table for each. The keys are the records' own name fields: the index is
// rebuilt when the table moves as it grows.
using NameIndex = CHashMap<const char*, int32_t, 10>;
NameIndex* g_builtinNames = nullptr;

void IndexRecord(int32_t index) {
    const char* name = the_functions[index].f_name;
    if (g_builtinNames->FindElement(name) == nullptr) g_builtinNames->Insert(name, index);
}

void RebuildNameIndex() {
    delete g_builtinNames;
    g_builtinNames = new NameIndex();
    for (int32_t i = 0; i < the_numb; ++i) IndexRecord(i);
}

// The index of the first record named exactly `name`, or -1.
int32_t FindBuiltin(const char* name) {
    if (g_builtinNames == nullptr) return -1;
    const NameIndex::Element* element = g_builtinNames->FindElement(name);
    return element != nullptr ? element->v : -1;
}
}  // namespace

void Function_Add(const char* name, TRoutine function, int32_t argumentCount, bool) {
    if (the_numb >= the_capacity) {
        int32_t capacity = the_capacity + kFunctionTableGrowth;
        void* grown = MemoryManager::ReAlloc(the_functions, sizeof(RFunction) * static_cast<size_t>(capacity),
                                             __FILE__, __LINE__);
        if (grown == nullptr) return;  // the memory manager has reported the failure
        the_functions = static_cast<RFunction*>(grown);
        the_capacity = capacity;
        RebuildNameIndex();
    }
    RFunction& record = the_functions[the_numb];
    const char* text = name ? name : "";
    size_t length = strnlen(text, sizeof(record.f_name) - 1);
    memcpy(record.f_name, text, length);
    record.f_name[length] = '\0';
    record.f_routine = function;
    record.f_argnumb = argumentCount;
    record.f_reserved = -1;
    IndexRecord(the_numb);
    ++the_numb;
}

void Function_Replace(const char* name, TRoutine function) {
    if (name == nullptr) return;
    int32_t index = FindBuiltin(name);
    if (index >= 0) the_functions[index].f_routine = function;
}

int32_t Function_GetArguments(int32_t id) {
    if (id >= EXTENSION_ID_BASE) return Extension_Function_GetArguments(id - EXTENSION_ID_BASE);
    if (id >= SCRIPT_ID_BASE) return -1;
    if (id < 0 || id >= the_numb) return kNoSuchFunctionArguments;
    return the_functions[id].f_argnumb;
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
    if (index < 0 || index >= the_numb) return;
    *name = the_functions[index].f_name;
    *function = the_functions[index].f_routine;
    *argumentCount = the_functions[index].f_argnumb;
}

void FINALIZE_Code_Function() {
    delete g_builtinNames;
    g_builtinNames = nullptr;
    MemoryManager::Free(the_functions);
    the_functions = nullptr;
    the_numb = 0;
    the_capacity = 0;
}
