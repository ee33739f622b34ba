// One list from which a game's records, vars table and function table are made. The game keeps
// four lists in one header, each a macro that applies its argument to every name:
//
//     #define MYGAME_GLOBALS(V) V(doom) V(ritual)                 // global variables, first
//     #define MYGAME_VARIABLES(V) V(hp) V(slot) V(x) V(alarm)     // the other variable names
//     #define MYGAME_BUILTINS(F) F(string) F(choose)              // builtins the code calls
//     #define MYGAME_CODE(S, E) S(combatsequence_init) E(oEncounter_Step_0)  // the function
//                                                                  // table, in code-entry order
//     ZV_GAME_DECLARE(MYGAME_GLOBALS, MYGAME_VARIABLES, MYGAME_BUILTINS, MYGAME_CODE)
//
// and one source file defines them and the game's entry (InitLLVM for the game itself, or any
// name for a test):
//
//     ZV_GAME_DEFINE(MYGAME_GLOBALS, MYGAME_VARIABLES, MYGAME_BUILTINS, MYGAME_CODE, InitLLVM)
//
// S(name) stands for the script `vql_Script_<name>` (record `g_Script_vql_Script_<name>`), E(name)
// for the event or creation code `vql_Object_<name>`; V(name) makes `g_VAR_<name>` (typed
// SZVBuiltinVar for a built-in variable's name), F(name) `g_FUNC_<name>`. The engine binds the
// records by name when it loads the game. Both counts the table hands over are all the game's own
// names, globals and the rest, as the game's own table gives them: the engine enters every name in
// its by-name look-up (variable_instance_exists, variable_global_get, ...) while it binds.
#pragma once

#include "runner/core/stack_trace.h"
#include "runner/core/vars_table.h"
#include "runner/interface/zv_frame.h"
#include "runner/interface/zv_vars.h"

#define ZV_GAME_NOTHING(name)
#define ZV_GAME_COUNT(name) +1

#define ZV_GAME_VAR_DECLARE(name) extern ZV_VAR_RECORD(name) g_VAR_##name;
#define ZV_GAME_FUNC_DECLARE(name) extern SZVFunc g_FUNC_##name;
#define ZV_GAME_SCRIPT_DECLARE(name)               \
    ZVRValue& vql_Script_##name(ZV_SCRIPT_PARAMS); \
    extern SZVScript g_Script_vql_Script_##name;
#define ZV_GAME_EVENT_DECLARE(name) void vql_Object_##name(ZV_EVENT_PARAMS);

// The declarations every source file of the game sees.
#define ZV_GAME_DECLARE(GLOBALS, VARIABLES, BUILTINS, CODE) \
    GLOBALS(ZV_GAME_VAR_DECLARE)                            \
    VARIABLES(ZV_GAME_VAR_DECLARE)                          \
    BUILTINS(ZV_GAME_FUNC_DECLARE)                          \
    CODE(ZV_GAME_SCRIPT_DECLARE, ZV_GAME_EVENT_DECLARE)

#define ZV_GAME_VAR_DEFINE(name) ZV_VAR_RECORD(name) g_VAR_##name = {#name, -1};
#define ZV_GAME_FUNC_DEFINE(name) SZVFunc g_FUNC_##name = {#name, -1};
#define ZV_GAME_VAR_ENTRY(name) &g_VAR_##name,
#define ZV_GAME_FUNC_ENTRY(name) &g_FUNC_##name,
#define ZV_GAME_SCRIPT_POSITION(name) vql_Script_##name,
#define ZV_GAME_EVENT_POSITION(name) vql_Object_##name,
#define ZV_GAME_SCRIPT_RECORD(name) \
    SZVScript g_Script_vql_Script_##name = {"vql_Script_" #name, 100000 + zv_game_code::vql_Script_##name};
#define ZV_GAME_SCRIPT_ENTRY(name) {"vql_Script_" #name, vql_Script_##name, &g_Script_vql_Script_##name},
#define ZV_GAME_EVENT_ENTRY(name) {"vql_Object_" #name, vql_Object_##name},

// The records, the tables and the entry that fills the vars table (in one source file).
#define ZV_GAME_DEFINE(GLOBALS, VARIABLES, BUILTINS, CODE, Entry)                         \
    GLOBALS(ZV_GAME_VAR_DEFINE)                                                           \
    VARIABLES(ZV_GAME_VAR_DEFINE)                                                         \
    BUILTINS(ZV_GAME_FUNC_DEFINE)                                                         \
    namespace zv_game_code {                                                              \
    enum : int { CODE(ZV_GAME_SCRIPT_POSITION, ZV_GAME_EVENT_POSITION) kCount };          \
    }                                                                                     \
    CODE(ZV_GAME_SCRIPT_RECORD, ZV_GAME_NOTHING)                                          \
    namespace zv_game_tables {                                                            \
    SZVVar* g_Vars[] = {GLOBALS(ZV_GAME_VAR_ENTRY) VARIABLES(ZV_GAME_VAR_ENTRY) nullptr}; \
    SZVFunc* g_Funcs[] = {BUILTINS(ZV_GAME_FUNC_ENTRY) nullptr};                          \
    SZVCodeFunc g_Code[] = {CODE(ZV_GAME_SCRIPT_ENTRY, ZV_GAME_EVENT_ENTRY){}};           \
    constexpr int kVariables = 0 GLOBALS(ZV_GAME_COUNT) VARIABLES(ZV_GAME_COUNT);         \
    }                                                                                     \
    void Entry(SLLVMVars* vars) {                                                         \
        vars->nGlobalVariables = zv_game_tables::kVariables;                              \
        vars->nInstanceVariables = zv_game_tables::kVariables;                            \
        vars->nZVCode = zv_game_code::kCount;                                             \
        vars->ppVars = zv_game_tables::g_Vars;                                            \
        vars->ppFuncs = zv_game_tables::g_Funcs;                                          \
        vars->pVQLFuncs = zv_game_tables::g_Code;                                         \
        vars->ppZVStackTrace = &SZVStackTrace::s_pStart;                                  \
    }
