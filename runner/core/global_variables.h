// The game's global variables, the variables of the global struct (g_GlobalObjects.global):
// reads and writes by slot, the scope chain that interpreted code searches, the table of declared
// globals, and the saved form of all globals inside a game-state save.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class IBuffer;
class ZVObjectBase;

struct GlobalVariablesState {
    // The number of the game's global variables (set from the game data).
    int32_t globalVariables = 0;
    // The innermost scope object; each scope links to the next outer one through its m_pFreePrev (a
    // live object's free-list link), the global struct being the outermost. Set with the global struct.
    ZVObjectBase* scopeHead = nullptr;
};
extern GlobalVariablesState g_GlobalVariables;

// The declared flags: one byte per global variable number, entry k for variable id 100000 + k.
struct GlobalDeclarations {
    uint8_t* flags = nullptr;
    int32_t length = 0;
};
extern GlobalDeclarations g_GlobalDeclarations;

constexpr int32_t kGlobalDeclarationEntries = 10000;

// (Re)creates the declared-flag table: 10000 entries, all 0.
void Variable_Global_Init();
// Frees the declared-flag table.
void Variable_Global_Free();
// The table entry of a variable id of 100000 and above inside the table; false otherwise.
bool Variable_Global_Declared(int32_t slot);

// The global struct's cell for the slot (made unset when missing) read with GET_RValue; with
// forWrite a cell that holds no array first becomes a new empty one. An unset result whose name
// is a script's, an extension function's or a builtin's becomes a method value calling it. False
// when there is no global struct or it has no variables.
bool Variable_Global_GetVar(int32_t slot, int32_t arrayIndex, RValue* out, bool forWrite = false,
                            bool grow = false);
// Stores into the global struct's cell (the struct named as the holder). The cell keeps its
// property flags; a cell that was unset gets flags 7.
void Variable_Global_SetVar(int32_t slot, int32_t arrayIndex, RValue* value);

// The scope chain, from the head outwards; objects without variables are passed over.
// Reads the first object whose cell holds a set value (an accessor there is read through its
// getter); the result stays unset when none does.
bool Variable_Scope_GetVar(int32_t slot, int32_t arrayIndex, RValue* out, bool forWrite = false,
                           bool grow = false);
// Writes the first object whose cell holds a set value, else the head's cell; an accessor cell
// takes the value through its setter.
void Variable_Scope_SetVar(int32_t slot, int32_t arrayIndex, RValue* value);
// Unsets the variable in the first object that holds it: false when its cell is not
// configurable (flag 0x2); true otherwise, and when no object holds it.
bool Variable_Scope_DeleteVar(int32_t slot, int32_t arrayIndex);

// The saved form (data floor, with the buffers): the global count as s32, that many values in
// the binary value form, the declared table's length as s32 and its entries as s32. Position k
// of the saved values is the k-th name of the global-name list (or id 100000 + k without one).
void Variable_Global_Serialise(IBuffer* buffer);
// Reads the saved form back. A count other than the game's raises "Save game format has changed";
// a damaged or short form (a bad value, a declared length that the bytes left cannot hold or the
// table limit exceeds) fails with a console line. Nothing changes unless the whole form is good;
// with apply false the form is only read and checked.
bool Variable_Global_DeSerialise(IBuffer* buffer, bool apply = true);
// The variable id of position k of the saved form.
int32_t Variable_Global_SavedSlot(int32_t position);
