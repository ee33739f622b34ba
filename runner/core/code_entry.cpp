/*
 * Creates code entries, binds them to compiled functions and runs them. The constructor links each
 * entry into a global list, newest first, and looks up its function; a separate growing table
 * gives entries made through Code_CreateEntry a fixed position. Both execute calls share one
 * routine, which picks the calling form from what the constructor stored. Deleting an entry takes
 * it off the list, so freeing the table shortens the list too.
 */
#include "runner/core/code_entry.h"

#include "runner/core/errors.h"
#include "runner/core/profiler.h"
#include "runner/core/ref_string.h"
#include "runner/core/statics.h"
#include "runner/core/vars_table.h"
#include "runner/core/vm_buffer.h"
#include "runner/core/vm_exec.h"
#include "runner/core/zv_rvalue.h"

CodeEntryState g_CodeEntry;
ScriptArgumentsState g_ScriptArguments;

namespace {

constexpr uint32_t kIndexFlag = 0x80000000u;

bool ExecuteIt(ZVObjectBase* self, ZVObjectBase* other, CCode* code, RValue* result) {
    // Cleared even when there is no entry to run, so an error flag from an earlier run does not
    // outlast this call. The result is false only for a null entry; an entry with nothing to run
    // still answers true.
    g_Errors.Code_Error_Occured = false;
    if (code == nullptr) return false;
    ProfileScope profiled(TYPE_SCRIPT, code->i_CodeIndex);
    if (code->i_kind == CODE_KIND_CODE || code->i_kind == CODE_KIND_EXPRESSION) {
        if (code->i_pFunc != nullptr) {
            // The two forms have different signatures: the script form receives the result cell,
            // the event form only self and other, so result stays untouched there.
            if (code->i_offset == 1) {
                if (code->i_pFunc->pScriptFunc != nullptr)
                    code->i_pFunc->pScriptFunc(self, other, static_cast<ZVRValue&>(*result), 0, nullptr);
            } else if (code->i_pFunc->pEventFunc != nullptr) {
                code->i_pFunc->pEventFunc(self, other);
            }
        }
        // Bytecode runs only when no compiled function was bound, so an entry never runs both
        // ways. It gets the current script arguments, unlike the compiled script form above, which
        // gets none.
        if (code->i_pFunc == nullptr && code->i_pVM != nullptr && code->i_pVM->m_size > 0 &&
            g_VMHooks.exec != nullptr)
            g_VMHooks.exec(code, self, other, result, nullptr, g_ScriptArguments.count,
                           g_ScriptArguments.values);
    } else if (code->i_kind == CODE_KIND_CONSTANT) {
        COPY_RValue(result, &code->i_value);
    }
    return true;
}

}  // namespace

CCode::CCode(int32_t index, int32_t flag) {
    i_value.val64 = 0;
    i_value.flags = 0;
    i_value.kind = VALUE_UNSET;
    // The top bit of the index is a flag, not part of the number: 0x80000005 gives code index 5
    // and i_flags 0x80000000, which is CODE_FLAG_CONSTRUCTOR.
    i_CodeIndex = static_cast<int32_t>(static_cast<uint32_t>(index) & ~kIndexFlag);
    i_flags = static_cast<uint32_t>(index) & kIndexFlag;
    // An index at or past nZVCode stays unbound: i_pFunc remains null and i_offset 0.
    if (g_CodeEntry.ZVC && g_VarsTable.LLVMVars != nullptr && g_VarsTable.LLVMVars->pVQLFuncs != nullptr &&
        i_CodeIndex < g_VarsTable.LLVMVars->nZVCode) {
        i_pFunc = &g_VarsTable.LLVMVars->pVQLFuncs[i_CodeIndex];
        i_pName = i_pFunc->pName;
        i_offset = ZVIsScriptFunctionName(i_pName) ? 1 : 0;
    }
    i_kind = flag + 1;
    m_pNext = g_CodeEntry.firstCode;
    g_CodeEntry.firstCode = this;
    ++g_CodeEntry.totalCodeBlocks;
}

CCode::~CCode() {
    if (!i_watch) {
        // Walking the links rather than the entries lets the first entry be removed like any
        // other. The count drops only if the entry is found.
        for (CCode** link = &g_CodeEntry.firstCode; *link != nullptr; link = &(*link)->m_pNext) {
            if (*link == this) {
                *link = m_pNext;
                --g_CodeEntry.totalCodeBlocks;
                break;
            }
        }
    }
    FREE_RValue(&i_value);
    delete i_pVM;
    delete i_pVMDebugInfo;
}

ZVObjectBase* CCode::GetStatic() {
    if (i_pStatic == nullptr) i_pStatic = Code_CreateStatic();
    return i_pStatic;
}

int32_t Code_CreateEntry(int32_t codeIndex, int32_t flag) {
    if (g_CodeEntry.codeCurrEntry >= g_CodeEntry.codeEntries) {
        // The first allocation is sized by the game's code count; later ones grow by half, rounded
        // up: 100 becomes 150 and 5 becomes 8.
        int32_t capacity =
            g_CodeEntry.codeEntries == 0 ? g_VarsTable.ZVCode : (3 * g_CodeEntry.codeEntries + 1) / 2;
        if (capacity <= g_CodeEntry.codeCurrEntry)
            capacity = g_CodeEntry.codeCurrEntry + 1;  // no game data counted yet
        g_CodeEntry.ppCodeEntries = static_cast<CCode**>(
            ZVRealloc(g_CodeEntry.ppCodeEntries, sizeof(CCode*) * static_cast<size_t>(capacity)));
        g_CodeEntry.codeEntries = capacity;
    }
    int32_t position = g_CodeEntry.codeCurrEntry++;
    // Index -1 still uses up a position, so the positions of later entries keep their numbering.
    g_CodeEntry.ppCodeEntries[position] = codeIndex != -1 ? new CCode(codeIndex, flag) : nullptr;
    return position;
}

CCode* Code_GetEntry(int32_t position) {
    if (position < 0 || position >= g_CodeEntry.codeCurrEntry) return nullptr;
    return g_CodeEntry.ppCodeEntries[position];
}

void Code_FreeEntries() {
    for (int32_t i = 0; i < g_CodeEntry.codeCurrEntry; ++i) delete g_CodeEntry.ppCodeEntries[i];
    ZVFree(g_CodeEntry.ppCodeEntries);
    g_CodeEntry.ppCodeEntries = nullptr;
    g_CodeEntry.codeEntries = 0;
    g_CodeEntry.codeCurrEntry = 0;
}

bool Code_Execute(ZVObjectBase* self, ZVObjectBase* other, CCode* code, RValue* result, int) {
    return ExecuteIt(self, other, code, result);
}

bool Code_Execute_Special(ZVObjectBase* self, ZVObjectBase* other, CCode* code, RValue* result, int) {
    return ExecuteIt(self, other, code, result);
}

// These three accessors answer null when the frame has no code entry.
VMBuffer* VMExec::LineInfo() const {
    return pCCode != nullptr ? pCCode->i_pVMDebugInfo : nullptr;
}
const char* VMExec::Source() const {
    return pCCode != nullptr ? pCCode->i_str : nullptr;
}
const char* VMExec::Name() const {
    return pCCode != nullptr ? pCCode->i_pName : nullptr;
}
