/*
 * Makes the game's scripts runnable and calls them by index. Script_Prepare compiles each script,
 * then builds a fresh table of global-script code objects and runs them in order; it must succeed
 * before Script_Perform finds compiled functions. Script_Perform publishes the caller's values in
 * g_ScriptArguments for the length of one call, and SavedArguments puts the previous ones back, so
 * nested calls unwind cleanly.
 */
#include "runner/run/script_run.h"

#include <vector>

#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_chunks.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"

namespace {
constexpr int kCompileErrorSize = 512;

// Restores the argument globals when a call ends, also when a script exception passes.
class SavedArguments {
public:
    // Only the pointer and the count are kept, not the values, so the outer call's array has to
    // outlive the inner call.
    SavedArguments() : m_arguments(g_ScriptArguments.values), m_count(g_ScriptArguments.count) {}
    ~SavedArguments() {
        g_ScriptArguments.values = m_arguments;
        g_ScriptArguments.count = m_count;
    }
    SavedArguments(const SavedArguments&) = delete;
    SavedArguments& operator=(const SavedArguments&) = delete;

private:
    RValue* m_arguments;
    int32_t m_count;
};
}  // namespace

bool Script_Prepare() {
    GetMethodPrototype();
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        CScript* script = g_Scripts.Script_Main_items[i];
        if (script == nullptr) continue;
        char error[kCompileErrorSize];
        if (!script->Compile(error, sizeof(error))) {
            ZVError(kScriptCompileError, script->s_name != nullptr ? script->s_name : "", error);
            return false;
        }
    }
    // Code objects of an earlier preparation go first.
    for (int32_t i = 0; i < g_Scripts.numGlobalScripts; ++i) delete g_Scripts.ppGlobalScripts[i];
    delete[] g_Scripts.ppGlobalScripts;
    // The old count drives the delete loop above, so it may be replaced only now.
    g_Scripts.numGlobalScripts = g_GlobalScriptList.count;
    g_Scripts.ppGlobalScripts =
        g_Scripts.numGlobalScripts > 0 ? new CCode*[g_Scripts.numGlobalScripts]() : nullptr;
    for (int32_t i = 0; i < g_Scripts.numGlobalScripts && g_RunnerState.newRoom != ROOM_ENDGAME; ++i) {
        auto* code = new CCode(static_cast<int32_t>(g_GlobalScriptList.indices[i]), 0);
        // Stored before it runs, so the table owns the object even if the script throws. Entries
        // skipped by a game end stay null, which a later delete accepts.
        g_Scripts.ppGlobalScripts[i] = code;
        ZVRValue result;
        Code_Execute(g_GlobalObjects.global, g_GlobalObjects.global, code, &result, 0);
    }
    return true;
}

bool Script_Perform(int32_t index, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* result,
                    RValue* args) {
    // Index 100003 becomes 3; an index below 100000 is used as it is.
    if (index >= 100000) index -= 100000;
    CScript* script = Script_Data(index);
    if (script == nullptr) return false;
    SavedArguments saved;
    if (argc < 0 || args == nullptr) argc = 0;
    // Scripts are compiled: one without a compiled function has nothing to run.
    if (script->s_pFunc == nullptr || script->s_pFunc->pScriptFunc == nullptr) return true;
    g_ScriptArguments.values = argc > 0 ? args : nullptr;
    g_ScriptArguments.count = argc;
    std::vector<ZVRValue*> pointers(static_cast<size_t>(argc));
    // The pointers refer to the caller's own elements, so what the script writes to an argument
    // lands in `args`.
    for (int i = 0; i < argc; ++i) pointers[i] = static_cast<ZVRValue*>(&args[i]);
    script->s_pFunc->pScriptFunc(self, other, static_cast<ZVRValue&>(*result), argc, pointers.data());
    return true;
}
