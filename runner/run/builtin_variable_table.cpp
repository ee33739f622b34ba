#include "runner/run/builtin_variable_table.h"

#include <cstring>
#include <iterator>

#include "runner/core/ref_string.h"
#include "runner/object/instance_variables.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/os_queries.h"
#include "runner/run/rollback_builtins.h"

namespace {

// The routines of a name: from the instance's table, else the runner's, else the physics
// variables'. A name found nowhere is registered without getter or setter, which the direct
// entries refuse.
SBuiltinVariableRoutines RoutinesOf(const char* name) {
    struct Table {
        const SBuiltinVariableRoutines* routines;
        int32_t count;
    };
    const Table tables[] = {
        {g_InstanceVariableRoutines, g_InstanceVariableRoutineCount},
        {g_RunnerVariableRoutines, g_RunnerVariableRoutineCount},
        {g_PhysicsVariableRoutines, g_PhysicsVariableRoutineCount},
    };
    for (const Table& table : tables) {
        for (int32_t i = 0; i < table.count; ++i) {
            if (strcmp(table.routines[i].name, name) == 0) return table.routines[i];
        }
    }
    return {name, nullptr, nullptr};
}

void Register(const char* name) {
    SBuiltinVariableRoutines routines = RoutinesOf(name);
    Variable_BuiltIn_Add(name, routines.getter, routines.setter, false);
}

// ---------------------------------------------------------------------------------------------
// The platform's names (the rollback layer's are its own: rollback_builtins.h)

bool Real(RValue* value, double number) {
    value->val = number;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
    return true;
}

// The operating-system values this platform reports: os_type 1 (the desktop value every game
// branch expects), no device kind, the packed system version, no browser; the browser size is the
// device's (the window's drawing size).
bool GetOsType(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, 1);
}
bool GetOsDevice(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, -1);
}
bool GetOsVersion(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, GetVersionM());
}
bool GetOsBrowser(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, -1);
}
bool GetBrowserWidth(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, g_GraphicsView.deviceWidth);
}
bool GetBrowserHeight(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, g_GraphicsView.deviceHeight);
}

}  // namespace

void InitLocalVariables() {
    for (int32_t i = 0; i < g_InstanceGroupCount; ++i) Register(g_InstanceGroupNames[i]);
}

void InitZorvoBuiltInVariables() {
    const BuiltinVarRoutine getters[] = {GetOsType,    GetOsDevice,     GetOsVersion,
                                         GetOsBrowser, GetBrowserWidth, GetBrowserHeight};
    static_assert(std::size(getters) == std::size(g_PlatformVariableNames));
    for (size_t i = 0; i < std::size(getters); ++i)
        Variable_BuiltIn_Add(g_PlatformVariableNames[i], getters[i], nullptr, false);
}

void InitGlobalVariables() {
    g_BuiltinVariables.startGlobalVariables = g_BuiltinVariables.builtin_numb;
    for (int32_t i = 0; i < g_GlobalGroupCount; ++i) Register(g_GlobalGroupNames[i]);
    InitZorvoBuiltInVariables();
    Rollback::InitMultiplayerVariables();
}

void INITIALIZE_Variable_BuiltIn() {
    FINALIZE_Variable_Main();
    g_BuiltinVariables.builtinVarLookup = new CHashMap<const char*, int, 7>();
    InitLocalVariables();
    InitGlobalVariables();
}
