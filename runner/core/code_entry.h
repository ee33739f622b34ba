// Code entries: the runtime's handle on one piece of game code (an object event, a room or
// instance creation code, a script, or a constant), bound to its compiled function in the
// vars table, and the table of code entries that rooms and instances refer to by position.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"
#include "runner/core/script_arguments.h"

class ZVObjectBase;
struct SZVCodeFunc;
struct VMBuffer;

// Kinds of a code entry (the creation flag + 1).
enum : int32_t { CODE_KIND_CODE = 1, CODE_KIND_EXPRESSION = 2, CODE_KIND_CONSTANT = 3 };

// Code flags of bytecode entries.
enum : uint32_t {
    CODE_FLAG_ARGUMENTS_OBJECT = 1u << 0,  // the code needs an arguments object
    CODE_FLAG_KEEPS_LOCALS = 1u << 1,      // the code keeps its locals (a closure captured them)
    CODE_FLAG_NO_LOCALS = 1u << 2,         // the code declares no locals: calls make no block
    CODE_FLAG_CONSTRUCTOR = 1u << 31,      // self's prototype is the entry's static struct while it runs
};

class CCode {
public:
    // A code entry for code index `index` (top bit cleared), of kind flag + 1, pushed on the
    // front of the list of all entries. With compiled code it binds to function-table entry
    // `index` of the vars table.
    CCode(int32_t index, int32_t flag);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    const char* GetText() const { return i_pText; }
    // The entry's static struct, made on first use.
    ZVObjectBase* GetStatic();

    CCode* m_pNext = nullptr;
    int32_t i_kind = 0;
    uint8_t i_compiled = 1;
    const char* i_str = "";  // debug source text, when loaded
    uint8_t i_state[64] = {};
    RValue i_value;                      // the constant of a kind-3 entry
    VMBuffer* i_pVM = nullptr;           // bytecode; null for compiled code
    VMBuffer* i_pVMDebugInfo = nullptr;  // bytecode line table
    const char* i_pText = "";
    const char* i_pName = nullptr;  // for compiled code the function-table name
    int32_t i_CodeIndex = 0;
    SZVCodeFunc* i_pFunc = nullptr;  // the function-table entry; null for bytecode
    bool i_watch = false;            // detached: the destructor leaves the list alone
    int32_t i_offset = 0;            // compiled code: 1 for the script calling form
    int32_t i_locals = 0;
    int32_t i_args = 0;
    uint32_t i_flags = 0;  // CODE_FLAG_*
    ZVObjectBase* i_pStatic = nullptr;
};

// Makes an entry at the next position (null for index -1) and answers the position.
int32_t Code_CreateEntry(int32_t codeIndex, int32_t flag);
// The entry at a position, or null.
CCode* Code_GetEntry(int32_t position);
// Deletes every entry of the table and empties it.
void Code_FreeEntries();

// Runs an entry with self and other: a compiled script in the script form with no arguments,
// other compiled code in the event form, a constant copied into result.
bool Code_Execute(ZVObjectBase* self, ZVObjectBase* other, CCode* code, RValue* result, int argc);
bool Code_Execute_Special(ZVObjectBase* self, ZVObjectBase* other, CCode* code, RValue* result, int argc);

struct CodeEntryState {
    // Whether the game runs compiled code; set from the start and never cleared.
    bool ZVC = true;
    // The global argument-relative flag, cleared while an event runs.
    bool Argument_Relative = false;
    // The code-entry table: capacity, entries in use, and the list of all entries.
    CCode** ppCodeEntries = nullptr;
    int32_t codeEntries = 0;
    int32_t codeCurrEntry = 0;
    CCode* firstCode = nullptr;
    int32_t totalCodeBlocks = 0;
};
extern CodeEntryState g_CodeEntry;
inline void Code_Main_SET_Argument_Relative(int32_t value) {
    g_CodeEntry.Argument_Relative = value == 1;
}
inline bool Code_Main_GET_Argument_Relative() {
    return g_CodeEntry.Argument_Relative;
}
