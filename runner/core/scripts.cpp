/*
 * Owns the table of scripts and answers look-ups by index, id, name, code index or compiled
 * function. An array of scripts, a parallel array of name copies and a hash map from those copies
 * to indexes are kept in step. Entries come in through Script_Set, either into slots made by
 * Script_Resize or by way of Script_Add, which appends; Compile binds an entry to its function if
 * it has none yet. Storing an entry or emptying the table also resets the script cache.
 */
#include "runner/core/scripts.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "runner/core/code_entry.h"
#include "runner/core/function_calls.h"
#include "runner/core/ref_string.h"
#include "runner/core/vars_table.h"
#include "runner/platform/console.h"
#include "runner/platform/hash_map.h"

ScriptsState g_Scripts;

namespace {
using NameIndex = CHashMap<const char*, int, 7>;

struct ScriptsFileState {
    int32_t scriptCapacity = 0;
    // Name -> index of the last entry of that name; the keys are the table's name copies. Name
    // look-ups bind every function record of the game at load, so they must not walk the table.
    NameIndex* scriptNames = nullptr;
};
ScriptsFileState g_scriptsFile;

constexpr size_t kScriptPrefixLength = sizeof(kScriptNamePrefix) - 1;

// The map borrows the table's name copy as its key, so the name must be stored before this runs.
// An entry without a name gets no key and cannot be found by name.
void IndexName(int32_t index) {
    if (g_Scripts.Script_Main_names[index] == nullptr) return;
    if (g_scriptsFile.scriptNames == nullptr) g_scriptsFile.scriptNames = new NameIndex();
    g_scriptsFile.scriptNames->Insert(g_Scripts.Script_Main_names[index], index);
}

// The new arrays start zeroed, so slots past the last entry read as empty. Only pointers move:
// scripts and name copies keep their addresses, and the map's keys stay valid.
void Grow(int32_t capacity) {
    auto** items = new CScript*[capacity]();
    auto** names = new char*[capacity]();
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        items[i] = g_Scripts.Script_Main_items[i];
        names[i] = g_Scripts.Script_Main_names[i];
    }
    delete[] g_Scripts.Script_Main_items;
    delete[] g_Scripts.Script_Main_names;
    g_Scripts.Script_Main_items = items;
    g_Scripts.Script_Main_names = names;
    g_scriptsFile.scriptCapacity = capacity;
}

// Deleting a script also destroys its code object, but not the function-table entry it points to.
// With the capacity back at 0, the next Script_Add starts again from 16 slots.
void DestroyTable() {
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        delete g_Scripts.Script_Main_items[i];
        ZVStrFree(g_Scripts.Script_Main_names[i]);
    }
    delete[] g_Scripts.Script_Main_items;
    delete[] g_Scripts.Script_Main_names;
    g_Scripts.Script_Main_items = nullptr;
    g_Scripts.Script_Main_names = nullptr;
    g_Scripts.Script_Main_number = 0;
    g_scriptsFile.scriptCapacity = 0;
    delete g_scriptsFile.scriptNames;
    g_scriptsFile.scriptNames = nullptr;
    ZVVQL_ResetScriptCache();  // the cache is sized by the script count
}

void DestroyGlobalScripts() {
    for (int32_t i = 0; i < g_Scripts.numGlobalScripts; ++i) delete g_Scripts.ppGlobalScripts[i];
    delete[] g_Scripts.ppGlobalScripts;
    g_Scripts.ppGlobalScripts = nullptr;
    g_Scripts.numGlobalScripts = 0;
}
}  // namespace

CScript::~CScript() {
    delete s_code;
}

// Leaves s_index alone; Script_Set fills it in once the script has its slot.
void CScript::LoadFromChunk(const char* name, uint32_t codeIndex) {
    delete s_code;
    s_code = nullptr;
    s_pFunc = nullptr;
    s_pStaticObject = nullptr;
    s_name = name;
    s_codeIndex = codeIndex;
}

bool CScript::Compile(char* error, int errorSize) {
    if (s_pFunc != nullptr) return true;  // added with its function (Script_Add)
    // The constructor bit is masked off, so a code index word of 0x80000007 selects entry 7. The
    // result cannot be negative, which is why only the upper bound is tested.
    int32_t index = CodeIndex();
    if (g_VarsTable.LLVMVars == nullptr || g_VarsTable.LLVMVars->pVQLFuncs == nullptr ||
        index >= g_VarsTable.LLVMVars->nZVCode) {
        snprintf(error, static_cast<size_t>(errorSize),
                 "code index %d names no compiled function (the game has %d)", index,
                 g_VarsTable.LLVMVars != nullptr ? g_VarsTable.LLVMVars->nZVCode : 0);
        return false;
    }
    // Points into the vars table and is not owned, so that table has to outlive the binding.
    s_pFunc = &g_VarsTable.LLVMVars->pVQLFuncs[index];
    return true;
}

CScript* Script_Data(int32_t index) {
    if (index < 0 || index >= g_Scripts.Script_Main_number) return nullptr;
    return g_Scripts.Script_Main_items[index];
}

int32_t Script_Number() {
    return g_Scripts.Script_Main_number;
}

int32_t Script_Find(const char* name) {
    if (name == nullptr || g_scriptsFile.scriptNames == nullptr) return -1;
    NameIndex::Element* element = g_scriptsFile.scriptNames->FindElement(name);
    return element != nullptr ? element->v : -1;
}

// When both spellings exist the higher index wins: "move" at 3 and "vql_Script_move" at 12 give
// 100012.
int32_t Script_Find_Id(const char* name) {
    if (name == nullptr) return -1;
    int32_t index = Script_Find(name);
    int32_t withPrefix = Script_Find((std::string(kScriptNamePrefix) + name).c_str());
    if (withPrefix > index) index = withPrefix;
    return index >= 0 ? 100000 + index : -1;
}

bool Script_Exists(int32_t id) {
    if (id >= 100000) id -= 100000;
    return Script_Data(id) != nullptr;
}

// Takes an id or a bare index: 100012 and 12 both name entry 12. The result points into the
// table's own copy, so it lasts only until that entry is replaced or the table emptied.
const char* Script_Id_Name(int32_t id) {
    if (id >= 100000) id -= 100000;
    if (Script_Data(id) == nullptr || g_Scripts.Script_Main_names[id] == nullptr) return kUndefinedScriptName;
    const char* name = g_Scripts.Script_Main_names[id];
    return strncmp(name, kScriptNamePrefix, kScriptPrefixLength) == 0 ? name + kScriptPrefixLength : name;
}

// Walks the table and answers the first match, and only sees scripts that have a code object; one
// bound just to a compiled function is passed over.
CScript* Script_FindCompileIndex(int32_t codeIndex) {
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        CScript* script = g_Scripts.Script_Main_items[i];
        if (script != nullptr && script->s_code != nullptr && script->s_code->i_CodeIndex == codeIndex)
            return script;
    }
    return nullptr;
}

CScript* Script_FindCallZVC(PFUNC_ZVC_SCRIPT function) {
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        CScript* script = g_Scripts.Script_Main_items[i];
        if (script != nullptr && script->s_pFunc != nullptr && script->s_pFunc->pScriptFunc == function)
            return script;
    }
    return nullptr;
}

void Script_Resize(int32_t count) {
    DestroyTable();
    if (count <= 0) return;
    Grow(count);
    // Set after Grow, which copies as many old entries as this count says; at that point there are
    // none.
    g_Scripts.Script_Main_number = count;
}

// Takes ownership of the script, even when the index is out of range, where it is deleted at once.
// A null script empties the slot.
void Script_Set(int32_t index, CScript* script) {
    if (index < 0 || index >= g_Scripts.Script_Main_number) {
        delete script;
        return;
    }
    delete g_Scripts.Script_Main_items[index];
    ZVStrFree(g_Scripts.Script_Main_names[index]);
    g_Scripts.Script_Main_items[index] = script;
    g_Scripts.Script_Main_names[index] =
        script != nullptr && script->s_name != nullptr ? ZVStrDup(script->s_name) : nullptr;
    // Joins the slot number with the constructor bit of the code index: slot 5 of a constructor
    // becomes 0x80000005.
    if (script != nullptr)
        script->s_index = static_cast<uint32_t>(index) | (script->s_codeIndex & SCRIPT_INDEX_FLAG);
    IndexName(index);
    ZVVQL_ResetScriptCache();
}

int32_t Script_Add(SZVCodeFunc* function, CCode* code, uint32_t flags) {
    // Capacity doubles from 16 to 32, 64 and so on; after Script_Resize(300) the first append
    // makes it 600.
    if (g_Scripts.Script_Main_number == g_scriptsFile.scriptCapacity)
        Grow(g_scriptsFile.scriptCapacity == 0 ? 16 : g_scriptsFile.scriptCapacity * 2);
    // The count must rise first, since Script_Set deletes a script whose index lies outside the
    // table.
    int32_t index = g_Scripts.Script_Main_number++;
    auto* script = new CScript;
    // Only the constructor bit of the flags is kept, so CodeIndex() is 0 for such a script. Its
    // function is set directly below, after this call has cleared the field.
    script->LoadFromChunk(function != nullptr ? function->pName : nullptr, flags & SCRIPT_INDEX_FLAG);
    script->s_pFunc = function;
    script->s_code = code;
    Script_Set(index, script);
    return index;
}

// The global scripts are left as they are; only Script_Free and Script_Unload destroy them.
void Script_Init() {
    if (g_Scripts.Script_Main_items != nullptr)
        rel_csol->Output("Script_Init called with Script_Main_number %d\n", g_Scripts.Script_Main_number);
    DestroyTable();
}

void Script_Free() {
    rel_csol->Output("Script_Free called with %d and global %d\n", g_Scripts.Script_Main_number,
                     g_Scripts.numGlobalScripts);
    DestroyTable();
    DestroyGlobalScripts();
}

void Script_Unload() {
    DestroyTable();
    DestroyGlobalScripts();
}

void FINALIZE_Script_Main() {
    Script_Free();
}
