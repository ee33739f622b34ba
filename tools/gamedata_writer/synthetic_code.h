// The compiled-game part of the synthetic game: the bytecode chunks (code entries, variables,
// functions), the scripts, the global and game-end script lists, the options and the language
// tables. The names follow a fixed scheme so that a benchmark or test can build the matching
// vars table of a compiled game:
//   - function-table entry 2k is "vql_GlobalScript_script_<k>" and 2k + 1 "vql_Script_script_<k>"
//     for the first SyntheticScriptCount scripts; the rest are object events
//     "vql_Object_object_<o>_Step_0";
//   - variable i is "variable_<i>";
//   - builtin j (what the bytecode calls) is "builtin_<j>".
#pragma once

#include <string>

#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/synthetic_game.h"

namespace gamedata {

// Builtins the synthetic bytecode calls.
constexpr int kSyntheticBuiltins = 200;

int SyntheticScriptCount(const SyntheticGameSize& size);
std::string SyntheticFunctionName(const SyntheticGameSize& size, int entry);
std::string SyntheticVariableName(int variable);
std::string SyntheticBuiltinName(int builtin);

// Adds the chunks; `version` is the header's format version (15 and later: the newer layouts).
void WriteSyntheticCode(GameDataWriter& writer, const SyntheticGameSize& size, int version);

}  // namespace gamedata
