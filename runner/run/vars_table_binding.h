// The binding of the vars table: the game's variable, builtin and script records receive the
// engine's ids by name, in two halves around the load pass's chunk walk. The first half
// registers the leading global-variable names (before any chunk, so that every reader sees
// their slots); the second, once the scripts are known, records every variable name for its
// slot and binds the builtin and script records.
#pragma once

#include <cstdint>

// The engine's variable counts, g_nGlobalVariables (runner/core/global_variables.h) and
// g_nInstanceVariables (the slot count of a new struct), are set by the variable chunk and by the
// vars table.
#include "runner/core/global_variables.h"

// First half: takes the counts from the vars table, re-creates the name tables for them and
// registers the first global-count variable records in order. Nothing without a vars table.
void VarsTable_BindGlobals();
// Second half: the variable-name table by slot, every variable record's id, every builtin
// record's index and the script records of the function table. False (with a recorded load
// failure) for a broken vars table: a variable slot beyond its instance count.
bool VarsTable_Bind();
// Forgets the variable names and counts the load registered.
void VarsTable_Unbind();
