// The game's records, its vars table and its function table, made from the one list that the
// build merges from the subsystems' lists (game_tables.gen.h), and the game's entry InitLLVM.
#include "game/game.h"
#include "game/tables/game_tables.gen.h"
#include "game/tables/variable_tail_list.h"

// Records: variables unbound (-1; a built-in variable's name typed SZVBuiltinVar), builtins
// unbound (0); an internal builtin's name is framed by "@@".
#define ZVG_DEFINE_V(name) ZV_VAR_RECORD(name) g_VAR_##name = {#name, -1};
#define ZVG_DEFINE_F(name) SZVFunc g_FUNC_##name = {#name, 0};
#define ZVG_DEFINE_I(name) SZVFunc g_FUNC_internal_##name = {"@@" #name "@@", 0};
ZV_GAME_OWN_VARIABLES(ZVG_DEFINE_V)
ZV_GAME_TAIL_VARIABLES(ZVG_DEFINE_V)
ZV_GAME_BUILTINS(ZVG_DEFINE_F, ZVG_DEFINE_I)

// The functions of the table.
#define ZVG_FN_G(name) ZVRValue& vql_GlobalScript_##name(ZV_SCRIPT_PARAMS);
#define ZVG_FN_S(name) ZVRValue& vql_Script_##name(ZV_SCRIPT_PARAMS);
#define ZVG_FN_R(name) void vql_Room_##name##_Create(ZV_EVENT_PARAMS);
#define ZVG_FN_C(name) void vql_RoomCC_##name##_Create(ZV_EVENT_PARAMS);
#define ZVG_FN_E(name) void vql_Object_##name(ZV_EVENT_PARAMS);
#define ZVG_NONE(position)
ZV_GAME_CODE(ZVG_FN_G, ZVG_FN_S, ZVG_FN_R, ZVG_FN_C, ZVG_FN_E, ZVG_FN_S, ZVG_NONE)

namespace {
// What a reserved entry runs: nothing. No data file refers to one (the data tool gives reserved
// entries no role), so it is only ever reached by a code index made by hand.
void vql_Reserved(ZVObjectBase*, ZVObjectBase*) {}
}  // namespace

namespace {
// Positions in the function table.
#define ZVG_POS_G(name) kG_##name,
#define ZVG_POS_S(name) kS_##name,
#define ZVG_POS_R(name) kR_##name,
#define ZVG_POS_C(name) kC_##name,
#define ZVG_POS_E(name) kE_##name,
#define ZVG_POS_X(position) kX_##position,
enum : int32_t {
    ZV_GAME_CODE(ZVG_POS_G, ZVG_POS_S, ZVG_POS_R, ZVG_POS_C, ZVG_POS_E, ZVG_POS_S, ZVG_POS_X) kHook0,
    kHook1,
    kHook2,
    kCodeCount
};

// Each entry's name, shared by the entry and its script record.
#define ZVG_NAME_G(name) constexpr char kName_G_##name[] = "vql_GlobalScript_" #name;
#define ZVG_NAME_S(name) constexpr char kName_S_##name[] = "vql_Script_" #name;
#define ZVG_NAME_R(name) constexpr char kName_R_##name[] = "vql_Room_" #name "_Create";
#define ZVG_NAME_C(name) constexpr char kName_C_##name[] = "vql_RoomCC_" #name "_Create";
#define ZVG_NAME_E(name) constexpr char kName_E_##name[] = "vql_Object_" #name;
#define ZVG_NAME_X(position) constexpr char kName_X_##position[] = "vql_Reserved_" #position;
ZV_GAME_CODE(ZVG_NAME_G, ZVG_NAME_S, ZVG_NAME_R, ZVG_NAME_C, ZVG_NAME_E, ZVG_NAME_S, ZVG_NAME_X)
}  // namespace

// Script records: one per entry but the three hooks, starting at 100000 + the entry's position.
#define ZVG_RECORD_G(name) SZVScript g_Script_vql_GlobalScript_##name = {kName_G_##name, 100000 + kG_##name};
#define ZVG_RECORD_S(name) SZVScript g_Script_vql_Script_##name = {kName_S_##name, 100000 + kS_##name};
#define ZVG_RECORD_R(name) SZVScript g_Script_vql_Room_##name##_Create = {kName_R_##name, 100000 + kR_##name};
#define ZVG_RECORD_C(name) \
    SZVScript g_Script_vql_RoomCC_##name##_Create = {kName_C_##name, 100000 + kC_##name};
#define ZVG_RECORD_E(name) SZVScript g_Script_vql_Object_##name = {kName_E_##name, 100000 + kE_##name};
#define ZVG_RECORD_X(position) \
    SZVScript g_Script_vql_Reserved_##position = {kName_X_##position, 100000 + kX_##position};
ZV_GAME_CODE(ZVG_RECORD_G, ZVG_RECORD_S, ZVG_RECORD_R, ZVG_RECORD_C, ZVG_RECORD_E, ZVG_RECORD_S, ZVG_RECORD_X)

// A script file's definition function: defines the global (on self) through which the game calls
// the file's script, a method value bound to self.
#define ZVG_DEFINITION(name)                                           \
    ZVRValue& vql_GlobalScript_##name(ZV_SCRIPT_PARAMS) {              \
        ZV_SCRIPT(0);                                                  \
        result = ZVRValue();                                           \
        ZVVar(self, g_VAR_##name) = ZVMethod(self, vql_Script_##name); \
        return result;                                                 \
    }
#define ZVG_NO_DEFINITION(name)
ZV_GAME_CODE(ZVG_DEFINITION, ZVG_NO_DEFINITION, ZVG_NO_DEFINITION, ZVG_NO_DEFINITION, ZVG_NO_DEFINITION,
             ZVG_NO_DEFINITION, ZVG_NO_DEFINITION)

namespace game_tables {
#define ZVG_VAR_ENTRY(name) &g_VAR_##name,
#define ZVG_FUNC_ENTRY(name) &g_FUNC_##name,
#define ZVG_INTERNAL_ENTRY(name) &g_FUNC_internal_##name,
SZVVar* g_Vars[] = {ZV_GAME_OWN_VARIABLES(ZVG_VAR_ENTRY) ZV_GAME_TAIL_VARIABLES(ZVG_VAR_ENTRY) nullptr};
SZVFunc* g_Funcs[] = {ZV_GAME_BUILTINS(ZVG_FUNC_ENTRY, ZVG_INTERNAL_ENTRY) nullptr};

#define ZVG_ENTRY_G(name) {kName_G_##name, vql_GlobalScript_##name, &g_Script_vql_GlobalScript_##name},
#define ZVG_ENTRY_S(name) {kName_S_##name, vql_Script_##name, &g_Script_vql_Script_##name},
#define ZVG_ENTRY_R(name) {kName_R_##name, vql_Room_##name##_Create, &g_Script_vql_Room_##name##_Create},
#define ZVG_ENTRY_C(name) {kName_C_##name, vql_RoomCC_##name##_Create, &g_Script_vql_RoomCC_##name##_Create},
#define ZVG_ENTRY_E(name) {kName_E_##name, vql_Object_##name, &g_Script_vql_Object_##name},
#define ZVG_ENTRY_X(position) {kName_X_##position, vql_Reserved, &g_Script_vql_Reserved_##position},
SZVCodeFunc g_VQLFuncs[kCodeCount] = {
    ZV_GAME_CODE(ZVG_ENTRY_G, ZVG_ENTRY_S, ZVG_ENTRY_R, ZVG_ENTRY_C, ZVG_ENTRY_E, ZVG_ENTRY_S, ZVG_ENTRY_X){
        "vql_GlobalScript_0", vql_GlobalScript_0},
    {"vql_GlobalScript_1", vql_GlobalScript_1},
    {"vql_GlobalScript_2", vql_GlobalScript_2}};

#define ZVG_COUNT(name) +1
// The game's own variable names: both counts of the block.
constexpr int32_t kOwnVariables = 0 ZV_GAME_OWN_VARIABLES(ZVG_COUNT);
}  // namespace game_tables

// The length of the game data as packed with the game; the data is read from "game.ios" instead.
int32_t g_nWADFileLength = 274322928;

extern "C" void InitLLVM(SLLVMVars* vars) {
    vars->pWAD = nullptr;
    vars->nWADFileLength = g_nWADFileLength;
    vars->nGlobalVariables = game_tables::kOwnVariables;
    vars->nInstanceVariables = game_tables::kOwnVariables;
    vars->nZVCode = kCodeCount;
    vars->ppVars = game_tables::g_Vars;
    vars->ppFuncs = game_tables::g_Funcs;
    vars->pVQLFuncs = game_tables::g_VQLFuncs;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}
