/*
 * Keeps the growable table of script records that lookups by index and by name read. Adding or
 * freeing scripts also resets the script call cache, which must not outlive a change in the
 * table's size.
 */
#include "runner/run/scripts.h"

#include <cstring>

#include "runner/core/function_calls.h"
#include "runner/run/vars_table.h"

int32_t Script_Main_number = 0;
CScript** Script_Main_items = nullptr;

namespace {
int32_t g_scriptCapacity = 0;
}

CScript* Script_Data(int32_t index) {
    if (index < 0 || index >= Script_Main_number) return nullptr;
    return Script_Main_items[index];
}

int32_t Script_Find(const char* name) {
    if (name == nullptr) return -1;
    // Searching backwards makes the latest of several equal names win.
    for (int32_t i = Script_Main_number - 1; i >= 0; --i) {
        const CScript* script = Script_Main_items[i];
        if (script != nullptr && script->s_name != nullptr && strcmp(script->s_name, name) == 0) return i;
    }
    return -1;
}

int32_t Script_Number() {
    return Script_Main_number;
}

int32_t Script_Add(SZVCodeFunc* function, CCode* code, uint32_t flags) {
    if (Script_Main_number == g_scriptCapacity) {
        // Capacity goes 16, 32, 64 and so on. Only the pointer array moves: CScript pointers stay
        // valid, while a kept copy of Script_Main_items does not.
        int32_t capacity = g_scriptCapacity == 0 ? 16 : g_scriptCapacity * 2;
        CScript** grown = new CScript*[capacity]();
        for (int32_t i = 0; i < Script_Main_number; ++i) grown[i] = Script_Main_items[i];
        delete[] Script_Main_items;
        Script_Main_items = grown;
        g_scriptCapacity = capacity;
    }
    int32_t index = Script_Main_number++;
    CScript* script = new CScript;
    script->s_name = function ? function->pName : nullptr;
    script->s_pFunc = function;
    script->s_code = code;
    script->s_index = static_cast<uint32_t>(index) | flags;
    Script_Main_items[index] = script;
    ZVVQL_ResetScriptCache();  // the cache is sized by the script count
    return index;
}

void Script_Free() {
    // Only the records go; function entries, code and names are not deleted with them.
    for (int32_t i = 0; i < Script_Main_number; ++i) delete Script_Main_items[i];
    delete[] Script_Main_items;
    Script_Main_items = nullptr;
    Script_Main_number = 0;
    // With capacity zero the next Script_Add allocates a new array.
    g_scriptCapacity = 0;
    ZVVQL_ResetScriptCache();
}
